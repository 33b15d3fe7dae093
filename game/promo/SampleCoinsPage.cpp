/*
 * Keeps the balance in RewardCredit::MyCoins, not in the page, so ShowCoins reads it afresh each
 * time.
 */
#include "game/promo/SampleCoinsPage.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/ui/Text.h"
#include "game/promo/AdManager.h"
#include "game/promo_pages/RewardCredit.h"

void SampleCoinsPage::Start() { ShowCoins(); }

void SampleCoinsPage::ShowCoins() {
    if (gw::Text* t = CoinsTxt.get()) t->text = "Coins:" + std::to_string(RewardCredit::MyCoins());
}

void SampleCoinsPage::addToBalance(int value) {
    // Added as long long because an int sum could overflow: INT_MAX plus 1000 is clamped to
    // INT_MAX.
    const long long sum = (long long)RewardCredit::MyCoins() + value;
    RewardCredit::MyCoins(int(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

void SampleCoinsPage::AddCoins(int value) {
    addToBalance(value);
    ShowCoins();
}

void SampleCoinsPage::WatchVideo() {
    askVideo([](bool) {});
}

void SampleCoinsPage::askVideo(AdTypes::RewardVideoCallback done) {
    // Without a kit, done is dropped and never called.
    if (AdManager* kit = AdManager::instance.get()) kit->ShowRewardVideoWithCallback(std::move(done));
}
