/*
 * Gathers the tween elements under this object once on waking, then passes each in or out call on
 * to those still alive.
 */
#include "game/uianim/PageAnimHandler.h"

#include "game/uianim/TweenHandler.h"

void PageAnimHandler::Awake() {
    for (TweenHandler* t : gameObject()->GetComponentsInChildren<TweenHandler>(false)) Tween_Objs.push_back(t);
}

void PageAnimHandler::Call_TweenIn() {
    for (const auto& t : Tween_Objs)
        if (TweenHandler* h = t.get()) h->Call_Anim();
}

void PageAnimHandler::Call_TweenOut() {
    for (const auto& t : Tween_Objs)
        if (TweenHandler* h = t.get()) h->Reverse_Anim();
}
