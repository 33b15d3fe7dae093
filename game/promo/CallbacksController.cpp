#include "game/promo/CallbacksController.h"

#include <algorithm>
#include <limits>

#include "game/core/StaticVariables.h"

void CallbacksController::AddCoins(int coins, int rewardDescType, int rewardType) {
    gw::Log::infof("Coins {} credited (description {}, reward {})", coins, rewardDescType, rewardType);
    Credit(coins);
}

void CallbacksController::AddCoins(int coins) {
    gw::Log::infof("Coins {} credited", coins);
    Credit(coins);
}

void CallbacksController::Credit(int coins) {
    if (coins <= 0) {
        if (coins < 0) gw::Log::errorf("Refused to credit {} coins: an amount paid is never negative", coins);
        return;
    }
    const long long total = (long long)StaticVariables::_iTotalCoins() + coins;
    StaticVariables::_iTotalCoins(int(std::min<long long>(total, std::numeric_limits<int>::max())));
}
