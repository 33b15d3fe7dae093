#pragma once

#include "engine/core/Core.h"
#include "engine/graphics/Texture.h"

namespace gw {
class Image;
}

// The menu's full-screen picture of another game, shown a moment after the
// menu opens; a tap opens that game's page. Each step reports to analytics.
class MenuAdPage : public gw::Behaviour {
    GW_COMPONENT(MenuAdPage, gw::Behaviour)
public:
    static inline gw::Ref<MenuAdPage> instance;

    gw::Ref<gw::Image> MenuAdImg;
    gw::Ref<gw::GameObject> CloseBtn;

    void Awake() override;
    void OnDestroy() override;

    void Open();
    void Close();
    void ForceClose();
    void MenuAdClick();
    // The downloaded picture, put on `MenuAdImg`.
    void SetPicture(const gw::TexturePtr& picture);

    static void Operations(gw::OperationList<MenuAdPage>& ops) {
        ops("Open", &MenuAdPage::Open)("Close", &MenuAdPage::Close)("ForceClose", &MenuAdPage::ForceClose)(
            "MenuAdClick", &MenuAdPage::MenuAdClick)("showMenuAd", &MenuAdPage::showMenuAd)("fadeImg", &MenuAdPage::fadeImg);
    }

private:
    void showMenuAd();
    void fadeImg(float alpha);
};
