/*
 * Picks the next downloaded picture on each enabling, pops the tile in and opens the matching link
 * on a tap. OnEnable keeps the chosen position in OtherGameIndex, which MGBtnClick uses for the
 * link list, so pictures and links must be in the same order. With no picture to show, the tile
 * hides itself.
 */
#include "game/promo_pages/OtherGameController.h"

#include "engine/device/UrlOpener.h"
#include "engine/graphics/Sprite.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/promo/AdManager.h"

void OtherGameController::OnEnable() {
    const AdManager* kit = AdManager::instance.get();
    const size_t pictures = kit ? kit->MgImgList.size() : 0;
    gw::Log::tracef("Other game tile: {} pictures downloaded", pictures);
    if (kit && !kit->M_Ad_Configs.MgImgLinkList.empty() && pictures > 0) {
        // The default of -1 makes the first position 0. With five pictures, a stored 3 gives 4,
        // and a stored 4 gives 5, which wraps to 0.
        int index = gw::Settings::GetInt("LastShownMGIndex", -1) + 1;
        // A stored position from a longer list (or a damaged one) starts the rotation again.
        if (index < 0 || size_t(index) >= pictures) index = 0;
        // Saved before the picture is checked, so an empty slot is passed over next time instead
        // of blocking the rotation.
        gw::Settings::SetInt("LastShownMGIndex", index);
        OtherGameIndex = index;
        if (const gw::TexturePtr& picture = kit->MgImgList[size_t(index)]) {
            if (gw::Image* img = OtherGameImage.get()) img->sprite = gw::Sprite::create("OtherGame", picture);
            transform().localScale(glm::vec3(0));
            gw::Tween::ScaleTo(gameObject(),
                               gw::Tween::Hash("scale", glm::vec3(1), "time", 1, "delay", 0.3f, "easetype", gw::EaseType::spring, "islocal", true));
            return;
        }
    }
    gameObject()->SetActive(false);
}

void OtherGameController::MGBtnClick() {
    const AdManager* kit = AdManager::instance.get();
    const auto* links = kit ? &kit->M_Ad_Configs.MgLinkToList : nullptr;
    if (links && OtherGameIndex >= 0 && size_t(OtherGameIndex) < links->size()) {
        const std::string& url = (*links)[size_t(OtherGameIndex)];
        gw::Log::info("MGBtnClick url=" + url);
        gw::UrlOpener::OpenURL(url);
    } else {
        gw::Log::errorf("Other game tile {} has no link to open", OtherGameIndex);
    }
    Close();
}

void OtherGameController::Close() { gameObject()->SetActive(false); }
