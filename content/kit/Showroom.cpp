#include "content/kit/Showroom.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/anim/HumanoidClips.h"
#include "content/kit/ArenaBuilder.h"
#include "content/kit/CharacterLooks.h"
#include "content/kit/GunLooks.h"
#include "content/kit/Materials.h"
#include "content/kit/MeshMerger.h"
#include "content/kit/MeshPieces.h"
#include "content/kit/Palette.h"
#include "content/kit/Primitives.h"
#include "content/kit/SchoolKit.h"
#include "content/kit/ShipKit.h"
#include "content/kit/ZombieLooks.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace gw::content {

namespace {

// The armoury runs along +X, one alcove per gun, the guns at z = 0 facing
// cameras on -Z. Its gate, in the end wall on -X, opens on the graveyard.
constexpr float kBay = 3.2f;
constexpr float kBackZ = 1.8f, kFrontZ = -4.2f, kHallHeight = 4.6f;
constexpr float kHallDepth = kBackZ - kFrontZ, kHallMidZ = (kBackZ + kFrontZ) * 0.5f;
constexpr float kGateX = -kBay * 0.5f - 0.9f;
constexpr float kGateZ = -1.2f, kGateWidth = 2.4f, kGateHeight = 3.2f;
constexpr float kStandTop = 1.01f;
// The guns sway between these turns (barrel to the right at 90) and back.
constexpr float kSwayFrom = 62.f, kSwayTo = 118.f, kSwaySeconds = 14.f;

const Palette& menuPalette() {
    static const Palette p{
        .name = "menu",
        .fog = {0.15f, 0.16f, 0.21f}, .ambient = {0.29f, 0.30f, 0.36f}, .fogStart = 5, .fogEnd = 48,
        .moonlight = {0.62f, 0.70f, 1.0f}, .moonIntensity = 1.05f,
        .lamp = {1.0f, 0.66f, 0.34f}, .lampIntensity = 2.9f, .lampRange = 3.6f,
        .floor = {0.30f, 0.28f, 0.26f}, .floorAlt = {0.24f, 0.23f, 0.22f}, .wall = {0.36f, 0.34f, 0.33f},
        .wallTrim = {0.22f, 0.20f, 0.19f}, .ceiling = {0.18f, 0.16f, 0.15f},
        .wood = {0.42f, 0.29f, 0.18f}, .woodDark = {0.25f, 0.17f, 0.11f}, .metal = {0.50f, 0.51f, 0.53f},
        .metalDark = {0.14f, 0.14f, 0.16f}, .paint = {0.30f, 0.30f, 0.35f}, .paintAlt = {0.45f, 0.08f, 0.07f},
        .accent = {0.75f, 0.62f, 0.30f}, .fabric = {0.38f, 0.06f, 0.07f},
    };
    return p;
}

constexpr Color kWax{0.86f, 0.80f, 0.66f};
constexpr Color kEarth{0.21f, 0.22f, 0.17f};
constexpr Color kStone{0.44f, 0.44f, 0.46f};
constexpr Color kBark{0.14f, 0.12f, 0.11f};

// Set pieces never move, so the renderer may merge neighbours into one draw.
GameObject* setPiece(GameObject& parent, const std::string& name, MeshMerger& m, const glm::vec3& at,
                     MaterialPtr material = Materials::vertexColor()) {
    GameObject* go = MeshPieces::mesh(parent, name, m.build(name), std::move(material), at);
    go->GetComponent<MeshRenderer>()->isStatic = true;
    return go;
}

GameObject* pointLight(GameObject& parent, const std::string& name, const glm::vec3& at, const Color& colour, float intensity,
                       float range) {
    GameObject* go = MeshPieces::pivot(parent, name, at);
    auto* l = go->AddComponent<Light>();
    l->type = LightType::Point;
    l->color = colour;
    l->intensity = intensity;
    l->range = range;
    return go;
}

// Wax into `wax`, the flame into `flames` (drawn glowing, in one mesh per set).
void candle(MeshMerger& wax, MeshMerger& flames, const glm::vec3& at, float height) {
    wax.add(Primitives::cylinder(0.03f, 0.026f, height, 8), at + glm::vec3(0, height * 0.5f, 0), Palette::tone(kWax));
    flames.add(Primitives::sphere(0.02f, 6, 4), at + glm::vec3(0, height + 0.028f, 0), glm::vec4(1), glm::vec3(0), {1, 1.8f, 1});
}

void chain(MeshMerger& m, const glm::vec3& top, int links) {
    const glm::vec4 iron = Palette::tone(menuPalette().metalDark, 1.3f);
    for (int k = 0; k < links; ++k) {
        const glm::vec3 size = k % 2 ? glm::vec3(0.012f, 0.075f, 0.04f) : glm::vec3(0.04f, 0.075f, 0.012f);
        m.add(Primitives::box(size), top - glm::vec3(0, 0.06f * float(k), 0), iron);
    }
}

// ---- the armoury ----

// Flagstones over a dark bed so the joints read, in one alcove-sized patch.
void flagstones(MeshMerger& m, float width, float depth, float midZ, uint32_t seed) {
    const Palette& p = menuPalette();
    m.add(Primitives::box({width, 0.1f, depth}), {0, -0.06f, midZ}, Palette::tone(p.metalDark));
    ArenaBuilder::Scatter s(seed);
    const int cols = std::max(1, int(width / 0.8f)), rows = std::max(1, int(depth / 0.75f));
    const float w = width / float(cols), d = depth / float(rows);
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            const Color& tone = (c + r) % 2 ? p.floor : p.floorAlt;
            m.add(Primitives::box({w - 0.03f, 0.06f, d - 0.03f}),
                  {-width * 0.5f + w * (float(c) + 0.5f), -0.03f + s.range(-0.008f, 0.008f), midZ - depth * 0.5f + d * (float(r) + 0.5f)},
                  Palette::tone(tone, s.range(0.85f, 1.1f)));
        }
}

// A stone wall along X with coursing lines, its face towards -Z at z = 0.
void stoneWall(MeshMerger& m, float length, float height, const glm::vec3& at) {
    const Palette& p = menuPalette();
    m.add(Primitives::box({length, height, 0.4f}), at + glm::vec3(0, height * 0.5f, 0.2f), Palette::tone(p.wall));
    for (float y = 0.6f; y < height; y += 0.6f)
        m.add(Primitives::box({length, 0.03f, 0.02f}), at + glm::vec3(0, y, -0.005f), Palette::tone(p.wallTrim));
}

void pillar(MeshMerger& m, float x) {
    const Palette& p = menuPalette();
    const float depth = 1.6f, z = kBackZ - depth * 0.5f;
    m.add(Primitives::box({0.7f, kHallHeight, depth}), {x, kHallHeight * 0.5f, z}, Palette::tone(p.wall, 0.5f));
    m.add(Primitives::box({0.86f, 0.3f, depth + 0.16f}), {x, 0.15f, z}, Palette::tone(p.wallTrim));
    m.add(Primitives::box({0.86f, 0.22f, depth + 0.16f}), {x, kHallHeight - 0.5f, z}, Palette::tone(p.wallTrim));
}

// One alcove centred on x = 0 of its object: floor, ceiling, the two walls,
// the pillar on its right (and on its left for the first), the stand, props.
void alcove(GameObject& hall, int i, int count) {
    const Palette& p = menuPalette();
    GameObject* bay = MeshPieces::pivot(hall, "Alcove" + std::to_string(i + 1), {float(i) * kBay, 0, 0});
    MeshMerger m, flames;
    flagstones(m, kBay, kHallDepth, kHallMidZ, uint32_t(i + 7));
    m.add(Primitives::box({kBay, 0.3f, kHallDepth}), {0, kHallHeight + 0.15f, kHallMidZ}, Palette::tone(p.ceiling));
    m.add(Primitives::box({0.3f, 0.35f, kHallDepth}), {kBay * 0.5f, kHallHeight - 0.17f, kHallMidZ}, Palette::tone(p.woodDark));
    stoneWall(m, kBay, kHallHeight, {0, 0, kBackZ});
    m.add(Primitives::box({kBay, kHallHeight, 0.4f}), {0, kHallHeight * 0.5f, kFrontZ - 0.2f}, Palette::tone(p.wall, 0.8f));
    pillar(m, kBay * 0.5f);
    if (i == 0) pillar(m, -kBay * 0.5f);
    if (i == count - 1)  // the far end wall
        m.add(Primitives::box({0.4f, kHallHeight, kHallDepth}), {kBay * 0.5f + 0.2f, kHallHeight * 0.5f, kHallMidZ}, Palette::tone(p.wall));

    // The niche behind the gun and its banner, in the armoury's red.
    m.add(Primitives::box({1.9f, 2.9f, 0.04f}), {0, 1.75f, kBackZ - 0.02f}, Palette::tone(p.wallTrim, 1.4f));
    const Color banner = i % 2 ? p.fabric : Color{0.10f, 0.16f, 0.12f};
    m.add(Primitives::box({0.9f, 1.5f, 0.03f}), {0, 2.55f, kBackZ - 0.06f}, Palette::tone(banner));
    m.add(Primitives::box({0.8f, 0.08f, 0.035f}), {0, 1.84f, kBackZ - 0.065f}, Palette::tone(p.accent, 0.8f));
    m.add(Primitives::cylinder(0.02f, 0.02f, 1.1f, 6), {0, 3.32f, kBackZ - 0.09f}, Palette::tone(p.woodDark), {0, 0, 90});

    // The stand: a slim stone plinth with a velvet top, two candles behind the gun.
    m.add(Primitives::box({0.56f, 0.12f, 0.56f}), {0, 0.06f, 0}, Palette::tone(p.wallTrim));
    m.add(Primitives::box({0.36f, 0.78f, 0.36f}), {0, 0.51f, 0}, Palette::tone(p.wall, 0.85f));
    m.add(Primitives::box({0.5f, 0.09f, 0.5f}), {0, 0.945f, 0}, Palette::tone(p.wallTrim));
    m.add(Primitives::box({0.42f, 0.03f, 0.42f}), {0, 1.0f, 0}, Palette::tone(p.fabric, 0.6f));
    candle(m, flames, {-0.19f, 0.99f, 0.19f}, 0.14f);
    candle(m, flames, {0.18f, 0.99f, 0.17f}, 0.09f);
    // A shelf of candles either side of the banner.
    for (float side : {-1.f, 1.f}) {
        m.add(Primitives::box({0.5f, 0.05f, 0.22f}), {side * 1.05f, 1.45f, kBackZ - 0.11f}, Palette::tone(p.woodDark));
        candle(m, flames, {side * 1.05f - 0.12f, 1.475f, kBackZ - 0.12f}, 0.18f);
        candle(m, flames, {side * 1.05f + 0.1f, 1.475f, kBackZ - 0.1f}, 0.11f);
    }
    chain(m, {-1.15f, kHallHeight, 1.1f}, 34);
    chain(m, {1.0f, kHallHeight, 0.7f}, 22);
    // Crates stacked in alternate back corners.
    const float side = i % 2 ? 1.f : -1.f;
    m.add(ShipKit::crateMesh(), {side * 1.0f, 0, 1.05f}, glm::vec4(0.8f, 0.8f, 0.8f, 1), {0, 12, 0}, glm::vec3(0.7f));
    m.add(ShipKit::crateMesh(), {side * 1.05f, 0.7f, 1.1f}, glm::vec4(0.7f, 0.7f, 0.7f, 1), {0, -9, 0}, glm::vec3(0.5f));
    // Each alcove is one draw with its own bounds, so it is lit by its own
    // lights: left to the static batcher, a cell of alcoves would share eight.
    MeshPieces::mesh(*bay, "Mesh_Alcove", m.build("Alcove"), Materials::vertexColor());
    MeshPieces::mesh(*bay, "Mesh_Flames", flames.build("Flames"), Materials::lamp(p.lamp));
    // A warm light ahead of the gun, above the camera's view, and the
    // candles' glow behind it.
    pointLight(*bay, "Light", {-0.2f, 2.4f, -0.9f}, p.lamp, p.lampIntensity, p.lampRange);
    pointLight(*bay, "CandleGlow", {0, 1.45f, 0.45f}, p.lamp, 0.9f, 2.2f);
    // A close key from the camera's side, so even a black gun shows its shape.
    pointLight(*bay, "GunKey", {-0.35f, 1.95f, -0.75f}, {1.0f, 0.86f, 0.7f}, 1.3f, 2.4f);
}

AnimationClipPtr swayClip() {
    static const AnimationClipPtr clip =
        ClipBuilder("Sway", kSwaySeconds).loop().smooth().rotate("", 0, {0, kSwayFrom, 0}).rotate("", kSwaySeconds * 0.5f, {0, kSwayTo, 0}).closeLoop().build();
    return clip;
}

// The gun floats over its stand, centred on the turntable, barrel to the
// right, swaying slowly so it never shows its muzzle end-on.
GameObject* standGun(GameObject& hall, int i, glm::vec3& centre, float& length) {
    const Bounds b = GunLooks::mesh(i)->bounds;
    const glm::vec3 size = b.size();
    centre = {float(i) * kBay, kStandTop + 0.3f + size.y * 0.5f, 0};
    length = std::max(size.z, size.x);
    GameObject* table = MeshPieces::pivot(hall, "Turntable" + std::to_string(i + 1), centre, {0, kSwayFrom, 0});
    auto* sway = table->AddComponent<Animation>();
    sway->wrapMode = WrapMode::Loop;
    sway->clip = swayClip();
    sway->Play();  // created awake on an active stand, before it had the clip
    GameObject* gun = GunLooks::build(*table, i);
    gun->transform().localPosition(-b.center());
    gun->SetActive(false);
    return gun;
}

// Stands to the front left, a little above, far enough for the gun's sway to
// stay in view, then steps aside so the gun sits right of centre.
GameObject* camPoint(GameObject& root, int i, const glm::vec3& centre, float length) {
    const float distance = std::max(0.48f, 0.9f * length + 0.25f);
    GameObject* pt = MeshPieces::pivot(root, "CamPos" + std::to_string(i + 1), centre + distance * glm::normalize(glm::vec3(-0.22f, 0.08f, -1)));
    pt->transform().LookAt(centre);
    pt->transform().position(pt->transform().position() + pt->transform().rotation() * glm::vec3(-0.19f, -0.07f, 0) * distance);
    return pt;
}

// ---- the graveyard outside the gate ----

void facade(GameObject& yard, MeshMerger& m, MeshMerger& glow) {
    const Palette& p = menuPalette();
    const float x = kGateX - 0.3f, h = 7.f;
    const float left = -9.f, right = 7.f;  // along z
    const float g0 = kGateZ - kGateWidth * 0.5f, g1 = kGateZ + kGateWidth * 0.5f;
    const glm::vec4 stone = Palette::tone(p.wall, 1.5f), dark = Palette::tone(p.wallTrim);
    m.add(Primitives::box({0.6f, h, g0 - left}), {x, h * 0.5f, (left + g0) * 0.5f}, stone);
    m.add(Primitives::box({0.6f, h, right - g1}), {x, h * 0.5f, (g1 + right) * 0.5f}, stone);
    m.add(Primitives::box({0.6f, h - kGateHeight, kGateWidth}), {x, (h + kGateHeight) * 0.5f, kGateZ}, stone);
    for (float y = 0.7f; y < h; y += 0.7f) m.add(Primitives::box({0.02f, 0.03f, right - left}), {x - 0.31f, y, (left + right) * 0.5f}, dark);
    // The gate's frame and a keystone, buttresses and battlements.
    for (float z : {g0 - 0.2f, g1 + 0.2f}) m.add(Primitives::box({0.8f, kGateHeight + 0.3f, 0.4f}), {x - 0.1f, (kGateHeight + 0.3f) * 0.5f, z}, dark);
    m.add(Primitives::box({0.8f, 0.45f, kGateWidth + 0.8f}), {x - 0.1f, kGateHeight + 0.2f, kGateZ}, dark);
    m.add(Primitives::box({0.9f, 0.7f, 0.5f}), {x - 0.15f, kGateHeight + 0.35f, kGateZ}, Palette::tone(p.wall, 0.6f));
    for (float z : {left + 1.2f, -5.2f, 3.0f, right - 1.2f})
        m.add(Primitives::box({1.2f, h - 1.2f, 0.9f}), {x - 0.6f, (h - 1.2f) * 0.5f, z}, stone * glm::vec4(0.9f, 0.9f, 0.9f, 1));
    for (float z = left + 0.3f; z < right; z += 1.2f) m.add(Primitives::box({0.8f, 0.7f, 0.6f}), {x, h + 0.35f, z}, stone);
    // The portcullis, raised most of the way.
    const glm::vec4 iron = Palette::tone(p.metalDark, 1.2f);
    for (float z = g0 + 0.15f; z < g1; z += 0.25f) {
        m.add(Primitives::box({0.05f, 1.0f, 0.05f}), {x - 0.05f, kGateHeight - 0.5f, z}, iron);
        m.add(Primitives::cone(0.04f, 0.14f, 4), {x - 0.05f, kGateHeight - 1.07f, z}, iron, {180, 0, 0});
    }
    for (float y : {kGateHeight - 0.15f, kGateHeight - 0.8f}) m.add(Primitives::box({0.06f, 0.06f, kGateWidth}), {x - 0.08f, y, kGateZ}, iron);
    // Lanterns on brackets either side of the gate, the yard's warm light.
    for (float z : {g0 - 0.75f, g1 + 0.75f}) {
        m.add(Primitives::box({0.5f, 0.05f, 0.05f}), {x - 0.5f, 2.95f, z}, iron);
        m.add(Primitives::box({0.2f, 0.04f, 0.2f}), {x - 0.65f, 2.88f, z}, iron);
        m.add(Primitives::box({0.22f, 0.04f, 0.22f}), {x - 0.65f, 2.52f, z}, iron);
        glow.add(Primitives::box({0.15f, 0.32f, 0.15f}), {x - 0.65f, 2.7f, z});
        pointLight(yard, "GateLantern", {x - 0.9f, 2.7f, z}, p.lamp, 3.0f, 5.5f);
    }
    // Light spilling out of the gate onto the path.
    pointLight(yard, "GateGlow", {kGateX - 1.6f, 1.4f, kGateZ}, p.lamp, 2.2f, 5.0f);
}

void tombstone(MeshMerger& m, ArenaBuilder::Scatter& s, const glm::vec3& at) {
    const glm::vec4 stone = Palette::tone(kStone, s.range(0.65f, 1.0f));
    const glm::vec3 tilt{s.range(-9, 9), 90 + s.range(-20, 20), s.range(-7, 7)};
    const glm::mat4 base = MeshMerger::trs(at, tilt);
    auto piece = [&](const MeshPtr& mesh, const glm::vec3& offset, const glm::vec4& tint) {
        m.add(*mesh, base * MeshMerger::trs(offset), tint);
    };
    const float kind = s.next();
    if (kind < 0.5f) {
        const float h = s.range(0.7f, 1.1f);
        piece(Primitives::roundedBox({0.6f, h, 0.14f}, 0.12f, 2), {0, h * 0.5f - 0.05f, 0}, stone);
    } else if (kind < 0.8f) {
        piece(Primitives::box({0.12f, 1.15f, 0.1f}), {0, 0.52f, 0}, stone);
        piece(Primitives::box({0.55f, 0.12f, 0.1f}), {0, 0.8f, 0}, stone);
    } else {
        piece(Primitives::box({0.34f, 1.4f, 0.34f}), {0, 0.7f, 0}, stone);
        piece(Primitives::cone(0.25f, 0.35f, 4), {0, 1.57f, 0}, stone);
    }
    // A low mound of earth before it.
    m.add(Primitives::box({0.9f, 0.12f, 0.6f}), at + glm::vec3(-0.55f, 0.02f, 0), Palette::tone(kEarth, 0.8f), {0, s.range(-10, 10), 0});
}

void deadTree(MeshMerger& m, const glm::vec3& at) {
    const glm::vec4 bark = Palette::tone(kBark);
    m.add(Primitives::cylinder(0.32f, 0.16f, 3.6f, 8), at + glm::vec3(0, 1.75f, 0), bark, {0, 0, 6});
    struct Limb {
        glm::vec3 from, euler;
        float length, radius;
    };
    const Limb limbs[] = {
        {{0.1f, 3.3f, 0}, {0, 0, -50}, 2.2f, 0.11f},  {{0.0f, 2.7f, 0}, {20, 0, 55}, 1.9f, 0.1f},
        {{0.15f, 3.5f, 0}, {-35, 0, -15}, 1.6f, 0.08f}, {{0.05f, 2.2f, 0}, {-60, 0, 20}, 1.4f, 0.08f},
        {{1.2f, 4.6f, 0}, {0, 0, -20}, 1.2f, 0.05f},   {{-1.1f, 3.7f, 0.3f}, {10, 0, 75}, 1.0f, 0.05f},
    };
    for (const Limb& l : limbs) {
        const glm::mat4 t = MeshMerger::trs(at + l.from, l.euler) * MeshMerger::trs({0, l.length * 0.5f, 0});
        m.add(*Primitives::cylinder(l.radius, l.radius * 0.35f, l.length, 6), t, bark);
    }
}

void graveyard(GameObject& root) {
    GameObject* yard = MeshPieces::pivot(root, "Graveyard", glm::vec3(0));
    MeshMerger ground, stones, walls, glow;
    ground.add(Primitives::box({44, 0.1f, 44}), {kGateX - 22, -0.06f, kGateZ}, Palette::tone(kEarth));
    ArenaBuilder::Scatter s(5);
    for (float x = kGateX - 0.5f; x > -22; x -= 0.72f)  // the path to the gate
        ground.add(Primitives::box({0.62f, 0.05f, s.range(0.9f, 1.5f)}), {x, 0.0f, kGateZ + s.range(-0.2f, 0.2f)},
                   Palette::tone(kStone, s.range(0.6f, 0.85f)), {0, s.range(-8, 8), 0});
    setPiece(*yard, "Mesh_Ground", ground, glm::vec3(0));

    for (int row = 0; row < 4; ++row)
        for (float side : {-1.f, 1.f})
            for (int k = 0; k < 3; ++k) {
                const float x = -6.f - 2.6f * float(row) + s.range(-0.5f, 0.5f);
                const float z = kGateZ + side * (2.4f + 2.1f * float(k) + s.range(-0.4f, 0.4f));
                if (s.next() < 0.2f) continue;
                tombstone(stones, s, {x, 0, z});
            }
    deadTree(stones, {-10.5f, 0, kGateZ + 6.8f});
    setPiece(*yard, "Mesh_Graves", stones, glm::vec3(0));

    facade(*yard, walls, glow);
    setPiece(*yard, "Mesh_Facade", walls, glm::vec3(0));
    setPiece(*yard, "Mesh_LanternGlow", glow, glm::vec3(0), Materials::lamp(menuPalette().lamp));
    // A grave candle to one side, a warm spot on the cold ground.
    MeshMerger wax, flames;
    for (int k = 0; k < 3; ++k) candle(wax, flames, {-8.3f + 0.12f * float(k), 0, kGateZ - 4.1f + 0.1f * float(k % 2)}, 0.12f + 0.06f * float(k));
    setPiece(*yard, "Mesh_GraveCandles", wax, glm::vec3(0));
    setPiece(*yard, "Mesh_GraveFlames", flames, glm::vec3(0), Materials::lamp(menuPalette().lamp));
    pointLight(*yard, "GraveCandle", {-8.6f, 0.6f, kGateZ - 4.0f}, menuPalette().lamp, 1.6f, 4.5f);

    // The moon over the battlements: it glows through the fog.
    MeshPieces::mesh(*yard, "Moon", Primitives::sphere(3.2f, 16, 10, Primitives::Shading::Smooth),
                     Materials::lamp({0.86f, 0.90f, 1.0f}), {62, 44, kGateZ + 30});
    GameObject* moon = MeshPieces::pivot(*yard, "Moonlight", {0, 20, 0}, {37, 43, 0});
    auto* l = moon->AddComponent<Light>();
    l->type = LightType::Directional;
    l->color = menuPalette().moonlight;
    l->intensity = menuPalette().moonIntensity;

    // Two of the dead among the graves, still for now.
    struct Lurker {
        ZombieLooks::Kind kind;
        int set;
        glm::vec3 at;
        float yaw;
    };
    const Lurker lurkers[] = {
        {ZombieLooks::Kind::Walker, 0, {-11.f, 0, kGateZ - 4.8f}, -110},
        {ZombieLooks::Kind::Walker, 1, {-9.5f, 0, kGateZ + 4.2f}, -70},
    };
    for (const Lurker& z : lurkers) {
        GameObject* who = MeshPieces::pivot(*yard, std::string("Lurker_") + ZombieLooks::kindName(z.kind), z.at, {0, z.yaw, 0});
        ZombieLooks::build(*who, z.kind, z.set);
        ZombieLooks::displayPose(*who, z.kind);
        MeshMerger::bakeStatic(*who);
    }
}

// ---- the character stage ----

AnimatorControllerPtr standingController() {
    static const AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<AnimatorController>("ShowroomStand");
        c->addLayer("Base").addState("Idle", HumanoidClips::Aim());
        return c;
    }();
    return controller;
}

void classroomCorner(GameObject& envi) {
    const Palette& p = Palette::school();
    GameObject* set = MeshPieces::pivot(envi, "Classroom", glm::vec3(0));
    ArenaBuilder::floor(*set, {13, 10}, 1.0f, p.floor, p.floorAlt);
    MeshMerger m;
    m.add(SchoolKit::wallMesh(9.5f, 3.6f), {0.8f, 0, 3.1f});
    m.add(SchoolKit::windowWallMesh(7.f, 3.6f), {-3.95f, 0, -0.4f}, glm::vec4(1), {0, 90, 0});
    m.add(SchoolKit::blackboardMesh(), {-1.6f, 0, 2.98f}, glm::vec4(1), {0, 180, 0});
    m.add(SchoolKit::lockersMesh(), {2.3f, 0, 2.75f}, glm::vec4(1), {0, 180, 0});
    m.add(SchoolKit::lockersMesh(), {4.1f, 0, 2.6f}, glm::vec4(0.8f, 0.8f, 0.8f, 1), {0, 180, -7});
    m.add(SchoolKit::deskMesh(), {-2.6f, 0, 1.6f}, glm::vec4(1), {0, 80, 0});
    m.add(SchoolKit::deskMesh(), {-2.9f, 0.3f, -0.6f}, glm::vec4(1), {0, 20, 78});
    m.add(SchoolKit::chairMesh(), {1.6f, 0.2f, 1.8f}, glm::vec4(1), {85, 30, 0});
    m.add(SchoolKit::chairMesh(), {-1.9f, 0, 0.6f}, glm::vec4(1), {0, 140, 0});
    // Loose pages and a dark stain: nobody has cleaned up since.
    ArenaBuilder::Scatter s(11);
    for (int k = 0; k < 9; ++k)
        m.add(Primitives::box({0.21f, 0.004f, 0.29f}), {s.range(-3.2f, 2.8f), 0.006f, s.range(-1.6f, 2.6f)}, glm::vec4(0.8f, 0.8f, 0.76f, 1),
              {0, s.range(0, 180), 0});
    m.add(Primitives::cylinder(0.7f, 0.7f, 0.005f, 12), {1.2f, 0.004f, 2.2f}, Palette::tone(Palette::kBlood, 0.6f), glm::vec3(0), {1, 1, 0.6f});
    // The spotlit platform the characters stand on.
    m.add(Primitives::cylinder(0.85f, 0.9f, 0.08f, 24), {0, 0.04f, 0.5f}, Palette::tone(p.metalDark, 1.3f));
    m.add(Primitives::cylinder(0.92f, 0.92f, 0.03f, 24), {0, 0.015f, 0.5f}, Palette::tone(Palette::kHazardYellow, 0.6f));
    setPiece(*set, "Mesh_Classroom", m, glm::vec3(0));

    pointLight(envi, "KeyLight", {-0.8f, 2.7f, -0.7f}, {1.0f, 0.88f, 0.74f}, 3.2f, 4.3f);
    pointLight(envi, "RimLight", {1.3f, 2.0f, 1.0f}, Palette::kColdLamp, 2.2f, 2.3f);
    // A pool of light on the wall behind, so the figure stands out against it.
    pointLight(envi, "BackdropLight", {0.5f, 1.7f, 2.4f}, {0.85f, 0.8f, 0.9f}, 1.8f, 2.8f);
    pointLight(envi, "CornerLight", {-2.4f, 2.5f, 1.8f}, {1.0f, 0.7f, 0.45f}, 0.9f, 3.2f);
}

}  // namespace

GunShowroom buildGunShowroom(int gunCount) {
    if (gunCount < 1 || gunCount > GunLooks::count()) {
        Log::errorf("The showroom cannot show {} guns (there are {}); showing them all", gunCount, GunLooks::count());
        gunCount = GunLooks::count();
    }
    GunShowroom room;
    room.root = GameObject::Create("GunShowroom");
    GameObject* hall = MeshPieces::pivot(*room.root, "Armoury", glm::vec3(0));
    {
        // The entry between the gate and the first alcove.
        const Palette& p = menuPalette();
        const float w = kBay * 0.5f - kGateX, mid = (kGateX - kBay * 0.5f) * 0.5f;
        MeshMerger m;
        flagstones(m, w, kHallDepth, kHallMidZ, 3);
        m.add(Primitives::box({w, 0.3f, kHallDepth}), {0, kHallHeight + 0.15f, kHallMidZ}, Palette::tone(p.ceiling));
        stoneWall(m, w, kHallHeight, {0, 0, kBackZ});
        m.add(Primitives::box({w, kHallHeight, 0.4f}), {0, kHallHeight * 0.5f, kFrontZ - 0.2f}, Palette::tone(p.wall, 0.8f));
        setPiece(*hall, "Mesh_Entry", m, {mid, 0, 0});
    }
    for (int i = 0; i < gunCount; ++i) {
        alcove(*hall, i, gunCount);
        glm::vec3 centre;
        float length = 0;
        room.guns.push_back(standGun(*hall, i, centre, length));
        room.camPoints.push_back(camPoint(*room.root, i, centre, length));
    }
    graveyard(*room.root);

    // Out in the graveyard, looking up the path at the lit gate.
    room.menuView = MeshPieces::pivot(*room.root, "MenuViewPoint", {kGateX - 16.5f, 1.5f, kGateZ});
    room.menuView->transform().LookAt({kGateX, 3.2f, kGateZ});

    room.camera = MeshPieces::pivot(*room.root, "_gUpgradeCam", glm::vec3(0));
    room.camera->tag = "MainCamera";
    room.camera->transform().localPosition(room.menuView->transform().localPosition());
    room.camera->transform().localRotation(room.menuView->transform().localRotation());
    auto* cam = room.camera->AddComponent<Camera>();
    cam->fieldOfView = 60;
    cam->nearClipPlane = 0.05f;
    cam->farClipPlane = 120;
    cam->depth = 0;
    cam->clearFlags = CameraClearFlags::Skybox;
    cam->backgroundColor = {0.02f, 0.025f, 0.05f, 1};
    return room;
}

CharacterStage buildCharacterStage() {
    CharacterStage stage;
    stage.envi = GameObject::Create("_gOfcEnvi");
    stage.envi->transform().position(CharacterStage::kStageOrigin);
    classroomCorner(*stage.envi);

    // Turned so +z runs to the right of the view: the slide comes in from offstage.
    GameObject* spot = MeshPieces::pivot(*stage.envi, "CharacterSpot", {0, 0.08f, 0.5f}, {0, 90, 0});
    for (int i = 0; i < CharacterLooks::count(); ++i) {
        GameObject* who = MeshPieces::pivot(*spot, "Character" + std::to_string(i + 1), glm::vec3(0), {0, 132, 0});
        who->SetActive(false);
        CharacterLooks::buildPlayer(*who, i, {CharacterLooks::gun(i)});
        who->AddComponent<Animator>()->controller = standingController();
        stage.characters.push_back(who);
    }

    stage.camera = MeshPieces::pivot(*stage.envi, "StageCamera", {-0.55f, 1.0f, -3.4f}, {2, 0, 0});
    auto* cam = stage.camera->AddComponent<Camera>();
    cam->fieldOfView = 40;
    cam->farClipPlane = 30;
    cam->depth = 1;  // over the showroom camera, which keeps drawing beneath
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0.02f, 0.02f, 0.03f, 1};
    stage.envi->SetActive(false);
    return stage;
}

void applyMenuLook() { ArenaBuilder::applyFog(menuPalette()); }

}  // namespace gw::content
