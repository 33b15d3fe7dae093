#pragma once

#include <vector>

#include "engine/core/Core.h"

class TweenHandler;

// Every tween element of a page, animated in or out with one call.
class PageAnimHandler : public gw::Behaviour {
    GW_COMPONENT(PageAnimHandler, gw::Behaviour)
public:
    std::vector<gw::Ref<TweenHandler>> Tween_Objs;
    bool mb_FstTime = false;

    void Awake() override;
    void OnEnable() override { mb_FstTime = true; }
    void Call_TweenIn();
    void Call_TweenOut();

    static void Operations(gw::OperationList<PageAnimHandler>& ops) {
        ops("Call_TweenIn", &PageAnimHandler::Call_TweenIn)("Call_TweenOut", &PageAnimHandler::Call_TweenOut);
    }
};
