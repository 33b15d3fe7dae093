/*
 * Gives the physics tests a running engine, short builders for boxes, floors and bodies, and a
 * component that records callbacks by name. A test builds its objects, advances time with run() or
 * single frames, then queries the world or reads the log.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace gw::test {

// An engine with physics and helpers for the usual shapes.
struct PhysicsFixture : testing::Test {
    Engine engine;
    // Must stay below engine: members are initialized in declaration order, and this one calls
    // into it.
    PhysicsSystem* physics = engine.addSystem<PhysicsSystem>();

    // The position is in world space even under a parent, and size is the full extent. Being
    // static, the helpers also work in capture-free scene builders and in tests without this
    // fixture.
    static GameObject* box(const std::string& name, glm::vec3 pos, glm::vec3 size, int layer = 0,
                           GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->layer = layer;
        go->transform().position(pos);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }
    // The slab is 1 thick and centred half a unit down, which puts its top face at y.
    static GameObject* floor(float y = 0) { return box("Floor", {0, y - 0.5f, 0}, {40, 1, 40}); }
    static Rigidbody* body(GameObject* go, float mass = 1, bool gravity = true) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = mass;
        rb->useGravity = gravity;
        return rb;
    }
    void run(double seconds) { engine.runFor(seconds); }
};

// Counts the physics callbacks its object receives.
class ContactLog : public Behaviour {
    GW_COMPONENT(ContactLog, Behaviour)
public:
    void OnCollisionEnter(const Collision& c) override {
        collisions.push_back(c.gameObject->name);
        // Holds the normal of the latest collision only, or zero when it came without contact
        // points.
        lastNormal = c.contacts.empty() ? glm::vec3(0) : c.contacts[0].normal;
    }
    void OnTriggerEnter(Collider& c) override { events.push_back("enter " + c.gameObject()->name); }
    void OnTriggerExit(Collider& c) override { events.push_back("exit " + c.gameObject()->name); }
    void OnControllerColliderHit(const ControllerColliderHit& h) override { touched.push_back(h.gameObject->name); }

    std::vector<std::string> collisions, events, touched;
    glm::vec3 lastNormal{0};
};

}  // namespace gw::test
