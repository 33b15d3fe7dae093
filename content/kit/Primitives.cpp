/*
 * Generates boxes, spheres, capsules, cylinders, planes and quads as meshes centred on the origin,
 * with normals, texture coordinates and a single vertex colour. Each shape function first forms a
 * key from its parameters, and a Builder fills the vertex and index lists when the cache needs a
 * new mesh. Round shapes are described as rings and revolved by lathe(); flat shading is then a
 * separate pass that splits the triangles. Winding is the rule that ties it together: generators
 * think right-handed, triOut() reverses, and outwardNormal() expects the reversed order. Returned
 * meshes are shared by key and must not be edited.
 */
#include "content/kit/Primitives.h"

#include "content/ContentCache.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace gw::content {

namespace {

// Generators below list faces in the right-handed habit (outward normal =
// cross(b - a, c - a)); `triOut` stores them reversed, which is our winding.
struct Builder {
    Mesh mesh;
    // Stamped on every vertex added afterwards, so set it before the first vert().
    glm::vec4 color{1};

    uint32_t vert(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
        mesh.vertices.push_back(Vertex{p, n, uv, color});
        return uint32_t(mesh.vertices.size() - 1);
    }
    void triOut(uint32_t a, uint32_t b, uint32_t c) {
        mesh.indices.insert(mesh.indices.end(), {a, c, b});
    }
    // The corners must go round the outline, since the quad is split along the a-c diagonal.
    void quadOut(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triOut(a, b, c);
        triOut(a, c, d);
    }
    // Moves the mesh out, so this is the last call on a builder; flatten() has to come before it.
    MeshPtr finish(std::string name) {
        auto m = std::make_shared<Mesh>(std::move(mesh));
        m->name = std::move(name);
        m->recalculateBounds();
        return m;
    }
};

// One ring of a lathe profile: radius and height, with the profile normal
// (radial part, vertical part) and the v texture coordinate.
struct Ring {
    // The normal need not have unit length, as lathe() normalises it. A radius of 0 or less marks
    // a pole.
    float r, y, nr, ny, v;
};

// Revolves strips of rings about Y. Rings connect within a strip; separate
// strips give hard edges (a cylinder's rims).
void lathe(Builder& b, const std::vector<std::vector<Ring>>& strips, int slices) {
    for (const auto& strip : strips) {
        const uint32_t base = uint32_t(b.mesh.vertices.size());
        for (const Ring& ring : strip)
            for (int j = 0; j <= slices; ++j) {
                const float u = float(j) / float(slices);
                const float phi = u * glm::two_pi<float>();
                const float c = std::cos(phi), s = std::sin(phi);
                // The last column repeats the first position but with u = 1 instead of 0. Sharing
                // those vertices would squeeze the whole texture backwards into the last slice.
                b.vert({ring.r * c, ring.y, ring.r * s}, glm::normalize(glm::vec3(ring.nr * c, ring.ny, ring.nr * s)), {u, ring.v});
            }
        // One ring takes slices + 1 vertices: with 4 slices a row is 5 long, so the first cell
        // uses a = 0, bb = 1, d = 5 and c = 6.
        const uint32_t row = uint32_t(slices + 1);
        for (size_t i = 0; i + 1 < strip.size(); ++i) {
            // At a pole one edge of the cell shrinks to a point, so a single triangle replaces the
            // quad. Two poles in a row enclose nothing and are skipped, which is how a cone loses
            // its top cap.
            const bool lowPole = strip[i].r <= 0, highPole = strip[i + 1].r <= 0;
            if (lowPole && highPole) continue;
            for (int j = 0; j < slices; ++j) {
                const uint32_t a = base + uint32_t(i) * row + uint32_t(j), bb = a + 1;
                const uint32_t d = a + row, c = d + 1;
                // Going round in +phi and up, the outward order is a, d, c, b.
                if (lowPole) b.triOut(a, d, c);
                else if (highPole) b.triOut(a, d, bb);
                else b.quadOut(a, d, c, bb);
            }
        }
    }
}

// Angles are elevations: -90 is the bottom, 0 the equator, 90 the top. Radius 1 from -90 to 90 in
// 4 steps gives ring radii 0, 0.707, 1, 0.707, 0. steps must be at least 1, which the callers
// ensure by clamping.
std::vector<Ring> arc(float radius, float centreY, float fromDeg, float toDeg, int steps, float v0, float v1) {
    std::vector<Ring> rings;
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        const float a = glm::radians(fromDeg + (toDeg - fromDeg) * t);
        const float nr = std::cos(a), ny = std::sin(a);
        rings.push_back({radius * nr, centreY + radius * ny, nr, ny, v0 + (v1 - v0) * t});
    }
    // The cosine of 90 degrees need not come out as exactly 0 in floating point, and lathe()
    // recognises a pole by r <= 0, so the end rings are pinned.
    rings.front().r = std::abs(fromDeg) >= 90.f ? 0.f : rings.front().r;
    rings.back().r = std::abs(toDeg) >= 90.f ? 0.f : rings.back().r;
    return rings;
}

// Replaces the short name given by finish() with the full key. Anything that alters the geometry
// must be part of the key, or two different shapes would share one mesh.
MeshPtr cached(const std::string& key, const std::function<MeshPtr()>& make) {
    return ContentCache::get<Mesh, Primitives>(key, [&] {
        MeshPtr m = make();
        m->name = key;
        return m;
    });
}

// Three decimals decide equality here: 0.5 and 0.5001 both read 0.500 and share a mesh.
std::string colorKey(const glm::vec4& c) { return fmt::format("{:.3f},{:.3f},{:.3f},{:.3f}", c.r, c.g, c.b, c.a); }

// Sample positions along one axis of a rounded box: the flat middle and
// `segments` steps across each rounded rim, without repeats.
std::vector<float> roundedSamples(float half, float radius, int segments) {
    // With half 1, radius 0.25 and 2 segments the samples are -1, -0.875, -0.75, 0.75, 0.875, 1.
    // When the radius equals half, both runs meet at 0 and the repeat is removed; otherwise it
    // would make a strip of no width.
    const float inner = half - radius;
    std::vector<float> s;
    for (int k = 0; k <= segments; ++k) s.push_back(-half + radius * float(k) / float(segments));
    for (int k = 0; k <= segments; ++k) s.push_back(inner + radius * float(k) / float(segments));
    s.erase(std::unique(s.begin(), s.end(), [](float a, float b) { return std::abs(a - b) < 1e-6f; }), s.end());
    return s;
}

}  // namespace

// Takes corners in stored order, hence c before b in the product: a at the origin, b on +X and c
// on +Z give +Y. A triangle without area returns a zero vector.
glm::vec3 Primitives::outwardNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 n = glm::cross(c - a, b - a);
    const float len = glm::length(n);
    return len > 0 ? n / len : glm::vec3(0);
}

// Gives each triangle three vertices of its own, because a shared vertex can hold just one normal.
// Colours and texture coordinates are carried over, vertices no triangle uses drop out, and the
// indices become a plain 0, 1, 2 and so on.
void Primitives::flatten(Mesh& mesh) {
    std::vector<Vertex> out;
    out.reserve(mesh.indices.size());
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vertex a = mesh.vertices[mesh.indices[i]], b = mesh.vertices[mesh.indices[i + 1]], c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 n = outwardNormal(a.position, b.position, c.position);
        a.normal = b.normal = c.normal = n;
        out.insert(out.end(), {a, b, c});
    }
    mesh.vertices = std::move(out);
    mesh.indices.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.indices.size(); ++i) mesh.indices[i] = uint32_t(i);
    mesh.markChanged();
}

// Every face has its own four vertices, 24 in all, so that normals stay hard at the edges.
MeshPtr Primitives::box(const glm::vec3& size, const glm::vec4& color) {
    return cached(fmt::format("box {:.4f} {:.4f} {:.4f} {}", size.x, size.y, size.z, colorKey(color)), [&] {
        Builder b;
        b.color = color;
        const glm::vec3 h = size * 0.5f;
        // Each face: normal and two in-face axes.
        const glm::vec3 axes[6][3] = {
            {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
            {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
            {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
        };
        for (const auto& f : axes) {
            const glm::vec3 n = f[0], u = f[1], v = f[2];
            const glm::vec3 c = n * h, du = u * h, dv = v * h;
            const uint32_t i0 = b.vert(c - du - dv, n, {0, 0});
            const uint32_t i1 = b.vert(c + du - dv, n, {1, 0});
            const uint32_t i2 = b.vert(c + du + dv, n, {1, 1});
            const uint32_t i3 = b.vert(c - du + dv, n, {0, 1});
            // The winding follows from the axes, not from their order in the table. For +X, u is
            // +Z and v is +Y, so u x v points to -X and the corners are taken the other way round.
            if (glm::dot(glm::cross(u, v), n) > 0) b.quadOut(i0, i1, i2, i3);
            else b.quadOut(i0, i3, i2, i1);
        }
        return b.finish("box");
    });
}

MeshPtr Primitives::roundedBox(const glm::vec3& size, float radius, int segments, const glm::vec4& color) {
    const glm::vec3 h = size * 0.5f;
    // A radius beyond half the shortest side would turn the inner box inside out. Limiting it
    // before the key is built also lets all oversized radii share one mesh.
    radius = std::clamp(radius, 0.f, std::min({h.x, h.y, h.z}));
    segments = std::max(1, segments);
    return cached(fmt::format("rbox {:.4f} {:.4f} {:.4f} {:.4f} {} {}", size.x, size.y, size.z, radius, segments, colorKey(color)), [&] {
        Builder b;
        b.color = color;
        const glm::vec3 inner = h - glm::vec3(radius);
        const glm::ivec3 faces[6] = {{0, 2, 1}, {0, 1, 2}, {1, 0, 2}, {1, 2, 0}, {2, 1, 0}, {2, 0, 1}};
        const float signs[6] = {1, -1, 1, -1, 1, -1};
        for (int f = 0; f < 6; ++f) {
            const int na = faces[f].x, ua = faces[f].y, va = faces[f].z;
            const std::vector<float> su = roundedSamples(h[ua], radius, segments), sv = roundedSamples(h[va], radius, segments);
            const uint32_t base = uint32_t(b.mesh.vertices.size());
            for (float v : sv)
                for (float u : su) {
                    glm::vec3 q(0);
                    q[na] = signs[f] * h[na];
                    q[ua] = u;
                    q[va] = v;
                    // Finds the nearest point of the inner box and steps out from it by the
                    // radius. For size 2 and radius 0.25, the edge point (1, 1, 0) has the inner
                    // point (0.75, 0.75, 0) and lands at about (0.927, 0.927, 0). Neighbouring
                    // faces compute the same position and normal along their common rim, so the
                    // seam does not show.
                    const glm::vec3 c = glm::clamp(q, -inner, inner);
                    glm::vec3 n = q - c;
                    n = glm::length(n) > 1e-6f ? glm::normalize(n) : glm::vec3(0);
                    b.vert(c + n * radius, n, {(u + h[ua]) / size[ua], (v + h[va]) / size[va]});
                }
            const uint32_t row = uint32_t(su.size());
            // Axis order (u, v) makes u x v = +normal for the positive faces; the
            // negative faces swap it.
            for (uint32_t j = 0; j + 1 < sv.size(); ++j)
                for (uint32_t i = 0; i + 1 < row; ++i) {
                    const uint32_t a = base + j * row + i, bb = a + 1, c = bb + row, d = a + row;
                    const glm::vec3 un(ua == 0, ua == 1, ua == 2), vn(va == 0, va == 1, va == 2);
                    const glm::vec3 nn(na == 0, na == 1, na == 2);
                    // Tests the real handedness of each face. Face 0 has u along Z and v along Y,
                    // whose product is -X against a normal of +X, so it takes the swapped order.
                    const bool rightHanded = glm::dot(glm::cross(un, vn), nn * signs[f]) > 0;
                    if (rightHanded) b.quadOut(a, bb, c, d);
                    else b.quadOut(a, d, c, bb);
                }
        }
        return b.finish("rbox");
    });
}

MeshPtr Primitives::sphere(float radius, int slices, int stacks, Shading shading, const glm::vec4& color) {
    // Three slices and two stacks are the least that enclose a volume. Clamping comes before the
    // key, so a request for 1 slice shares the mesh made for 3.
    slices = std::max(3, slices);
    stacks = std::max(2, stacks);
    return cached(fmt::format("sphere {:.4f} {} {} {} {}", radius, slices, stacks, int(shading), colorKey(color)), [&] {
        Builder b;
        b.color = color;
        lathe(b, {arc(radius, 0, -90, 90, stacks, 0, 1)}, slices);
        if (shading == Shading::Flat) flatten(b.mesh);
        return b.finish("sphere");
    });
}

MeshPtr Primitives::capsule(float radius, float height, int slices, int capStacks, const glm::vec4& color) {
    slices = std::max(3, slices);
    capStacks = std::max(1, capStacks);
    // The height includes both caps, so it cannot be less than the diameter; at that limit the
    // capsule becomes a sphere.
    height = std::max(height, 2 * radius);
    return cached(fmt::format("capsule {:.4f} {:.4f} {} {} {}", radius, height, slices, capStacks, colorKey(color)), [&] {
        Builder b;
        b.color = color;
        // Distance from the middle to each cap's centre: radius 0.5 and height 2 give 0.5, so the
        // ends lie at -1 and 1.
        const float half = height * 0.5f - radius;
        std::vector<Ring> rings = arc(radius, -half, -90, 0, capStacks, 0, 0.45f);
        const std::vector<Ring> top = arc(radius, half, 0, 90, capStacks, 0.55f, 1);
        // Both arcs end on an equator ring, and joining them in one strip makes the cell between
        // those rings the straight side, covering v from 0.45 to 0.55.
        rings.insert(rings.end(), top.begin(), top.end());
        lathe(b, {rings}, slices);
        return b.finish("capsule");
    });
}

MeshPtr Primitives::cylinder(float radiusBottom, float radiusTop, float height, int slices, Shading shading, const glm::vec4& color) {
    slices = std::max(3, slices);
    return cached(fmt::format("cyl {:.4f} {:.4f} {:.4f} {} {} {}", radiusBottom, radiusTop, height, slices, int(shading),
                              colorKey(color)),
                  [&] {
                      Builder b;
                      b.color = color;
                      const float h = height * 0.5f;
                      // Side normal of a frustum: radial 1, vertical (rb - rt) / height.
                      const float slope = height > 0 ? (radiusBottom - radiusTop) / height : 0;
                      // Bottom cap, side and top cap are separate strips, so each rim has two
                      // rings at the same place with different normals.
                      lathe(b,
                            {{{0, -h, 0, -1, 0}, {radiusBottom, -h, 0, -1, 0}},
                             {{radiusBottom, -h, 1, slope, 0}, {radiusTop, h, 1, slope, 1}},
                             {{radiusTop, h, 0, 1, 1}, {0, h, 0, 1, 1}}},
                            slices);
                      if (shading == Shading::Flat) flatten(b.mesh);
                      return b.finish("cylinder");
                  });
}

// A cylinder with a top radius of 0, so slice clamping and caching happen there, and an equal flat
// cylinder request yields the same mesh.
MeshPtr Primitives::cone(float radius, float height, int slices, const glm::vec4& color) {
    return cylinder(radius, 0, height, slices, Shading::Flat, color);
}

// Lies in the XZ plane facing +Y, with size.y as the depth along Z. Texture coordinates run from 0
// to uvRepeat, so a repeat of 4 spans four tiles.
MeshPtr Primitives::plane(const glm::vec2& size, const glm::vec2& uvRepeat, const glm::vec4& color) {
    return cached(fmt::format("plane {:.4f} {:.4f} {:.3f} {:.3f} {}", size.x, size.y, uvRepeat.x, uvRepeat.y, colorKey(color)), [&] {
        Builder b;
        b.color = color;
        const float x = size.x * 0.5f, z = size.y * 0.5f;
        const glm::vec3 n(0, 1, 0);
        const uint32_t a = b.vert({-x, 0, -z}, n, {0, 0});
        const uint32_t bb = b.vert({-x, 0, z}, n, {0, uvRepeat.y});
        const uint32_t c = b.vert({x, 0, z}, n, uvRepeat);
        const uint32_t d = b.vert({x, 0, -z}, n, {uvRepeat.x, 0});
        b.quadOut(a, bb, c, d);
        return b.finish("plane");
    });
}

// Stands in the XY plane facing -Z, with u growing towards +X and v towards +Y.
MeshPtr Primitives::quad(const glm::vec2& size, const glm::vec4& color) {
    return cached(fmt::format("quad {:.4f} {:.4f} {}", size.x, size.y, colorKey(color)), [&] {
        Builder b;
        b.color = color;
        const float x = size.x * 0.5f, y = size.y * 0.5f;
        const glm::vec3 n(0, 0, -1);
        const uint32_t a = b.vert({-x, -y, 0}, n, {0, 0});
        const uint32_t bb = b.vert({-x, y, 0}, n, {0, 1});
        const uint32_t c = b.vert({x, y, 0}, n, {1, 1});
        const uint32_t d = b.vert({x, -y, 0}, n, {1, 0});
        b.quadOut(a, bb, c, d);
        return b.finish("quad");
    });
}



}  // namespace gw::content
