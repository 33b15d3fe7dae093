#pragma once

#include "game/promo/AdTypes.h"

// What the reward pages pay and say, in one place so the two never differ:
// the toast announces the kit's watch-another-video bonus plus the page's
// coins, and exactly that reaches the player, once.
class RewardCredit {
public:
    // The game's coins go through the kit's coin hooks; the kit's demo
    // scenes keep a balance of their own and never touch the game's.
    enum class Wallet { Game, Demo };

    // The number a toast of the reward pages announces for `coins`.
    static int Announced(int coins);
    // Toasts the announced number and pays it into `wallet`, less the
    // `alreadyPaid` coins the page's opener put there itself.
    static void Pay(int coins, AdTypes::RewardDescType desc, Wallet wallet = Wallet::Game, int alreadyPaid = 0);

    // The demo's balance, stored under "MyCoins" (100 on a fresh install).
    static int MyCoins();
    static void MyCoins(int value);
};
