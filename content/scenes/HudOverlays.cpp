/*
 * Builds the zoom overlay for guns without a scope and the two halves of the minimap. A camera
 * above each followed object looks down and draws only the marker layer into a shared texture,
 * which the panel shows beneath a fixed arrow. The floor builder supplies the ground for that
 * picture: it walks the arena, flattens floors and walls into one mesh and puts it on the same
 * layer. The arena therefore has to be complete before its map floor is built.
 */
#include "content/scenes/HudOverlays.h"

#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "content/ContentCache.h"
#include "content/kit/IconCanvas.h"
#include "content/kit/Icons.h"
#include "content/kit/MeshMerger.h"
#include "content/kit/Primitives.h"
#include "content/scenes/UiPieces.h"
#include "content/templates/ZombieTemplates.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"

namespace gw::content {
namespace {

// Zombie markers are held within 10 m of the player; the view spans a little more.
constexpr float kMapHeight = 30.f;
// Half the ground width in view: 22 m over 256 pixels is about 11.6 pixels per metre.
constexpr float kMapHalfSpan = 11.f;
constexpr int kMapPixels = 256;
// Upper left, under the health bar and the magazine counter.
constexpr float kPanelSize = 200.f;
constexpr glm::vec2 kPanelCorner{24, -124};

Image* picture(GameObject& parent, const std::string& name, const SpritePtr& sprite, glm::vec2 size, Color color,
               Image::Type type = Image::Type::Simple) {
    RectTransform* rt = RectTransform::Create(name, &parent);
    rt->sizeDelta = size;
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = sprite;
    img->type = type;
    img->color = color;
    img->raycastTarget = false;  // overlays never swallow a touch meant for the controls
    return img;
}

SpritePtr arrowSprite() {
    return ContentCache::get<Sprite>("Minimap arrow", [] {
        IconCanvas c(64, 64);
        c.outlined(IconCanvas::polygon({{32, 58}, {54, 8}, {32, 20}, {10, 8}}), Color(0.3f, 0.85f, 1.0f), Color(0.05f, 0.05f, 0.08f), 4);
        return Sprite::create("Minimap arrow", c.toTexture("Minimap arrow"));
    });
}

// As a child of the followed object the camera moves and turns with it, so the map rotates and the
// arrow in the panel can stay still.
void addMapCamera(GameObject& follow, const TexturePtr& target) {
    GameObject* go = GameObject::Create("MinimapCamera", &follow);
    go->transform().localPosition({0, kMapHeight, 0});
    // Looking straight down with the character's forward at the top of the picture.
    go->transform().localEulerAngles({90, 0, 0});
    auto* cam = go->AddComponent<Camera>();
    cam->targetTexture = target;
    cam->cullingMask = 1u << kMapMarkerLayer;
    // Fits 11 m to either side of the centre at a distance of 30 m: 2 * atan(11 / 30) is about
    // 40.3 degrees.
    cam->fieldOfView = glm::degrees(2 * std::atan(kMapHalfSpan / kMapHeight));
    cam->nearClipPlane = 1;
    cam->farClipPlane = kMapHeight + 10;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.02f, 0.03f, 0.04f, 1);
    cam->depth = -1;  // before the screen, so the picture is this frame's
}

MaterialPtr mapMaterial() {
    return ContentCache::get<Material>("Minimap", [] {
        // Unlit and free of fog, so the flat vertex colours look the same from 30 m up.
        auto mat = Material::create("Minimap", Color::white());
        mat->unlit = true;
        mat->fog = false;
        return mat;
    });
}

// The box around a renderer's mesh in the arena's own space.
Bounds footprint(const GameObject& go, const MeshRenderer& mr, const glm::mat4& toArena) {
    // Refreshes the bounds stored in the mesh itself, which other renderers may share.
    mr.mesh->recalculateBounds();
    const Bounds& b = mr.mesh->bounds;
    const glm::mat4 m = toArena * go.transform().localToWorldMatrix();
    Bounds out;
    // The three bits of `i` choose max or min per axis: 5 takes max x, min y and max z. All eight
    // corners are needed because a rotation can make any of them the outermost. The first one
    // seeds the box.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
        const glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1));
        if (i == 0) out = {p, p};
        else out.encapsulate(p);
    }
    return out;
}

}  // namespace

GameObject* buildAssaultZoomOverlay(GameObject& canvas) {
    GameObject* overlay = UiPieces::fill(canvas, "Assaultgunzoom");
    overlay->transform().SetAsFirstSibling();
    // The housing is 14 larger each way, 7 per side, which equals its rim width, so the rim starts
    // where the glass ends.
    const glm::vec2 window{420, 300};
    picture(*overlay, "Glass", SpriteFactory::roundedRect(64, 64, 18, Color::white()), window, Color(0.55f, 0.9f, 1.0f, 0.07f),
            Image::Type::Sliced);
    picture(*overlay, "Housing", SpriteFactory::roundedRect(64, 64, 18, Color::clear(), 7, Color::white()), window + 14.f,
            Color(0.08f, 0.08f, 0.09f, 0.9f), Image::Type::Sliced);
    picture(*overlay, "Reticle", Icons::icon(Icons::Kind::RedDot), {150, 150}, Color::white());
    overlay->SetActive(false);
    return overlay;
}

// Null entries are skipped. All cameras share one texture, so if several drew in a frame each
// would overwrite the last one's picture.
GameObject* buildMinimap(GameObject& canvas, const std::vector<GameObject*>& follows) {
    const TexturePtr target = Texture::createRenderTarget("Minimap", kMapPixels, kMapPixels);
    for (GameObject* f : follows)
        if (f) addMapCamera(*f, target);

    RectTransform* panel = RectTransform::Create("Minimap", &canvas);
    panel->anchorMin = panel->anchorMax = panel->pivot = {0, 1};
    panel->sizeDelta = {kPanelSize, kPanelSize};
    panel->anchoredPosition(kPanelCorner);
    GameObject* root = panel->gameObject();
    auto* frame = root->AddComponent<Image>();
    frame->sprite = SpriteFactory::roundedRect(64, 64, 12, Color(0.06f, 0.06f, 0.08f, 0.85f), 3, Color(0.7f, 0.7f, 0.75f, 0.8f));
    frame->type = Image::Type::Sliced;
    frame->raycastTarget = false;

    RectTransform* view = RectTransform::Create("MinimapView", root);
    view->sizeDelta = glm::vec2(kPanelSize - 12);
    auto* image = view->gameObject()->AddComponent<RawImage>();
    image->texture = target;
    image->raycastTarget = false;

    picture(*root, "PlayerArrow", arrowSprite(), {26, 26}, Color::white());
    return root;
}

GameObject* buildMinimap(GameObject& canvas, GameObject& follow) { return buildMinimap(canvas, std::vector<GameObject*>{&follow}); }

GameObject* buildMinimapFloor(GameObject& arena) {
    const glm::mat4 toArena = glm::inverse(arena.transform().localToWorldMatrix());
    MeshMerger m;
    const MeshPtr tile = Primitives::plane({1, 1});
    const MeshPtr block = Primitives::box({1, 1, 1});
    std::function<void(const GameObject&)> visit = [&](const GameObject& go) {
        const auto* mr = go.GetComponent<MeshRenderer>();
        if (mr && mr->mesh && !mr->mesh->vertices.empty()) {
            if (go.name == "Floor") {
                const Bounds b = footprint(go, *mr, toArena);
                const glm::vec3 size = b.size(), c = b.center();
                // Floor, grid and walls lie at -0.2, -0.18 and -0.15, so each covers the one
                // before without flickering.
                m.add(tile, {c.x, -0.2f, c.z}, glm::vec4(0.16f, 0.18f, 0.2f, 1), {}, {size.x, 1, size.z});
                // Grid lines every 4 m: the only thing that shows the map moving on open floor.
                for (float x = b.min.x + 4; x < b.max.x; x += 4)
                    m.add(tile, {x, -0.18f, c.z}, glm::vec4(0.24f, 0.27f, 0.3f, 1), {}, {0.12f, 1, size.z});
                // The far edge gets no line: a floor from -10 to 10 has them at -6, -2, 2 and 6.
                for (float z = b.min.z + 4; z < b.max.z; z += 4)
                    m.add(tile, {c.x, -0.18f, z}, glm::vec4(0.24f, 0.27f, 0.3f, 1), {}, {size.x, 1, 0.12f});
            } else if (go.tag == "Wall") {
                // The box follows the arena's axes, so a thin 4 m wall turned by 45 degrees shows
                // as a block of about 2.8 by 2.8 m.
                const Bounds b = footprint(go, *mr, toArena);
                const glm::vec3 size = b.size(), c = b.center();
                m.add(block, {c.x, -0.15f, c.z}, glm::vec4(0.62f, 0.64f, 0.68f, 1), {}, {size.x, 0.02f, size.z});
            }
        }
        for (const auto& child : go.children()) visit(*child);
    };
    // The walk ends before the new child is added, so the map mesh is not visited itself. Without
    // floors or walls the returned object has no renderer.
    visit(arena);
    GameObject* go = GameObject::Create("MinimapFloor", &arena);
    go->layer = kMapMarkerLayer;
    if (!m.empty()) go->AddComponent<MeshRenderer>(m.build("MinimapFloor"), mapMaterial());
    return go;
}

}  // namespace gw::content
