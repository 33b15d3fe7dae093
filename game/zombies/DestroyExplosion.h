#pragma once

#include "engine/core/Core.h"

// A blast effect that removes itself `lifetime` seconds after its first frame.
class DestroyExplosion : public gw::Behaviour {
    GW_COMPONENT(DestroyExplosion, gw::Behaviour)
public:
    float lifetime = 5;
    // Asked every frame; only the first request, made on the first frame, counts.
    void Update() override { gw::Object::Destroy(gameObject(), lifetime); }
};
