#pragma once

#include <glm/vec3.hpp>

// What every explosive shares: 100 damage as a body hit to each zombie
// "Body" collider inside the sphere, once per collider.
struct Blast {
    static void HurtZombies(const glm::vec3& centre, float radius);
};
