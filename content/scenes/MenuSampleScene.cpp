/*
 * Builds a demo page from a table: each entry becomes a button that calls the named operation on
 * the canvas, where the sample component sits. The coin text is handed to that component first,
 * two counters are added after the grid, and the canvas is switched on last.
 */
#include "content/scenes/KitDemoScenes.h"
#include "content/scenes/UiPieces.h"
#include "engine/core/Core.h"
#include "engine/ui/Text.h"
#include "game/promo/MenuSample.h"

namespace gw::content {

// "MenuSample": one button for each place a game's menu calls the kit.
void buildMenuSampleScene(Scene&) {
    GameObject* canvas = KitDemo::canvas("MenuSample", "KIT DEMO: MENU");
    auto* menu = canvas->AddComponent<MenuSample>();
    menu->CoinsTxt = KitDemo::coins(*canvas);
    struct Entry {
        // Passed on as the name of the operation to call, so its spelling is part of the wiring;
        // the caption is only what the player reads.
        const char* op;
        const char* caption;
    };
    // The first rows work; the last stand for services this game has not got.
    constexpr Entry kButtons[] = {
        {"PlayClick", "PLAY"},
        {"WatchVideo", "WATCH VIDEO +1000"},
        {"ShowRewardVideoAd", "REWARDED VIDEO"},
        {"ShowRewardedAd", "REWARDED AD"},
        {"ShowAd", "SHOW AD"},
        {"ShowInterstitialAd", "INTERSTITIAL"},
        {"ReuestRewardedAd", "REQUEST REWARDED"},
        {"CheckNShowBannerAd", "SHOW BANNER"},
        {"HideBannerAd", "HIDE BANNER"},
        {"MoreGamesClick", "MORE GAMES"},
        {"FBShareClick", "SHARE"},
        {"AdsCheckButtonClick", "ADS CHECK"},
        {"LBClick", "LEADERBOARDS"},
        {"ACHClick", "ACHIEVEMENTS"},
        {"FBLoginClick", "FACEBOOK LOGIN"},
        {"SubmitScore", "SUBMIT SCORE"},
        {"ReuestInterstitialAd", "REQUEST INTERSTITIAL"},
        {"RequestNativeAd", "REQUEST NATIVE"},
        {"ShowNativeAd", "SHOW NATIVE"},
        {"ValidateIronSource", "IRONSOURCE CHECK"},
        {"LoadIronSourceAd", "IRONSOURCE LOAD"},
        {"ShowIronSourceAd", "IRONSOURCE SHOW"},
        {"ShowIronSourceVideoAd", "IRONSOURCE VIDEO"},
    };
    constexpr int kColumns = 4;
    constexpr glm::vec2 kSize{280, 64}, kStep{300, 84};
    for (int i = 0; i < int(std::size(kButtons)); ++i) {
        // Subtracting 1.5 centres four columns about the middle. Entry 0 sits at x -450, y 200;
        // entry 22, the last, is in column 2 of row 5, at x 150, y -220.
        const glm::vec2 at{(float(i % kColumns) - 1.5f) * kStep.x, 200 - float(i / kColumns) * kStep.y};
        KitDemo::button(*canvas, *canvas, kButtons[i].op, kButtons[i].caption, {0.5f, 0.5f}, at, kSize);
    }
    KitDemo::countDisplay(*canvas, "SessionCountTxt", true, AdTypes::PageType::Menu, {24, 56});
    KitDemo::countDisplay(*canvas, "PageNavigationCountTxt", false, AdTypes::PageType::Menu, {24, 20});
    canvas->SetActive(true);
}

}  // namespace gw::content
