/*
 * Checks generated meshes by their geometry instead of comparing them with stored data. One table
 * of shapes feeds two tests: one pairs up directed edges to find holes and flipped triangles, the
 * other compares each triangle's winding with the shape's centre and the vertex normals. Both lean
 * on outwardNormal, whose sign convention is pinned by a test of its own. The rest covers mesh
 * sharing, extents, and merging pieces when one of them is mirrored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>

#include "content/kit/MeshMerger.h"
#include "content/kit/Primitives.h"

using namespace gw;
using namespace gw::content;

namespace {

using Key = std::tuple<long, long, long>;
// Rounds to a ten-thousandth of a unit, so vertices that are stored separately but lie at one
// point get one key: 0.5 and 0.50001 both become 5000.
Key keyOf(const glm::vec3& p) { return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)}; }

// Each directed edge, by welded position, and how often it occurs. A closed,
// consistently wound surface has every edge once each way.
std::map<std::pair<Key, Key>, int> directedEdges(const Mesh& m) {
    std::map<std::pair<Key, Key>, int> edges;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Key k[3] = {keyOf(m.vertices[m.indices[i]].position), keyOf(m.vertices[m.indices[i + 1]].position),
                          keyOf(m.vertices[m.indices[i + 2]].position)};
        if (k[0] == k[1] || k[1] == k[2] || k[0] == k[2]) continue;  // welded away
        // The modulo closes the loop, so corners 0, 1, 2 give the edges 0-1, 1-2 and 2-0.
        for (int e = 0; e < 3; ++e) ++edges[{k[e], k[(e + 1) % 3]}];
    }
    return edges;
}

struct Case {
    const char* name;
    MeshPtr mesh;
    // True if the surface has no border; it selects the edge check and switches on the check
    // against the centre.
    bool closed;
};

std::vector<Case> cases() {
    return {
        {"box", Primitives::box({1, 2, 3}), true},
        {"rounded_box", Primitives::roundedBox({1, 0.6f, 0.8f}, 0.2f, 2), true},
        {"chamfered_box", Primitives::roundedBox({0.4f, 0.4f, 0.4f}, 0.2f, 1), true},
        {"flat_sphere", Primitives::sphere(0.5f, 10, 6, Primitives::Shading::Flat), true},
        {"smooth_sphere", Primitives::sphere(0.5f, 12, 8, Primitives::Shading::Smooth), true},
        {"capsule", Primitives::capsule(0.2f, 1.0f, 8, 3), true},
        {"cylinder", Primitives::cylinder(0.3f, 0.3f, 1.0f, 10), true},
        {"frustum", Primitives::cylinder(0.4f, 0.2f, 0.5f, 7, Primitives::Shading::Flat), true},
        {"cone", Primitives::cone(0.3f, 0.8f, 6), true},
        {"plane", Primitives::plane({2, 3}), false},
        {"quad", Primitives::quad({1, 1}), false},
    };
}

}  // namespace

TEST(Primitives, closed_primitives_have_every_edge_once_each_way_and_open_ones_only_border_edges) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.mesh->indices.empty());
        ASSERT_EQ(c.mesh->indices.size() % 3, 0u);
        const auto edges = directedEdges(*c.mesh);
        int unpaired = 0;
        for (const auto& [edge, count] : edges) {
            // Two neighbours with matching winding run along their common edge in opposite
            // directions. A count of 2 therefore means a flipped or doubled triangle.
            EXPECT_EQ(count, 1) << "edge used twice in the same direction";
            // An edge without its reverse lies on a border. In a quad of two triangles the
            // diagonal pairs up and the four outer edges stay unpaired.
            if (!edges.contains({edge.second, edge.first})) ++unpaired;
        }
        if (c.closed) EXPECT_EQ(unpaired, 0);
        else EXPECT_GT(unpaired, 0);
    }
}

TEST(Primitives, winding_faces_outward_and_agrees_with_vertex_normals) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const Mesh& m = *c.mesh;
        const glm::vec3 centre = m.bounds.center();
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &cc = m.vertices[m.indices[i + 2]];
            const glm::vec3 n = Primitives::outwardNormal(a.position, b.position, cc.position);
            // A triangle without area has no direction, and its dot product of 0 would fail the
            // strict comparison with the vertex normals.
            if (glm::length(n) == 0) continue;
            const glm::vec3 mid = (a.position + b.position + cc.position) / 3.f;
            // All of these are convex, so outward also means away from the centre.
            if (c.closed) ASSERT_GT(glm::dot(n, mid - centre), -1e-5f) << "triangle " << i / 3 << " faces inward";
            // Only the sign matters, because smooth shading may tilt a vertex normal away from the
            // face, though by less than 90 degrees.
            for (const Vertex* v : {&a, &b, &cc}) ASSERT_GT(glm::dot(n, v->normal), 0.f) << "triangle " << i / 3;
        }
    }
}

TEST(Primitives, a_triangle_wound_counter_clockwise_on_screen_faces_the_viewer) {
    // Seen from z = -1 looking along +Z, x runs right and y up on screen, so
    // (0,0) -> (1,0) -> (0,1) turns counter-clockwise and faces the viewer.
    EXPECT_EQ(Primitives::outwardNormal({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), glm::vec3(0, 0, -1));
    EXPECT_EQ(Primitives::quad({1, 1})->vertices[0].normal, glm::vec3(0, 0, -1));
}

TEST(Primitives, equal_parameters_share_one_mesh_and_different_ones_do_not) {
    // These compare the mesh pointers, not the vertices, so an equal copy would fail.
    EXPECT_EQ(Primitives::box({1, 1, 1}), Primitives::box({1, 1, 1}));
    EXPECT_NE(Primitives::box({1, 1, 1}), Primitives::box({1, 1, 2}));
    EXPECT_NE(Primitives::box({1, 1, 1}), Primitives::box({1, 1, 1}, {1, 0, 0, 1}));
    EXPECT_EQ(Primitives::sphere(1, 8, 4), Primitives::sphere(1, 8, 4));
}

TEST(Primitives, boxes_and_spheres_have_the_extents_asked_for) {
    const Bounds b = Primitives::box({1, 2, 3})->bounds;
    EXPECT_EQ(b.size(), glm::vec3(1, 2, 3));
    const Bounds s = Primitives::sphere(0.5f, 12, 8, Primitives::Shading::Smooth)->bounds;
    EXPECT_NEAR(s.max.y, 0.5f, 1e-5f);
    EXPECT_NEAR(s.min.y, -0.5f, 1e-5f);
    const Bounds c = Primitives::capsule(0.2f, 1.0f)->bounds;
    // The height includes both round ends: with radius 0.2, a capsule 1.0 high has a straight part
    // of 0.6.
    EXPECT_NEAR(c.size().y, 1.0f, 1e-5f);
}

TEST(MeshMerger, merged_pieces_keep_their_outward_winding_even_when_mirrored) {
    MeshMerger m;
    const MeshPtr box = Primitives::box({1, 1, 1});
    m.add(box, {2, 0, 0}, {1, 0, 0, 1});
    // Scaling x by -1 reverses the turn of each triangle, so the merger has to swap it back. The
    // 30 degree turn makes sure the normals are rotated along with the positions.
    m.add(*box, MeshMerger::trs({-2, 0, 0}, {0, 30, 0}, {-1, 1, 1}));
    const MeshPtr merged = m.build("pair");
    // Building also empties the merger.
    EXPECT_TRUE(m.empty());
    ASSERT_EQ(merged->vertices.size(), 2 * box->vertices.size());
    EXPECT_EQ(merged->vertices.front().color, glm::vec4(1, 0, 0, 1));
    // Turned by 30 degrees, a unit box reaches 0.5 * (cos 30 + sin 30) = 0.68 along x, so the left
    // piece ends near -2.68. The unturned right one ends at 2 + 0.5.
    EXPECT_NEAR(merged->bounds.min.x, -2.7f, 0.1f);
    EXPECT_FLOAT_EQ(merged->bounds.max.x, 2.5f);
    for (size_t i = 0; i + 2 < merged->indices.size(); i += 3) {
        const Vertex &a = merged->vertices[merged->indices[i]], &b = merged->vertices[merged->indices[i + 1]],
                     &c = merged->vertices[merged->indices[i + 2]];
        const glm::vec3 n = Primitives::outwardNormal(a.position, b.position, c.position);
        ASSERT_GT(glm::dot(n, a.normal), 0.99f);
        // Neither piece reaches x = 0, so the sign of x tells which one a triangle belongs to.
        const glm::vec3 pieceCentre(a.position.x > 0 ? 2.f : -2.f, 0, 0);
        ASSERT_GT(glm::dot(n, (a.position + b.position + c.position) / 3.f - pieceCentre), 0.f);
    }
}
