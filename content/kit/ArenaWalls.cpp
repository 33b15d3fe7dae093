/*
 * Makes wall meshes out of merged boxes and sets them around a floor. The two mesh makers go
 * through MeshMerger's cache under a text key built from their arguments, so equal walls can share
 * one mesh. perimeter knows nothing of wall styles: it works out segment lengths, asks the
 * caller's SegmentMaker for a mesh and places it through ArenaBuilder::wall, which adds the tag.
 */
#include "content/kit/ArenaWalls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "content/kit/ArenaBuilder.h"
#include "content/kit/MeshMerger.h"
#include "content/kit/Primitives.h"

namespace gw::content {

namespace {

constexpr float kThick = 0.2f;

// The kind comes first so that different makers with the same numbers get different keys. Numbers
// are rounded to three decimals, so lengths that print alike share a mesh.
std::string key(const char* kind, float a, float b, const Color& x, const Color& y, float c, float d) {
    return fmt::format("{} {:.3f} {:.3f} {:.3f},{:.3f},{:.3f} {:.3f},{:.3f},{:.3f} {:.3f} {:.3f}", kind, a, b, x.r, x.g, x.b, y.r, y.g,
                       y.b, c, d);
}

}  // namespace

// dado must lie between 0 and height, or one of the boxes gets a negative size. At height 3.2 and
// dado 1.1 the upper box is 2.1 high and centred at 2.15, resting exactly on the lower one.
MeshPtr ArenaWalls::panelled(float length, float height, const Color& upper, const Color& lower, float dado) {
    return MeshMerger::cached(key("panelled", length, height, upper, lower, dado, 0), [=] {
        MeshMerger m;
        m.add(Primitives::box({length, dado, kThick}), {0, dado * 0.5f, 0}, lower.vec());
        m.add(Primitives::box({length, height - dado, kThick}), {0, dado + (height - dado) * 0.5f, 0}, upper.vec());
        const glm::vec4 dark(lower.r * 0.5f, lower.g * 0.5f, lower.b * 0.5f, 1);
        // The extra 0.04 of depth makes the skirting and the rail stand out 0.02 on both faces, so
        // they do not share a plane with the wall. The rail is centred on the seam between the
        // tones and covers it.
        m.add(Primitives::box({length, 0.12f, kThick + 0.04f}), {0, 0.06f, 0}, dark);
        m.add(Primitives::box({length, 0.05f, kThick + 0.04f}), {0, dado, 0}, dark);
        return m.build("Wall");
    });
}

MeshPtr ArenaWalls::windowed(float length, float height, const Color& wall, const Color& frame, float sill, float top,
                             const glm::vec4& pane) {
    return MeshMerger::cached(key("windowed", length, height, wall, frame, sill, top) + fmt::format(" {:.3f}", pane.b), [=] {
        MeshMerger m;
        m.add(Primitives::box({length, sill, kThick}), {0, sill * 0.5f, 0}, frame.vec());
        m.add(Primitives::box({length, height - top, kThick}), {0, top + (height - top) * 0.5f, 0}, wall.vec());
        // Aims at a window about every 2 m, with at least one: a 4 m wall gets two bays of 2 m.
        const int windows = std::max(1, int(std::round(length / 2.f)));
        const float bay = length / float(windows), pillar = 0.3f, opening = top - sill;
        for (int i = 0; i <= windows; ++i) {
            const float x = -length * 0.5f + bay * float(i);
            // End pillars are half as wide and pushed inwards to stay within the length, so two
            // segments side by side form one full 0.3 pillar at the joint.
            const float w = (i == 0 || i == windows) ? pillar * 0.5f : pillar;
            const float cx = i == 0 ? x + w * 0.5f : i == windows ? x - w * 0.5f : x;
            m.add(Primitives::box({w, opening, kThick}), {cx, sill + opening * 0.5f, 0}, wall.vec());
        }
        for (int i = 0; i < windows; ++i) {
            const float x = -length * 0.5f + bay * (float(i) + 0.5f);
            m.add(Primitives::box({bay - pillar, opening, 0.02f}), {x, sill + opening * 0.5f, 0}, pane);
            // The frame bars are 0.06 deep against the pane's 0.02, so they show on both sides of
            // it.
            m.add(Primitives::box({0.05f, opening, 0.06f}), {x, sill + opening * 0.5f, 0}, frame.vec());
            m.add(Primitives::box({bay - pillar, 0.05f, 0.06f}), {x, sill + opening * 0.55f, 0}, frame.vec());
        }
        m.add(Primitives::box({length, 0.06f, kThick + 0.1f}), {0, sill, 0}, frame.vec());
        return m.build("WindowWall");
    });
}

void ArenaWalls::perimeter(GameObject& parent, const glm::vec2& size, const SegmentMaker& make, bool cutaway) {
    const glm::vec2 h = size * 0.5f;
    struct Side {
        glm::vec3 start, dir;
        float length, yaw;
        bool windowed;
    };
    // Walls sit just outside the floor so the whole floor stays walkable.
    const float o = kThick * 0.5f;
    const Side sides[] = {
        {{-h.x, 0, h.y + o}, {1, 0, 0}, size.x, 0, false},
        {{-h.x, 0, -h.y - o}, {1, 0, 0}, size.x, 180, false},
        {{h.x + o, 0, -h.y}, {0, 0, 1}, size.y, -90, false},
        {{-h.x - o, 0, -h.y}, {0, 0, 1}, size.y, 90, true},
    };
    for (const Side& s : sides) {
        if (cutaway && s.yaw == 180) continue;
        // Rounds up so no segment exceeds 4 m: a 10 m side gets three of 3.33 m. The segments of a
        // side share one mesh, so make runs once per side.
        const int n = std::max(1, int(std::ceil(s.length / 4.f)));
        const float seg = s.length / float(n);
        const MeshPtr mesh = make(seg, s.windowed);
        for (int i = 0; i < n; ++i)
            ArenaBuilder::wall(parent, "Wall", mesh, s.start + s.dir * (seg * (float(i) + 0.5f)), s.yaw);
    }
}

}  // namespace gw::content
