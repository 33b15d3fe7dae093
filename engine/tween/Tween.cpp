/*
 * Forwards tween calls to the current TweenSystem, which does the animating; the arguments pass
 * through unread. Starting a tween with no system installed logs an error and does nothing more.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace gw {
namespace {

TweenSystem* tweens() {
    TweenSystem* s = TweenSystem::current();
    if (!s) Log::error("A tween was asked for but no TweenSystem is installed");
    return s;
}

void start(TweenSystem::Kind kind, GameObject* go, const TweenArgs& args) {
    if (TweenSystem* s = tweens()) s->start(kind, go, args);
}

}  // namespace

void Tween::ValueTo(GameObject* go, const TweenArgs& a) { start(TweenSystem::Kind::Value, go, a); }
void Tween::ScaleTo(GameObject* go, const TweenArgs& a) { start(TweenSystem::Kind::ScaleTo, go, a); }
void Tween::ScaleFrom(GameObject* go, const TweenArgs& a) { start(TweenSystem::Kind::ScaleFrom, go, a); }
void Tween::MoveTo(GameObject* go, const TweenArgs& a) { start(TweenSystem::Kind::MoveTo, go, a); }
void Tween::MoveFrom(GameObject* go, const TweenArgs& a) { start(TweenSystem::Kind::MoveFrom, go, a); }
void Tween::PunchScale(GameObject* go, const TweenArgs& a) { start(TweenSystem::Kind::PunchScale, go, a); }

// Stopping and counting ask for the system directly instead of through tweens(), so they stay
// silent when none is installed: there is nothing to stop and the count is 0.
void Tween::Stop(GameObject* go) {
    if (TweenSystem* s = TweenSystem::current()) s->stop(go);
}

void Tween::StopByName(GameObject* go, std::string_view name) {
    if (TweenSystem* s = TweenSystem::current()) s->stop(go, name);
}

void Tween::StopByName(std::string_view name) {
    if (TweenSystem* s = TweenSystem::current()) s->stopNamed(name);
}

int Tween::Count(GameObject* go) {
    TweenSystem* s = TweenSystem::current();
    return s ? s->count(go) : 0;
}

}  // namespace gw
