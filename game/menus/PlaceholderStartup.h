#pragma once

#include "engine/core/Core.h"

namespace gw {
class Image;
}

// Stands in for the start-up flow until it is built: a loading bar that
// fills for three seconds, then the menu.
class PlaceholderStartup : public gw::Behaviour {
    GW_COMPONENT(PlaceholderStartup, gw::Behaviour)
public:
    gw::Ref<gw::Image> LoadingBar;
    float loadSeconds = 3.f;

    void Start() override;
    void Update() override;
    void LoadMenu();

    static void Operations(gw::OperationList<PlaceholderStartup>& ops) { ops("LoadMenu", &PlaceholderStartup::LoadMenu); }

private:
    float elapsed_ = 0;
};
