/*
 * Feeds hand-made particles to ParticleQuads::build with a fixed camera and checks the vertices
 * and indices it writes.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ParticleQuads.h"

using namespace gw;

namespace {

// size is the full edge length, so 2 puts the corners 1 to each side of the centre; rotation is in
// degrees.
ParticleSystem::Particle particle(glm::vec3 at, float size = 2, float rotation = 0) {
    ParticleSystem::Particle p;
    p.position = at;
    p.size = size;
    p.rotation = rotation;
    p.color = Color{1, 0.5f, 0, 0.25f};
    return p;
}

// A camera at the origin looking down +z.
const ParticleQuads::View kView{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

}  // namespace

TEST(ParticleQuads, each_particle_is_a_square_facing_the_camera_in_its_colour) {
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    ParticleQuads::build({particle({0, 0, 5})}, glm::mat4(1), kView, false, v, idx);
    ASSERT_EQ(v.size(), 4u);
    // The corners run lower left, lower right, upper right, upper left, and the two triangles
    // share the diagonal from 0 to 2.
    EXPECT_EQ(idx, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(v[0].position, glm::vec3(-1, -1, 5));
    EXPECT_EQ(v[2].position, glm::vec3(1, 1, 5));
    EXPECT_EQ(v[1].uv, glm::vec2(1, 0));
    EXPECT_EQ(v[0].normal, glm::vec3(0, 0, -1));
    EXPECT_EQ(v[3].color, glm::vec4(1, 0.5f, 0, 0.25f));
}

TEST(ParticleQuads, rotation_turns_the_square_about_the_view_axis) {
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    ParticleQuads::build({particle({0, 0, 5}, 2, 90)}, glm::mat4(1), kView, false, v, idx);
    // A quarter turn brings the lower-left corner to the lower right.
    EXPECT_NEAR(v[0].position.x, 1, 1e-5);
    EXPECT_NEAR(v[0].position.y, -1, 1e-5);
}

TEST(ParticleQuads, local_particles_follow_their_emitter_and_blended_ones_sort_far_first) {
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    const glm::mat4 emitter = glm::translate(glm::mat4(1), glm::vec3(10, 0, 0));
    // Size 0 folds all four corners onto the centre, so a vertex shows its particle's place
    // directly: the emitter adds 10 to x. The true asks for sorting.
    ParticleQuads::build({particle({0, 0, 2}, 0), particle({0, 0, 8}, 0)}, emitter, kView, true, v, idx);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].position, glm::vec3(10, 0, 8));  // the far one first
    EXPECT_EQ(v[4].position, glm::vec3(10, 0, 2));
    // The second quad's indices start after the first one's four vertices.
    EXPECT_EQ(idx[6], 4u);
}
