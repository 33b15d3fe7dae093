#pragma once

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

// The kit's pop-ups arrive from above the screen to the page's centre. On
// the real clock, so a page opened while the game is stopped still arrives.
struct PopUpSlide {
    static void in(const gw::Ref<gw::GameObject>& popUp, gw::TweenArgs extra = {}) {
        gw::GameObject* go = popUp.get();
        if (!go) return;
        gw::Tween::Stop(go);
        go->transform().localPosition({0, 0, 0});
        extra.set("y", 1000.f);
        extra.set("time", 0.4f);
        extra.set("islocal", true);
        extra.set("ignoretimescale", true);
        gw::Tween::MoveFrom(go, extra);
    }
};
