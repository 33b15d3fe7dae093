/*
 * Reads the clocks that the current Engine holds; no time is stored here. With no engine the
 * getters fall back to resting values: 0 for the clocks and the frame count, 1 for the scale, 0.02
 * for the fixed step.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace gw {

namespace {
Engine* engine() { return Engine::exists() ? &Engine::current() : nullptr; }
}  // namespace

float Time::deltaTime() { return engine() ? engine()->deltaTime_ : 0.f; }
float Time::unscaledDeltaTime() { return engine() ? engine()->unscaledDeltaTime_ : 0.f; }
float Time::time() { return float(timeExact()); }
// Inside a fixed step this answers with the fixed clock, and time() follows since it is derived
// from here.
double Time::timeExact() {
    Engine* e = engine();
    if (!e) return 0;
    return e->inFixedStep_ ? e->fixedTime_ : e->time_;
}
float Time::unscaledTime() { return engine() ? float(engine()->unscaledTime_) : 0.f; }
float Time::realtimeSinceStartup() { return float(realtimeExact()); }
double Time::realtimeExact() { return engine() ? engine()->realtime_ : 0; }
float Time::fixedDeltaTime() { return engine() ? engine()->config_.fixedDeltaTime : 0.02f; }
float Time::fixedTime() { return engine() ? float(engine()->fixedTime_) : 0.f; }
int64_t Time::frameCount() { return engine() ? engine()->frameCount_ : 0; }
float Time::timeScale() { return engine() ? engine()->timeScale_ : 1.f; }
// A negative scale is stored as 0. With no engine the call does nothing.
void Time::timeScale(float scale) {
    if (Engine* e = engine()) e->timeScale_ = scale < 0 ? 0 : scale;
}
bool Time::inFixedStep() { return engine() && engine()->inFixedStep_; }

}  // namespace gw
