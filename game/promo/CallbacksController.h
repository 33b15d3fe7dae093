#pragma once

#include "engine/core/Core.h"

// The kit's coin hooks, through which reward pages pay what they announce.
// Lives on the kit's persistent object and is reached through `instance`.
class CallbacksController : public gw::Behaviour {
    GW_COMPONENT(CallbacksController, gw::Behaviour)
public:
    static inline gw::Ref<CallbacksController> instance;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.get() == this) instance = {};
    }

    // Both add `coins` to the stored "TotalCoins", once per call; the kinds
    // only say which page paid, for the log.
    void AddCoins(int coins, int rewardDescType, int rewardType);
    void AddCoins(int coins);
    // Pays without the component (a page outliving the kit): the same credit.
    static void Credit(int coins);
};
