/*
 * Adds the kit's bonus to a page's coins, pays what is still owed into the chosen wallet and
 * toasts the full sum. Pay takes its number from Announced, so both agree.
 */
#include "game/promo_pages/RewardCredit.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "game/promo/AdManager.h"
#include "game/promo/CallbacksController.h"

int RewardCredit::Announced(int coins) {
    const AdManager* kit = AdManager::instance.get();
    // Summed in long long so that a large bonus can't overflow before the clamp.
    const long long sum = (long long)(kit ? kit->RewardToWatchAnotherVideo : 0) + coins;
    return int(std::clamp<long long>(sum, 0, INT_MAX));
}

void RewardCredit::Pay(int coins, AdTypes::RewardDescType desc, Wallet wallet, int alreadyPaid) {
    const int announced = Announced(coins);
    // With a bonus of 50, 100 coins and 100 already paid, 150 is announced and 50 is owed; an
    // overpayment owes 0.
    const int owed = std::max(0, announced - alreadyPaid);
    // Whatever the claim changes is saved as one.
    gw::Settings::Batch claim;
    if (wallet == Wallet::Demo) {
        MyCoins(int(std::min<long long>((long long)MyCoins() + owed, INT_MAX)));
        gw::Log::infof("Demo coins {} credited", owed);
    } else if (CallbacksController* hooks = CallbacksController::instance.get()) {
        hooks->AddCoins(owed, int(desc), int(AdTypes::RewardType::Coins));
    } else {
        CallbacksController::Credit(owed);
    }
    AdManager::ShowToast(std::to_string(announced) + " coins added successfully");
}

int RewardCredit::MyCoins() { return gw::Settings::GetInt("MyCoins", 100); }
void RewardCredit::MyCoins(int value) { gw::Settings::SetInt("MyCoins", value); }
