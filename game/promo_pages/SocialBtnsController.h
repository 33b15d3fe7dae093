/*
 * Holds the panel's buttons, captions and coin amounts, and exposes the four click methods by name
 * through Operations. A static reference, set on waking, lets other code reach the panel.
 */
#pragma once

#include "engine/core/Core.h"

// A forward declaration is enough here: the class is used only to form a member pointer type.
class AdManager;
namespace gw {
class Text;
}

// One follow button at a time, rotating through the networks the player has
// not followed yet: Facebook, YouTube, Twitter, Instagram.
class SocialBtnsController : public gw::Behaviour {
    GW_COMPONENT(SocialBtnsController, gw::Behaviour)
public:
    static inline gw::Ref<SocialBtnsController> instance;

    gw::Ref<gw::GameObject> FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn;
    gw::Ref<gw::Text> FBCoinsTxt, YoutubeCoinsTxt, TwitterCoinsTxt, InstagramCoinsTxt;
    int FBRewardCoins = 0, YoutubeRewardCoins = 0, TwitterRewardCoins = 0, InstagramRewardCoins = 0;
    // The cursor as display() read it, before the pass moved it on; a click's pass leaves it
    // unchanged.
    int BtnType = 0;
    // Whether the last pass found a network to show; false while all four are used.
    bool IsFoundPossibility = false;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Open();
    void Close();
    void GetBtnDisplay();
    void hideAllBtns();
    void FacebookBtnClick();
    void YoutubeBtnClick();
    void TwitterBtnClick();
    void InstagramBtnClick();

    static void Operations(gw::OperationList<SocialBtnsController>& ops) {
        ops("FacebookBtnClick", &SocialBtnsController::FacebookBtnClick)("YoutubeBtnClick", &SocialBtnsController::YoutubeBtnClick)(
            "TwitterBtnClick", &SocialBtnsController::TwitterBtnClick)("InstagramBtnClick", &SocialBtnsController::InstagramBtnClick);
    }

private:
    void display();
    void followAndMoveOn(void (AdManager::*follow)(int), int coins);
};
