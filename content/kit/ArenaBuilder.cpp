/*
 * Builds the common parts of an arena as children of an object the caller passes in, with
 * MeshPieces making the objects and MeshMerger joining the floor's geometry. A layout is meant to
 * pass through validated first and then basics, which lays the floor and, if asked, moonlight and
 * fog; walls, props and lamps are added one call at a time. markStatic belongs at the end, because
 * it judges objects by the components they carry at that moment. The builder keeps no state of its
 * own, but applyFog writes the global RenderSettings.
 */
#include "content/kit/ArenaBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/kit/Materials.h"
#include "content/kit/MeshMerger.h"
#include "content/kit/MeshPieces.h"
#include "content/kit/Primitives.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderOptions.h"
#include "engine/render/RenderSettings.h"

namespace gw::content {
namespace {
// The largest floor quad: its diagonal stays under the renderer's cut-off for lighting per vertex.
constexpr float kLitPiece = RenderOptions::kVertexLitEdge / 2;
}  // namespace

// Works on a copy and raises each low field separately, so a width of 3 becomes 6 while a depth of
// 24 stays. basics does not call this, so callers must hand on the returned layout instead of
// their own.
ArenaLayout ArenaBuilder::validated(const ArenaLayout& in) {
    ArenaLayout s = in;
    auto atLeast = [](auto& value, auto least, const char* what) {
        // The negated >= also catches NaN, which fails the comparison; a plain < would let it
        // through.
        if (!(value >= least)) {
            Log::errorf("arena {} {} is too small; using {}", what, value, least);
            value = least;
        }
    };
    atLeast(s.size.x, 6.f, "width");
    atLeast(s.size.y, 6.f, "depth");
    atLeast(s.wallHeight, 2.f, "wall height");
    atLeast(s.props, 0, "prop count");
    atLeast(s.lamps, 0, "lamp count");
    return s;
}

GameObject* ArenaBuilder::root(GameObject& parent, const std::string& name) { return MeshPieces::pivot(parent, name, {}); }

GameObject* ArenaBuilder::floor(GameObject& parent, const glm::vec2& size, float tile, const Color& a, const Color& b) {
    MeshMerger m;
    const int nx = std::max(1, int(std::round(size.x / tile))), nz = std::max(1, int(std::round(size.y / tile)));
    const glm::vec2 step(size.x / float(nx), size.y / float(nz));
    // Large tiles are laid as smaller quads, so the floor is fine enough to be lit per vertex.
    const int cut = std::max(1, int(std::ceil(std::max(step.x, step.y) / kLitPiece)));
    const glm::vec2 piece = step / float(cut);
    std::vector<Mesh> quads;  // each with its part of the tile's texture
    for (int v = 0; v < cut; ++v)
        for (int u = 0; u < cut; ++u) {
            Mesh q = *Primitives::plane(piece);
            // With cut at 2, the piece at u = 1 has a 0..1 range squeezed into 0.5..1, so the
            // pieces of a tile share one copy of the texture.
            for (Vertex& vert : q.vertices) vert.uv = (vert.uv + glm::vec2(float(u), float(v))) / float(cut);
            quads.push_back(std::move(q));
        }
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j)
            for (int v = 0; v < cut; ++v)
                for (int u = 0; u < cut; ++u) {
                    const glm::vec3 at(-size.x * 0.5f + step.x * float(i) + piece.x * (float(u) + 0.5f), 0,
                                       -size.y * 0.5f + step.y * float(j) + piece.y * (float(v) + 0.5f));
                    // The index follows the order in which the quads were stored, v outside and u
                    // inside. The tone depends on the tile's i and j alone, so a tile cut into
                    // pieces keeps one colour.
                    m.add(quads[size_t(v * cut + u)], glm::translate(glm::mat4(1), at), ((i + j) % 2 ? a : b).vec());
                }
    GameObject* go = MeshPieces::mesh(parent, "Floor", m.build("Floor"), Materials::floorTiles());
    // A thin slab under the tiles for physics; nothing ever sees it, so it is not drawn.
    auto* slab = go->AddComponent<BoxCollider>();
    // Centred 0.1 below ground and 0.2 high, so its top face is at y = 0, level with the tiles.
    slab->center = {0, -0.1f, 0};
    slab->size = {size.x, 0.2f, size.y};
    return go;
}

GameObject* ArenaBuilder::wall(GameObject& parent, const std::string& name, const MeshPtr& mesh, const glm::vec3& position,
                               float yawDegrees) {
    GameObject* go = MeshPieces::mesh(parent, name, mesh, Materials::vertexColor(), position, {0, yawDegrees, 0});
    go->tag = "Wall";
    return go;
}

GameObject* ArenaBuilder::prop(GameObject& parent, const std::string& name, const MeshPtr& mesh, const glm::vec3& position,
                               float yawDegrees) {
    GameObject* go = MeshPieces::mesh(parent, name, mesh, Materials::vertexColor(), position, {0, yawDegrees, 0});
    go->tag = "Obstacle";
    return go;
}

GameObject* ArenaBuilder::lamp(GameObject& parent, const std::string& name, const MeshPtr& fixture, const glm::vec3& position,
                               const glm::vec3& bulb, const Palette& palette, bool cold) {
    const Color colour = cold ? Palette::kColdLamp : palette.lamp;
    GameObject* go = MeshPieces::pivot(parent, name, position);
    if (fixture) MeshPieces::mesh(*go, "Mesh_Fixture", fixture, Materials::vertexColor());
    // The light goes on the bulb object itself, so it shines from the bulb's offset and not from
    // the foot of the lamp.
    GameObject* light = MeshPieces::mesh(*go, "Bulb", Primitives::sphere(0.09f, 8, 5), Materials::lamp(colour), bulb);
    auto* l = light->AddComponent<Light>();
    l->type = LightType::Point;
    l->color = colour;
    l->intensity = palette.lampIntensity;
    l->range = palette.lampRange;
    return go;
}

GameObject* ArenaBuilder::moonlight(GameObject& parent, const Palette& palette) {
    GameObject* go = MeshPieces::pivot(parent, "Moonlight", {0, 10, 0}, {38, -35, 0});
    auto* l = go->AddComponent<Light>();
    l->type = LightType::Directional;
    l->color = palette.moonlight;
    l->intensity = palette.moonIntensity;
    return go;
}

// These settings are shared by the whole scene, so the last arena to call this decides them.
// Ambient light is set here too, which means a layout with fog off leaves the ambient as it was.
void ArenaBuilder::applyFog(const Palette& palette) {
    RenderSettings::fog = true;
    RenderSettings::fogColor = palette.fog;
    RenderSettings::fogStartDistance = palette.fogStart;
    RenderSettings::fogEndDistance = palette.fogEnd;
    RenderSettings::ambientLight = palette.ambient;
}

void ArenaBuilder::playerStart(GameObject& arena, const glm::vec3& position) {
    MeshPieces::pivot(arena, "PlayerStart", position);
    MeshPieces::pivot(arena, "Respawn", position);
}

void ArenaBuilder::basics(GameObject& arena, const ArenaLayout& layout, const Palette& palette, float tile) {
    floor(arena, layout.size, tile, palette.floor, palette.floorAlt);
    if (layout.moonlight) moonlight(arena, palette);
    if (layout.fog) applyFog(palette);
}

// The check comes before any marking, so a foreign component leaves its object and the whole
// branch below untouched, while sibling branches carry on. Call it once all components are
// attached; a script added later would sit on an object already marked static.
void ArenaBuilder::markStatic(GameObject& root) {
    for (const auto& c : root.components()) {
        Component* k = c.get();
        if (!dynamic_cast<Transform*>(k) && !dynamic_cast<MeshRenderer*>(k) && !dynamic_cast<Collider*>(k) && !dynamic_cast<Light*>(k)) return;
    }
    if (auto* mr = root.GetComponent<MeshRenderer>()) mr->isStatic = true;
    for (const auto& child : root.children()) markStatic(*child);
}

// Advances the state with unsigned arithmetic that wraps at 32 bits, then uses the upper 24 bits,
// which a float holds exactly. A state of 0x80000000 gives 8388608 / 16777216 = 0.5, and the
// result stays below 1. An extra draw shifts every later value for that seed.
float ArenaBuilder::Scatter::next() {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 24);
}

}  // namespace gw::content
