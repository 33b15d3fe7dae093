/*
 * Models a school from coloured boxes and sets it out as an arena. The fixed meshes are merged
 * under a string key through `MeshMerger::cached`, while the walls come from `ArenaWalls`. Small
 * placing methods hand the meshes to `ArenaBuilder`, and `classroom` and `corridor` repeat those
 * over a floor area. `buildArena` ties it together: it validates the layout, lays the basics, then
 * splits the floor into a room and a corridor and fills both. One seeded `Scatter` drives the
 * disorder, so the sequence of draws is part of the result.
 */
#include "content/kit/SchoolKit.h"

#include <algorithm>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/kit/ArenaWalls.h"
#include "content/kit/MeshMerger.h"
#include "content/kit/MeshPieces.h"
#include "content/kit/Primitives.h"
#include "engine/core/GameObject.h"

namespace gw::content {

MeshPtr SchoolKit::deskMesh() {
    return MeshMerger::cached("School.deskMesh", [] {
        const Palette& p = palette();
        MeshMerger m;
        m.add(Primitives::box({1.1f, 0.05f, 0.6f}), {0, 0.75f, 0}, Palette::tone(p.wood));
        m.add(Primitives::box({1.0f, 0.18f, 0.5f}), {0, 0.62f, -0.02f}, Palette::tone(p.woodDark));
        for (float x : {-0.5f, 0.5f})
            for (float z : {-0.25f, 0.25f}) m.add(Primitives::box({0.04f, 0.72f, 0.04f}), {x, 0.36f, z}, Palette::tone(p.metalDark));
        // The top ends at 0.75 + 0.025 = 0.775, so a piece 0.04 thick has to be centred at 0.795
        // to lie on it.
        m.add(Primitives::box({0.22f, 0.04f, 0.3f}), {-0.25f, 0.795f, 0.05f}, Palette::tone(p.paint), {0, 12, 0});
        return m.build("Desk");
    });
}

MeshPtr SchoolKit::chairMesh() {
    return MeshMerger::cached("School.chairMesh", [] {
        const Palette& p = palette();
        MeshMerger m;
        m.add(Primitives::box({0.42f, 0.04f, 0.42f}), {0, 0.45f, 0}, Palette::tone(p.wood));
        m.add(Primitives::box({0.42f, 0.3f, 0.03f}), {0, 0.75f, -0.2f}, Palette::tone(p.wood));
        for (float x : {-0.19f, 0.19f})
            for (float z : {-0.19f, 0.19f}) m.add(Primitives::box({0.03f, 0.45f, 0.03f}), {x, 0.225f, z}, Palette::tone(p.metalDark));
        // These posts carry on from the rear legs and overlap the seat, holding the backrest at z
        // = -0.2. That leaves +Z as the open side of the chair.
        for (float x : {-0.19f, 0.19f}) m.add(Primitives::box({0.03f, 0.45f, 0.03f}), {x, 0.65f, -0.2f}, Palette::tone(p.metalDark));
        return m.build("Chair");
    });
}

MeshPtr SchoolKit::lockersMesh() {
    return MeshMerger::cached("School.lockersMesh", [] {
        const Palette& p = palette();
        MeshMerger m;
        for (int i = 0; i < 4; ++i) {
            // Centres run -0.675, -0.225, 0.225, 0.675, which keeps the bank centred on its
            // origin. Bodies 0.44 wide on a 0.45 step leave a 1 cm gap that reads as the joint.
            const float x = -0.675f + 0.45f * float(i);
            const glm::vec4 body = i % 3 == 1 ? Palette::tone(p.paintAlt) : Palette::tone(p.paint);
            // The door face lies at z = 0.225, half the depth. The vent quads go 2 mm in front of
            // it so the two surfaces don't flicker, and they need the half turn because a quad
            // faces -Z and would be culled from the door side.
            m.add(Primitives::box({0.44f, 1.9f, 0.45f}), {x, 0.95f, 0}, body);
            // Vent slots as flat strips on the door: a box each would cost six
            // times the triangles for sides a centimetre deep.
            for (int v = 0; v < 4; ++v)
                m.add(*Primitives::quad({0.25f, 0.015f}),
                      glm::translate(glm::mat4(1), {x, 1.55f + 0.05f * float(v), 0.227f}) * glm::rotate(glm::mat4(1), glm::pi<float>(), {0, 1, 0}),
                      body * glm::vec4(0.5f, 0.5f, 0.5f, 1));
            m.add(Primitives::box({0.03f, 0.12f, 0.03f}), {x + 0.15f, 1.0f, 0.235f}, Palette::tone(p.metal));
        }
        // Slightly larger than the bank, which spans 1.79 by 0.45, so the plinth's faces stay
        // clear of the locker bodies it overlaps.
        m.add(Primitives::box({1.82f, 0.1f, 0.47f}), {0, 0.05f, 0}, Palette::tone(p.metalDark));
        return m.build("Lockers");
    });
}

MeshPtr SchoolKit::blackboardMesh() {
    return MeshMerger::cached("School.blackboardMesh", [] {
        const Palette& p = palette();
        MeshMerger m;
        m.add(Primitives::box({2.6f, 1.3f, 0.05f}), {0, 1.55f, 0}, Palette::tone(p.woodDark));
        // The layers step forward along +Z: the frame's face is at 0.025, this panel's at 0.04,
        // and the chalk starts there and ends at 0.05. Move one and the others must follow, or the
        // chalk sinks into the board.
        m.add(Primitives::box({2.45f, 1.15f, 0.02f}), {0, 1.55f, 0.03f}, glm::vec4(0.10f, 0.20f, 0.15f, 1));
        m.add(Primitives::box({2.5f, 0.04f, 0.1f}), {0, 0.9f, 0.05f}, Palette::tone(p.woodDark));
        // Chalk scrawl that has not been wiped since that night.
        const float lines[][3] = {{-0.7f, 1.9f, 0.9f}, {-0.5f, 1.75f, 1.2f}, {0.6f, 1.5f, 0.7f}, {-0.2f, 1.3f, 1.4f}};
        for (const auto& l : lines) m.add(Primitives::box({l[2], 0.025f, 0.01f}), {l[0], l[1], 0.045f}, glm::vec4(0.8f, 0.8f, 0.75f, 1));
        return m.build("Blackboard");
    });
}

MeshPtr SchoolKit::wallMesh(float length, float height) {
    const Palette& p = palette();
    return ArenaWalls::panelled(length, height, p.wall, p.wallTrim, 1.1f);
}

MeshPtr SchoolKit::windowWallMesh(float length, float height) {
    const Palette& p = palette();
    return ArenaWalls::windowed(length, height, p.wall, p.wallTrim, 0.9f, 2.5f, glm::vec4(0.18f, 0.26f, 0.42f, 1));
}

// The origin is the middle of the housing, with the rods rising 0.6 above it, so whoever places
// the lamp must leave that much room overhead.
MeshPtr SchoolKit::lampMesh() {
    return MeshMerger::cached("School.lampMesh", [] {
        const Palette& p = palette();
        MeshMerger m;
        for (float x : {-0.5f, 0.5f}) m.add(Primitives::box({0.015f, 0.6f, 0.015f}), {x, 0.3f, 0}, Palette::tone(p.metalDark));
        m.add(Primitives::box({1.3f, 0.08f, 0.25f}), {0, 0, 0}, Palette::tone(p.metal));
        return m.build("SchoolLamp");
    });
}

GameObject* SchoolKit::desk(GameObject& parent, const glm::vec3& at, float yaw) { return ArenaBuilder::prop(parent, "Desk", deskMesh(), at, yaw); }

GameObject* SchoolKit::chair(GameObject& parent, const glm::vec3& at, float yaw) {
    return ArenaBuilder::prop(parent, "Chair", chairMesh(), at, yaw);
}

GameObject* SchoolKit::lockers(GameObject& parent, const glm::vec3& at, float yaw) {
    return ArenaBuilder::wall(parent, "Lockers", lockersMesh(), at, yaw);
}

// The blackboard's front is +Z in its mesh, hence the half turn to face into the room. Everything
// is measured back from the +Z end of `size`.
void SchoolKit::classroom(GameObject& parent, const glm::vec3& centre, const glm::vec2& size, int desks, ArenaBuilder::Scatter& s) {
    ArenaBuilder::wall(parent, "Blackboard", blackboardMesh(), centre + glm::vec3(0, 0, size.y * 0.5f - 0.15f), 180);
    ArenaBuilder::prop(parent, "TeacherDesk", deskMesh(), centre + glm::vec3(1.2f, 0, size.y * 0.5f - 1.6f), 180);
    const int cols = std::max(1, std::min(4, int(size.x / 2.6f)));
    // The rounded-up division counts rows, and the inner max avoids dividing by zero when there
    // are no desks. A room 9 by 12 with 10 desks gets 3 columns and 4 rows, so the step is 7 / 4 =
    // 1.75.
    const float rowStep = std::clamp((size.y - 5.f) / float(std::max(1, (desks + cols - 1) / cols)), 1.7f, 2.6f);
    for (int i = 0; i < desks; ++i) {
        const int col = i % cols, row = i / cols;
        // Subtracting half of the last column index centres the columns: three of them fall at
        // -2.6, 0 and 2.6. Rows start 3.6 from the +Z end, 2 m behind the teacher's desk, and go
        // back from there.
        const glm::vec3 at = centre + glm::vec3((float(col) - float(cols - 1) * 0.5f) * 2.6f, 0, size.y * 0.5f - 3.6f - rowStep * float(row));
        // Knocked about in the panic: a little turn, the odd chair on its side.
        const float yaw = 180 + s.range(-12, 12);
        // The sideways shift moves the desk alone; the chair keeps the unshifted spot. Each pass
        // takes its draws in a fixed order, so adding or moving one rearranges the desks that
        // follow for the same seed.
        desk(parent, at + glm::vec3(s.range(-0.2f, 0.2f), 0, 0), yaw);
        GameObject* ch = chair(parent, at + glm::vec3(0, 0, -0.55f), yaw);
        if (s.next() < 0.2f) ch->transform().localEulerAngles({0, yaw, 90});
        if (s.next() < 0.2f) ch->transform().localPosition(ch->transform().localPosition() + glm::vec3(0, 0.21f, 0));
    }
}

void SchoolKit::corridor(GameObject& parent, const glm::vec3& centre, float width, float length) {
    // Banks are 1.82 wide on a 2.4 step, which leaves gaps of 0.58. A corridor 16 long gets 6, and
    // a very short one still gets 1.
    const int banks = std::max(1, int(length / 2.4f));
    for (int i = 0; i < banks; ++i) {
        const float z = -length * 0.5f + 1.2f + 2.4f * float(i);
        lockers(parent, centre + glm::vec3(width * 0.5f - 0.25f, 0, z), -90);
        // The -X side carries every other bank, shifted by 0.6, so the two sides don't mirror each
        // other.
        if (i % 2 == 0) lockers(parent, centre + glm::vec3(-width * 0.5f + 0.25f, 0, z + 0.6f), 90);
    }
}

GameObject* SchoolKit::buildArena(GameObject& parent, const ArenaLayout& asked) {
    // From here on only the validated copy is read, never `asked`.
    const ArenaLayout layout = ArenaBuilder::validated(asked);
    const Palette& p = palette();
    GameObject* arena = ArenaBuilder::root(parent, "SchoolArena");
    ArenaBuilder::basics(*arena, layout, p, 1.0f);
    ArenaBuilder::Scatter s(layout.seed);
    const glm::vec2 h = layout.size * 0.5f;
    ArenaWalls::perimeter(*arena, layout.size, [&](float len, bool windowed) {
        return windowed ? windowWallMesh(len, layout.wallHeight) : wallMesh(len, layout.wallHeight);
    }, layout.cutaway);
    // A partition splits the classroom from the corridor, with a doorway.
    const float corridorWidth = std::min(6.f, layout.size.x * 0.35f);
    // The partition's x. A floor 20 wide gives a corridor of min(6, 7) = 6, so `px` is 4 and the
    // classroom is 14 wide, centred on x = -3.
    const float px = h.x - corridorWidth;
    // Each wall piece fills one half of the depth less half the doorway. With a depth of 16 the
    // pieces are 7.2 long, centred at -4.4 and 4.4, and the opening runs from -0.8 to 0.8.
    const float door = 1.6f, segA = layout.size.y * 0.5f - door * 0.5f;
    ArenaBuilder::wall(*arena, "Partition", wallMesh(segA, layout.wallHeight), {px, 0, -h.y + segA * 0.5f}, 90);
    ArenaBuilder::wall(*arena, "Partition", wallMesh(segA, layout.wallHeight), {px, 0, h.y - segA * 0.5f}, 90);
    const float roomWidth = layout.size.x - corridorWidth;
    classroom(*arena, {-h.x + roomWidth * 0.5f, 0, 0}, {roomWidth, layout.size.y}, layout.props, s);
    corridor(*arena, {px + corridorWidth * 0.5f, 0, 0}, corridorWidth, layout.size.y);
    for (int i = 0; i < layout.lamps; ++i) {
        const bool inCorridor = i % 2 == 1;
        const float x = inCorridor ? px + corridorWidth * 0.5f : -h.x + roomWidth * 0.5f;
        // Lamps go in pairs, even ones in the classroom and odd ones in the corridor at the same
        // z. Five lamps on a depth of 18 make three rows at -6, 0 and 6, the last with a classroom
        // lamp only.
        const float z = -h.y + layout.size.y * (float(i / 2) + 0.5f) / float((layout.lamps + 1) / 2);
        // Warm lamps over the classroom, cold strip lights down the corridor.
        ArenaBuilder::lamp(*arena, "Lamp", lampMesh(), {x, layout.wallHeight - 0.7f, z}, {0, -0.12f, 0}, p, inCorridor);
    }
    ArenaBuilder::playerStart(*arena, {-h.x + roomWidth * 0.5f, 0, -h.y + 2.f});
    return arena;
}

}  // namespace gw::content
