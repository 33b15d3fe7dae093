/*
 * Both AddCoins overloads log the payment and pass it to Credit, which adds positive amounts
 * through StaticVariables.
 */
#include "game/promo/CallbacksController.h"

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
    // Zero is skipped silently; a negative amount is skipped with an error.
    if (coins <= 0) {
        if (coins < 0) gw::Log::errorf("Refused to credit {} coins: an amount paid is never negative", coins);
        return;
    }
    StaticVariables::AddCoins(coins);
}
