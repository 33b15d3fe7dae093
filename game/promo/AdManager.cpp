#include "game/promo/AdManager.h"

// Until the kit lands these only leave a trace of what was asked.

void AdManager::RunActions(Actiontype action, int level, int score) {
    gw::Log::tracef("Kit action {} (level {}, score {})", int(action), level, score);
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback) { gw::Log::trace("Kit rewarded video asked for"); }

void AdManager::ShowToast(std::string_view msg) { gw::Log::tracef("Kit toast: {}", msg); }

void AdManager::ShowMoreGames() { gw::Log::trace("Kit more games asked for"); }

void AdManager::PrivayPolicyClick() { gw::Log::trace("Kit privacy policy asked for"); }
