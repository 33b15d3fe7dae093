#include "content/kit/ArenaBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/kit/Materials.h"
#include "content/kit/MeshMerger.h"
#include "content/kit/MeshPieces.h"
#include "content/kit/Primitives.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace gw::content {

ArenaLayout ArenaBuilder::validated(const ArenaLayout& in) {
    ArenaLayout s = in;
    auto atLeast = [](auto& value, auto least, const char* what) {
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
    const MeshPtr piece = Primitives::plane(step);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            const glm::vec3 at(-size.x * 0.5f + step.x * (float(i) + 0.5f), 0, -size.y * 0.5f + step.y * (float(j) + 0.5f));
            m.add(piece, at, ((i + j) % 2 ? a : b).vec());
        }
    // A thin slab under the tiles so the floor has a body for colliders.
    m.add(Primitives::box({size.x, 0.2f, size.y}), {0, -0.1005f, 0}, b.vec());
    return MeshPieces::mesh(parent, "Floor", m.build("Floor"), Materials::floorTiles());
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

float ArenaBuilder::Scatter::next() {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 24);
}

}  // namespace gw::content
