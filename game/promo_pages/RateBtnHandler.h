#pragma once

#include <cstdint>

#include "engine/core/Core.h"

// The menu's rate button: opens the rate page until the game is rated, then
// stays disabled.
class RateBtnHandler : public gw::Behaviour {
    GW_COMPONENT(RateBtnHandler, gw::Behaviour)
public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void RateClicked();
    void SuccessCallBack();
    void FailCallBack();

private:
    void interactable(bool on);
    uint64_t successSub_ = 0;
};
