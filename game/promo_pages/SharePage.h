#pragma once

#include "engine/core/Core.h"

// Asks the player to share the game; shown only where the configuration
// says the page is designed in.
class SharePage : public gw::Behaviour {
    GW_COMPONENT(SharePage, gw::Behaviour)
public:
    static inline gw::Ref<SharePage> instance;

    gw::Ref<gw::GameObject> PopUp;
    gw::Ref<gw::GameObject> CloseBtn;

    void Awake() override;
    void OnDestroy() override;

    void Open();
    void Close();
    void ShareClick();

    static void Operations(gw::OperationList<SharePage>& ops) {
        ops("ShareClick", &SharePage::ShareClick)("Close", &SharePage::Close);
    }
};
