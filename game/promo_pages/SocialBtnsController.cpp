/*
 * Shows the coin amounts and one follow button, picked by a cursor kept in the settings. A pass
 * starts at the stored cursor, skips networks whose used flag is set, shows the first one left and
 * stores the position after it. Opening the panel runs a pass, and so does a click once its follow
 * call has returned.
 */
#include "game/promo_pages/SocialBtnsController.h"

#include <array>
#include <string>

#include "engine/storage/Settings.h"
#include "engine/ui/Text.h"
#include "game/promo/AdManager.h"

namespace {

constexpr const char* kCursorKey = "ScocialBtnType";
// By cursor value: 0 Facebook, 1 YouTube, 2 Twitter, 3 Instagram.
constexpr std::array<const char*, 4> kUsedKeys{"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};

// A flag never stored reads as "false"; any other text, even an empty one, counts as used.
bool used(size_t network) { return gw::Settings::GetString(kUsedKeys[network], "false") != "false"; }

void showCoins(const gw::Ref<gw::Text>& text, int coins) {
    if (gw::Text* t = text.get()) t->text = std::to_string(coins);
}

}  // namespace

void SocialBtnsController::Awake() { instance = this; }

void SocialBtnsController::OnDestroy() {
    if (instance.get() == this) instance = {};
}

void SocialBtnsController::OnEnable() { display(); }

void SocialBtnsController::Open() {
    // Read before activating, because afterwards it could no longer tell a reopening from a first
    // showing.
    const bool showing = gameObject()->activeInHierarchy();
    gameObject()->SetActive(true);
    // Otherwise enabling ran the pass, or will once the panel's page shows: one pass per opening.
    if (showing) display();
}

void SocialBtnsController::display() {
    showCoins(FBCoinsTxt, FBRewardCoins);
    showCoins(YoutubeCoinsTxt, YoutubeRewardCoins);
    showCoins(TwitterCoinsTxt, TwitterRewardCoins);
    showCoins(InstagramCoinsTxt, InstagramRewardCoins);
    BtnType = gw::Settings::GetInt(kCursorKey, 0);
    hideAllBtns();
    GetBtnDisplay();
}

void SocialBtnsController::Close() { gameObject()->SetActive(false); }

void SocialBtnsController::hideAllBtns() {
    for (const auto* b : {&FacebookBtn, &YoutubeBtn, &TwitterBtn, &InstagramBtn}) gw::SetActive(*b, false);
}

void SocialBtnsController::GetBtnDisplay() {
    hideAllBtns();
    IsFoundPossibility = false;
    // Without this return the search below would circle forever once all four are used.
    if (used(0) && used(1) && used(2) && used(3)) return;
    int cursor = gw::Settings::GetInt(kCursorKey, 0);
    // 4 is stored after the last network and means the first again.
    if (cursor < 0 || cursor > 3) {
        if (cursor < 0) gw::Log::errorf("Stored \"{}\" {} is no network: starting again at the first", kCursorKey, cursor);
        cursor = 0;
        gw::Settings::SetInt(kCursorKey, cursor);
    }
    // Ends within four steps: one network at least is not used.
    while (used(size_t(cursor))) {
        // With the cursor at 3 and Instagram used, it wraps to 0; if Facebook is free, its button
        // shows and 1 is stored.
        cursor = cursor + 1 > 3 ? 0 : cursor + 1;
        gw::Settings::SetInt(kCursorKey, cursor);
    }
    const std::array<const gw::Ref<gw::GameObject>*, 4> buttons{&FacebookBtn, &YoutubeBtn, &TwitterBtn, &InstagramBtn};
    gw::SetActive(*buttons[size_t(cursor)], true);
    IsFoundPossibility = true;
    // Stored on showing, not on a click, so a network the player ignores still gives way to the
    // next one.
    gw::Settings::SetInt(kCursorKey, cursor + 1);
}

void SocialBtnsController::followAndMoveOn(void (AdManager::*follow)(int), int coins) {
    // Without a kit nothing is followed, yet the button still moves on.
    if (AdManager* kit = AdManager::instance.get()) (kit->*follow)(coins);
    GetBtnDisplay();
}

void SocialBtnsController::FacebookBtnClick() { followAndMoveOn(&AdManager::FBLike, FBRewardCoins); }
void SocialBtnsController::YoutubeBtnClick() { followAndMoveOn(&AdManager::YoutubeSubscribe, YoutubeRewardCoins); }
void SocialBtnsController::TwitterBtnClick() { followAndMoveOn(&AdManager::TwitterFollow, TwitterRewardCoins); }
void SocialBtnsController::InstagramBtnClick() { followAndMoveOn(&AdManager::InstagramFollow, InstagramRewardCoins); }
