/*
 * Adds to its own stored angle, so x and z keep their starting values.
 */
#include "game/zombies/Rotate.h"

namespace {
constexpr float kDegreesPerSecond = 100.f;
}

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
    angle.y += kDegreesPerSecond * gw::Time::deltaTime();
    transform().eulerAngles(angle);
}
