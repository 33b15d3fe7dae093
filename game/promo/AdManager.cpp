#include "game/promo/AdManager.h"

// Until the kit lands these mostly leave a trace of what was asked.

void AdManager::RunActions(Actiontype action, int level, int score) {
    gw::Log::tracef("Kit action {} (level {}, score {})", int(action), level, score);
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
    gw::Log::trace("Kit rewarded video asked for");
    RewardSuccessEvent = std::move(SuccessCallback);
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
    if (!RewardSuccessEvent) return;
    // Cleared before the call, so a callback may ask for the next video.
    RewardVideoCallback done = std::move(RewardSuccessEvent);
    RewardSuccessEvent = {};
    done(isRewarded);
}

void AdManager::ShowToast(std::string_view msg) { gw::Log::tracef("Kit toast: {}", msg); }

void AdManager::ShowMoreGames() { gw::Log::trace("Kit more games asked for"); }

void AdManager::PrivayPolicyClick() { gw::Log::trace("Kit privacy policy asked for"); }
