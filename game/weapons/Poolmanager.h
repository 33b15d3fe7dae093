#pragma once

#include <vector>

#include "engine/core/Core.h"

// One kind of pooled effect: made on demand up to its limit, then reused
// once an object has switched itself off.
struct TypeofBullets {
    gw::Template Objecttoinstantiate;
    int Maximumvalue = 10;
    std::vector<gw::Ref<gw::GameObject>> Objectpool;
};

// The scene's effect pools, indexed by kind: 0 blood on a zombie body,
// 1 impact on a plain surface, 15 grenade blast.
class Poolmanager : public gw::Behaviour {
    GW_COMPONENT(Poolmanager, gw::Behaviour)
public:
    static inline gw::Ref<Poolmanager> Obj;
    std::vector<TypeofBullets> Allbulletobjects;

    void Awake() override { Obj = this; }
    // An active object of that kind ready to be placed, or nothing when the
    // kind is unknown or every object of it is still showing.
    gw::GameObject* GetPoolobject(int indexvalue);
};
