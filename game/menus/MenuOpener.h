#pragma once

#include <memory>

#include "engine/core/Core.h"

namespace gw {
class Image;
class SceneLoadOperation;
}  // namespace gw

// The scene the fake-loading screen hands over to: it loads the menu in the
// background and shows how far the load has come.
class MenuOpener : public gw::Behaviour {
    GW_COMPONENT(MenuOpener, gw::Behaviour)
public:
    gw::Ref<gw::Image> fillImage;

    void Start() override;
    void Update() override;

private:
    std::shared_ptr<gw::SceneLoadOperation> load_;
};
