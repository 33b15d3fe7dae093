#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Core.h"

// The promotion kit's orchestrator, as the menus and pages call it. The kit
// itself (its configuration, remote documents and pages) is not in the build
// yet, so no scene creates it and `_instance` stays empty: every caller
// checks it first, and each call below is the one place to wire.
class AdManager : public gw::Behaviour {
    GW_COMPONENT(AdManager, gw::Behaviour)
public:
    enum class Actiontype {
        Launch_Ad = 0,
        Menu_Play = 1,
        LvlSelection_Play = 2,
        Upgrade_Play = 3,
        Lvl_Win = 4,
        Lvl_Fail = 5,
        Pause_Home = 6,
        Pause_Click = 7,
        LC_Next = 8
    };
    // Called with true once a rewarded video has been watched to its reward.
    using RewardVideoCallback = std::function<void(bool rewarded)>;

    static inline gw::Ref<AdManager> _instance;
    // The pending rewarded video's callback; a new request replaces it.
    RewardVideoCallback RewardSuccessEvent;

    void Awake() override { _instance = this; }
    void OnDestroy() override {
        if (_instance.get() == this) _instance = {};
    }

    void RunActions(Actiontype action, int level, int score = 0);
    void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
    // The ad layer's word that the pending video ended with its reward.
    void VideoWatchedSuccessfully(bool isRewarded);
    static void ShowToast(std::string_view msg);
    void ShowMoreGames();
    void PrivayPolicyClick();
};
