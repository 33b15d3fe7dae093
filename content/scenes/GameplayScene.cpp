#include "content/scenes/GameplayScene.h"

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "content/LevelTable.h"
#include "content/anim/PlayerControllers.h"
#include "content/SoundsAsset.h"
#include "content/kit/ArenaBuilder.h"
#include "content/kit/CharacterLooks.h"
#include "content/kit/ExplosiveLooks.h"
#include "content/kit/Materials.h"
#include "content/kit/MeshMerger.h"
#include "content/kit/Primitives.h"
#include "content/kit/SchoolKit.h"
#include "content/kit/ShipKit.h"
#include "content/kit/StationKit.h"
#include "content/scenes/GameplayPages.h"
#include "content/scenes/HudControls.h"
#include "content/scenes/HudOverlays.h"
#include "content/scenes/LevelDressing.h"
#include "content/scenes/UiPieces.h"
#include "content/sound/SoundLibrary.h"
#include "content/templates/WeaponTemplates.h"
#include "content/templates/ZombieTemplates.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/ads/FirebaseAnalytics_RV.h"
#include "game/ads/FirebaseController.h"
#include "game/core/CreateZombie.h"
#include "game/core/GameManager.h"
#include "game/core/LevelInfo.h"
#include "game/core/StaticVariables.h"
#include "game/core/TimerScript.h"
#include "game/hud/DesktopShortcuts.h"
#include "game/hud/UIcontrol.h"
#include "game/player/Camfollow.h"
#include "game/player/PlayerSounds.h"
#include "game/player/Playercontrol.h"
#include "game/player/Playermovement.h"
#include "game/player/Virtualjoystick.h"
#include "game/zombies/Canvashandler.h"
#include "game/zombies/LightEffect.h"
#include "game/zombies/QAParking_Door.h"
#include "game/zombies/Respawner.h"
#include "game/zombies/Rotate.h"
#include "game/zombies/BarrelManager.h"
#include "game/zombies/CollisionHandler.h"
#include "game/zombies/LandMineManager.h"
#include "game/zombies/Text_Effect.h"

namespace gw::content {
namespace {

// Spawn areas and other helpers live on the layer the shot ray and the
// camera probes leave out.
constexpr int kHelperLayer = 8;
// What the player's own character draws; the zoomed camera leaves it out.
constexpr int kPlayerLayer = 10;
// Levels are laid out on a 40 m square; the arena is a little larger.
constexpr float kArenaSize = 44.f;
constexpr int kSmokeSlots = 3;

const Palette& paletteOf(Environment env) {
    switch (env) {
        case Environment::School: return SchoolKit::palette();
        case Environment::Ship: return ShipKit::palette();
        case Environment::Station: return StationKit::palette();
    }
    return SchoolKit::palette();
}

GameObject* buildArena(GameObject& parent, Environment env) {
    ArenaLayout layout;
    layout.size = {kArenaSize, kArenaSize};
    layout.props = 18;
    layout.lamps = 6;
    switch (env) {
        case Environment::School: return SchoolKit::buildArena(parent, layout);
        case Environment::Ship: return ShipKit::buildArena(parent, layout);
        case Environment::Station: return StationKit::buildArena(parent, layout);
    }
    return nullptr;
}

// Every other lamp flickers, so the dark feels alive without strobing everywhere.
void addFlicker(GameObject& arena) {
    int bulbs = 0;
    std::function<void(GameObject&)> visit = [&](GameObject& go) {
        if (go.name == "Bulb" && go.GetComponent<Light>())
            if (bulbs++ % 2 == 0) go.AddComponent<LightEffect>();
        for (const auto& child : go.children()) visit(*child);
    };
    visit(arena);
}

// The kit draws; physics and navigation need solid shapes. Walls, the floor
// and props get boxes around their meshes so the navigation mesh bakes
// around them and shots stop at them.
void addColliders(GameObject& go) {
    const bool solid = go.tag == "Wall" || go.tag.find("Obstacle") != std::string::npos || go.name == "Floor";
    if (solid && !go.GetComponent<Collider>())
        if (const auto* mr = go.GetComponent<MeshRenderer>(); mr && mr->mesh && !mr->mesh->vertices.empty()) {
            mr->mesh->recalculateBounds();
            auto* box = go.AddComponent<BoxCollider>();
            box->center = mr->mesh->bounds.center();
            box->size = glm::max(mr->mesh->bounds.size(), glm::vec3(0.05f));
        }
    for (const auto& child : go.children()) addColliders(*child);
}

// Planks nailed across a gap: what the batterers hammer at instead of the player.
void buildBarricade(GameObject& parent) {
    GameObject* go = GameObject::Create("Barricade", &parent);
    go->tag = "Wall";
    go->transform().position({0, 0, 19.2f});
    MeshMerger planks;
    for (int i = 0; i < 4; ++i)
        planks.add(*Primitives::box({3.2f, 0.28f, 0.08f}), glm::translate(glm::mat4(1), {0, 0.4f + 0.45f * float(i), 0}) *
                                                               glm::rotate(glm::mat4(1), glm::radians(i % 2 ? 6.f : -5.f), {0, 0, 1}));
    for (float x : {-1.4f, 1.4f}) planks.add(*Primitives::box({0.16f, 2.2f, 0.16f}), glm::translate(glm::mat4(1), {x, 1.1f, 0.1f}));
    go->AddComponent<MeshRenderer>(planks.build("Barricade"), Materials::wood());
}

// Mines and barrels lie about each arena; a shot, a step or a blast sets them off.
void buildExplosives(GameObject& arena) {
    const glm::vec3 mines[] = {{-6, 0, 4}, {7, 0, 8}, {-2, 0, 12}};
    const glm::vec3 barrels[] = {{-12, 0, 6}, {12, 0, 2}, {4, 0, 15}};
    for (const auto& at : mines) {
        GameObject* m = ExplosiveLooks::landMine(arena);
        m->transform().position(at);
        m->AddComponent<SphereCollider>()->radius = 0.35f;
        auto* body = m->AddComponent<Rigidbody>();
        body->mass = 4;
        m->AddComponent<LandMineManager>()->LandMineExpParticle = Template("GrenadeBlast");
    }
    for (const auto& at : barrels) {
        GameObject* b = ExplosiveLooks::barrel(arena);
        b->transform().position(at);
        auto* capsule = b->AddComponent<CapsuleCollider>();
        capsule->radius = 0.35f;
        capsule->height = 1.0f;
        capsule->center = {0, 0.5f, 0};
        auto* body = b->AddComponent<Rigidbody>();
        body->isKinematic = true;
        // A drum's weight, with a blast to match: thrown about 1.5 m up and a
        // little back, it stays well under the wall tops.
        body->mass = 15;
        auto* blast = b->AddComponent<BarrelManager>();
        blast->BarrelExpParticle = Template("GrenadeBlast");
        blast->BarrelExp_Effect = 3500;
    }
}

// A storeroom door on the east wall that slides open while the player stands
// before it.
void buildDoor(GameObject& arena) {
    constexpr float kWallX = kArenaSize / 2 - 0.15f;
    GameObject* door = GameObject::Create("StoreroomDoor", &arena);
    door->transform().position({kWallX, 0, -9});
    door->transform().eulerAngles({0, -90, 0});  // +Z into the arena; the storeroom is behind
    MeshMerger frame;
    for (float x : {-0.85f, 0.85f}) frame.add(*Primitives::box({0.14f, 2.5f, 0.2f}), glm::translate(glm::mat4(1), {x, 1.25f, 0}));
    frame.add(*Primitives::box({1.84f, 0.14f, 0.2f}), glm::translate(glm::mat4(1), {0, 2.5f, 0}));
    door->AddComponent<MeshRenderer>(frame.build("DoorFrame"), Materials::darkMetal());
    GameObject* dark = GameObject::Create("Storeroom", door);  // what shows through the open door
    dark->transform().localPosition({0, 1.2f, -0.1f});
    dark->AddComponent<MeshRenderer>(Primitives::box({1.56f, 2.4f, 0.05f}), Materials::solid("Storeroom", Color(0.01f, 0.01f, 0.012f, 1)));
    GameObject* leaf = GameObject::Create("Leaf", door);
    leaf->transform().localPosition({0, 1.18f, 0.02f});
    leaf->AddComponent<MeshRenderer>(Primitives::box({1.56f, 2.36f, 0.08f}), Materials::metal());
    // A caged bulb over the frame, so the door reads in the gloom.
    GameObject* bulb = GameObject::Create("DoorLamp", door);
    bulb->transform().localPosition({0, 2.75f, 0.25f});
    bulb->AddComponent<MeshRenderer>(Primitives::box({0.34f, 0.12f, 0.12f}), Materials::glow(Color(1, 0.35f, 0.2f, 1)));
    auto* glow = bulb->AddComponent<Light>();
    glow->color = Color(1, 0.45f, 0.3f, 1);
    glow->intensity = 1.6f;
    glow->range = 5;
    auto* slide = door->AddComponent<Animation>();
    slide->playAutomatically = false;
    slide->clip = ClipBuilder("Open", 1.2f).move("Leaf", 0, {0, 1.18f, 0.02f}).move("Leaf", 1.2f, {1.5f, 1.18f, 0.02f}).build();
    auto* area = door->AddComponent<BoxCollider>();
    area->isTrigger = true;
    area->center = {0, 1.2f, 1.6f};
    area->size = {3, 2.4f, 3};
    door->layer = kHelperLayer;
    door->AddComponent<QAParking_Door>();
}

// A slow ceiling fan over the middle of the room.
void buildFan(GameObject& arena) {
    GameObject* fan = GameObject::Create("CeilingFan", &arena);
    fan->transform().position({5, 3.3f, -3});
    MeshMerger blades;
    blades.add(*Primitives::cylinder(0.12f, 0.12f, 0.18f, 12), glm::mat4(1));
    for (int i = 0; i < 4; ++i)
        blades.add(*Primitives::box({1.3f, 0.03f, 0.22f}),
                   glm::rotate(glm::mat4(1), glm::radians(90.f * float(i)), {0, 1, 0}) * glm::translate(glm::mat4(1), {0.72f, -0.05f, 0}));
    fan->AddComponent<MeshRenderer>(blades.build("CeilingFan"), Materials::darkMetal());
    fan->AddComponent<Rotate>();
}

// Whoever falls out of the world lands back at the arena's respawn point.
void buildFallCatcher(GameObject& arena) {
    GameObject* pit = GameObject::Create("FallCatcher", &arena);
    pit->layer = kHelperLayer;
    pit->transform().position({0, -8, 0});
    auto* box = pit->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {kArenaSize * 3, 2, kArenaSize * 3};
    pit->AddComponent<Respawner>();
}

GameObject* smokeSlot(GameObject& parent, int index) {
    GameObject* go = GameObject::Create("Smoke" + std::to_string(index), &parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->duration = 1.5f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 24}};
    ps->shape = ParticleShape::Sphere;
    ps->shapeRadius = 0.4f;
    ps->startLifetimeMin = 1.2f, ps->startLifetimeMax = 2.0f;
    ps->startSpeedMin = 0.3f, ps->startSpeedMax = 0.9f;
    ps->startSizeMin = 0.6f, ps->startSizeMax = 1.2f;
    ps->startColor = Color(0.45f, 0.47f, 0.45f, 0.7f);
    ps->endColor = Color(0.3f, 0.32f, 0.3f, 0);
    ps->endSizeMultiplier = 2.2f;
    ps->gravityModifier = -0.05f;
    auto mat = Material::create("Smoke", Color::white());
    mat->blend = BlendMode::Alpha;
    mat->unlit = true;
    ps->material = mat;
    go->SetActive(false);
    return go;
}

LevelInfo* buildLevel(GameObject& parent, const LevelRow& layout) {
    GameObject* go = GameObject::Create("Level" + std::to_string(layout.number), &parent);
    go->SetActive(false);
    auto* level = go->AddComponent<LevelInfo>();
    level->m_LevelType = layout.timeBased ? LevelInfo::e_LevelType::TimeBased : LevelInfo::e_LevelType::TargetBased;
    level->_fLvlTime = layout.countdown;
    level->_iTargetCount = layout.target;
    int area = 0;
    for (const auto& a : layout.spawnAreas) {
        GameObject* areaObj = GameObject::Create("SpawnArea" + std::to_string(++area), go);
        areaObj->layer = kHelperLayer;
        areaObj->transform().position(a.center);
        auto* box = areaObj->AddComponent<BoxCollider>();
        box->size = a.size;
        box->isTrigger = true;
        level->_gInsPos.push_back(areaObj);
    }
    for (const auto& w : layout.waves) {
        GameObject* holder = GameObject::Create(w.name + "Holder", go);
        holder->SetActive(false);
        GameObject* waveObj = GameObject::Create(w.name, holder);
        int n = 0;
        for (const auto& s : w.spawners) {
            GameObject* spawner = GameObject::Create("Spawner" + std::to_string(++n), waveObj);
            spawner->layer = kHelperLayer;
            spawner->transform().position(s.position);
            auto* cz = spawner->AddComponent<CreateZombie>();
            cz->_fDelaytoCreate = s.delay;
            cz->Is_SplZmb = s.special;
            cz->_gZombietoCreate = Template(s.templateName);
        }
        LevelInfo::Waves wave;
        wave._gWaveObj = waveObj;
        level->m_LevelData.m_Waves.push_back(wave);
    }
    return level;
}

// A faint light carried a few steps ahead of the player, so the ground the
// fight happens on reads while the rest of the arena stays dark.
void addLantern(GameObject& character) {
    GameObject* go = GameObject::Create("Lantern", &character);
    go->transform().localPosition({0, 3.2f, 5.f});
    auto* l = go->AddComponent<Light>();
    l->color = Color(0.95f, 0.9f, 0.8f, 1);
    l->intensity = 2.3f;
    l->range = 16;
}

// Each character carries its own camera rig, so the active one's is live:
// an anchor on an arc around the camera target and the camera trailing it,
// pulled in front of walls by probes from the player out to it. The
// time-bomb wall test looks ahead from the character's waist.
Camfollow* buildCamera(GameObject& character) {
    GameObject* rigObj = GameObject::Create("CameraRig", &character);
    GameObject* anchor = GameObject::Create("Maincameraobj", rigObj);
    GameObject* cam = GameObject::Create("Main Camera", anchor);
    cam->tag = "MainCamera";
    auto* c = cam->AddComponent<Camera>();
    c->fieldOfView = 60;
    c->farClipPlane = 120;
    c->cullingMask &= ~(1u << kMapMarkerLayer);
    GameObject* probe = GameObject::Create("RayPos", &character);
    probe->transform().localPosition({0, 1, 0});
    auto* rig = rigObj->AddComponent<Camfollow>();
    rig->Mainplayerobj = &character;
    rig->Targetobj = HumanoidRig::find(character, "Cameratarget");
    rig->Maincameraobj = anchor;
    rig->_cameraobj = c;
    rig->RayPos = probe;
    rig->Radius = 3;
    return rig;
}

// The character's looks go on its own layer; its root keeps the capsule
// on the helper layer, out of the shot ray and the camera probes.
void putLooksOnLayer(GameObject& go, int layer) {
    for (const auto& child : go.children()) {
        child->layer = layer;
        putLooksOnLayer(*child, layer);
    }
}

// The controller's references into its own character: aim point, camera
// target, guns, throw point, and the left-hand grip on the gun for prone.
Playercontrol* addControl(GameObject& character, Camfollow& rig) {
    auto* control = character.AddComponent<Playercontrol>();
    control->Mainpalyerobj = &character;
    control->_Camfollowref = &rig;
    control->Target = HumanoidRig::find(character, "Target");
    control->offset = {5, 10, 0};  // the spine as the aiming clip holds it, so the gun points ahead
    control->Cameratarget = HumanoidRig::find(character, "Cameratarget");
    control->Granadepos = HumanoidRig::find(character, "Granadepos");
    if (GameObject* guns = HumanoidRig::find(character, "Allguns"))
        for (const auto& gun : guns->children()) control->Allguns.push_back(gun.get());
    if (!control->Allguns.empty()) control->Lefthandobj = HumanoidRig::find(*control->Allguns[0], "LeftHandGrip");
    auto* sounds = character.AddComponent<PlayerSounds>();
    sounds->player = control;
    sounds->source = character.AddComponent<AudioSource>();
    sounds->source->playOnAwake = false;
    sounds->reload = SoundLibrary::get("reload");
    control->Granadeprefab = Template("Granade");
    control->TimeBombprefab = Template("TimeBomb");
    control->Normalcammask = rig._cameraobj->cullingMask;
    // Zoomed, the view looks past the character's own shoulder.
    control->Zoomcameramask = rig._cameraobj->cullingMask & ~(1u << kPlayerLayer);
    return control;
}

// The character walks on its own capsule, steered by the stick or the keys.
Playermovement* addMovement(GameObject& character, Playercontrol& control, GameObject& camera) {
    auto* cc = character.AddComponent<CharacterController>();
    cc->radius = 0.4f;
    cc->height = 1.8f;
    cc->center = {0, 0.9f, 0};
    character.AddComponent<CollisionHandler>();
    auto* move = character.AddComponent<Playermovement>();
    move->controller = cc;
    move->_playercontrolref = &control;
    move->mycamera = &camera;
    move->jumpinterval = 0.6f;
    move->gravity = 20;
    return move;
}

// The movement stick at the lower left; its reference point is its
// lower-right corner and the knob is its first child.
Virtualjoystick* buildStick(GameObject& hud) {
    RectTransform* bg = RectTransform::Create("Joystick", &hud);
    bg->anchorMin = bg->anchorMax = {0, 0};
    bg->pivot = {1, 0};
    bg->sizeDelta = {260, 260};
    bg->anchoredPosition({60 + 260, 50});
    auto* ring = bg->gameObject()->AddComponent<Image>();
    ring->sprite = SpriteFactory::ring(256, 10, Color(1, 1, 1, 0.5f));
    RectTransform* knob = RectTransform::Create("Knob", bg->gameObject());
    knob->anchorMin = knob->anchorMax = {0.5f, 0.5f};
    knob->sizeDelta = {110, 110};
    auto* dot = knob->gameObject()->AddComponent<Image>();
    dot->sprite = SpriteFactory::circle(110, Color(1, 1, 1, 0.55f));
    dot->raycastTarget = false;
    return bg->gameObject()->AddComponent<Virtualjoystick>();
}

void buildDisplay(const LevelTable& table, const std::vector<Playercontrol*>& controls) {
    GameObject* canvas = UiPieces::canvas("Canvas");
    canvas->AddComponent<Canvashandler>();
    auto* display = canvas->AddComponent<UIcontrol>();
    for (const auto& l : table.levels) display->str_Objectives.push_back(l.objective);

    // The heads-up display; hidden as a whole when the level ends.
    GameObject* hud = UiPieces::fill(*canvas, "Allcontrols");
    display->Allcontrols = hud;
    GameObject* timerObj = GameObject::Create("TimerScript", hud);
    auto* timer = timerObj->AddComponent<TimerScript>();
    timer->Text_Timer = UiPieces::text(*hud, "Text_Timer", "", {0.5f, 1}, {0, -24}, {320, 64}, 40);
    // Beside the countdown, clear of the pop-ups below it.
    timer->Text_KillTarget = UiPieces::text(*hud, "Text_KillTarget", "", {0.5f, 1}, {180, -24}, {180, 64}, 40, TextAnchor::MiddleLeft,
                                           Color(0.95f, 0.8f, 0.3f, 1));
    UiPieces::button(*hud, *canvas, "Showpauseset", "II", {1, 1}, {-24, -24}, {84, 84});
    Virtualjoystick* stick = buildStick(*hud);
    for (Playercontrol* c : controls)
        if (Playermovement* m = c->_playermovementref.get()) m->_Joystick = stick;
    buildHudControls(*canvas, *hud, *display);
    canvas->AddComponent<DesktopShortcuts>();
    // Both go with the rest of the display when a level ends.
    GameObject* sight = buildAssaultZoomOverlay(*hud);
    std::vector<GameObject*> characters;
    for (Playercontrol* c : controls) {
        c->Allassaultgunszoom = {sight};
        characters.push_back(c->gameObject());
    }
    buildMinimap(*hud, characters);

    // In the pop-ups' place, clear of the controls.
    GameObject* banner = UiPieces::panel(*canvas, "_gObjective", {0.5f, 0.5f}, kPopupCentre, {kPopupMaxSize.x, 150},
                                        Color(0.05f, 0.05f, 0.07f, 0.85f));
    banner->transform().localScale({0, 1, 1});
    UiPieces::text(*banner, "Title", "OBJECTIVE", {0.5f, 1}, {0, -14}, {kPopupMaxSize.x - 40, 40}, 28, TextAnchor::MiddleCenter,
                  Color(0.85f, 0.2f, 0.15f, 1));
    display->_gObjective = banner;
    display->Text_Objective = UiPieces::text(*banner, "Text_Objective", "", {0.5f, 0.5f}, {0, -14}, {kPopupMaxSize.x - 40, 80}, 24);

    GameObject* help = UiPieces::panel(*canvas, "_gHelpPopup", {0.5f, 0.5f}, kPopupCentre, kPopupMaxSize, Color(0.06f, 0.05f, 0.05f, 0.92f));
    display->Text_Help = UiPieces::text(*help, "Text_Help", "", {0.5f, 0.5f}, {0, 36}, {kPopupMaxSize.x - 30, 130}, 25);
    UiPieces::button(*help, *canvas, "Close_Help", "OK", {0.5f, 0}, {0, 20}, {200, 64});
    display->_gHelpPopup = help;
    help->SetActive(false);

    // Under the timer, above the pop-ups.
    GameObject* headshot = UiPieces::fill(*canvas, "_gHeadshotEffect");
    UiPieces::text(*headshot, "Text_Headshot", "HEADSHOT!", {0.5f, 1}, {0, -100}, {kPopupMaxSize.x, 80}, 60, TextAnchor::MiddleCenter,
                  Color(0.95f, 0.15f, 0.1f, 1));
    display->_gHeadshotEffect = headshot;
    headshot->AddComponent<AudioSource>()->clip = SoundLibrary::get("headshot_sting");  // rings as the banner shows
    headshot->SetActive(false);

    auto* scores = canvas->AddComponent<Text_Effect>();
    scores->GameCanvas = display->WorldEffects;  // under the pages
    Text* score = UiPieces::text(*canvas, "ScoreText", "", {0.5f, 0.5f}, {0, 110}, {200, 60}, 40, TextAnchor::MiddleCenter,
                                Color(1, 0.9f, 0.3f, 1));
    score->gameObject()->SetActive(false);
    scores->MainText = score->gameObject();

    buildGameplayPages(*canvas, *display, table);
}

}  // namespace

void buildGameplayScene(Scene&, Environment environment) {
    const LevelTable& table = LevelTable::get();
    // The level about to be played decides the arena's light and layout.
    const LevelRow& row = table.level(StaticVariables::_iSelectedLevel());

    GameObject* world = GameObject::Create("Environment");
    world->SetActive(false);
    if (GameObject* arena = buildArena(*world, environment)) {
        buildBarricade(*arena);
        addColliders(*arena);
        buildExplosives(*arena);
        addFlicker(*arena);
        buildMinimapFloor(*arena);
        buildDoor(*arena);
        buildFan(*arena);
        buildFallCatcher(*arena);
        // Last, so the level's pieces keep clear of all the above.
        for (GameObject* piece : LevelDressing::dress(*arena, environment, row)) addColliders(*piece);
        LevelDressing::applyLook(*arena, paletteOf(environment), row.look);
        ArenaBuilder::markStatic(*arena);
    }

    GameObject* gmObject = GameObject::Create("GameManager");
    gmObject->AddComponent<FirebaseController>();
    gmObject->AddComponent<FirebaseAnalytics_RV>();
    auto* gm = gmObject->AddComponent<GameManager>();
    gm->_gEnvi = world;

    GameObject* playerRig = GameObject::Create("Player");
    gm->_gPlayerObj = playerRig;
    std::vector<Playercontrol*> controls;
    for (int c = 0; c < CharacterLooks::count(); ++c) {
        GameObject* model = GameObject::Create("Character" + std::to_string(c + 1), playerRig);
        model->tag = "Player";
        model->layer = kHelperLayer;  // its own capsule never stops its shots or the camera probes
        model->SetActive(false);
        CharacterLooks::buildPlayer(*model, c, {CharacterLooks::gun(c)});
        putLooksOnLayer(*model, kPlayerLayer);
        Camfollow* rig = buildCamera(*model);
        Playercontrol* control = addControl(*model, *rig);
        Playermovement* move = addMovement(*model, *control, *rig->_cameraobj->gameObject());
        control->_playermovementref = move;
        PlayerControllers::attach(*model, *rig->gameObject(), *rig->_cameraobj->gameObject());
        addLantern(*model);
        if (row.look.rain) LevelDressing::addRain(*model);
        if (!control->Allguns.empty()) {
            const GunRow& gun = table.gun(CharacterLooks::gun(c));
            configureWeapon(*control->Allguns[0], gun, rig->_cameraobj->gameObject());
            control->Weapondamagevalues = {gun.damage};
        }
        controls.push_back(control);
        gm->mlist_Players.push_back(model);
    }

    GameObject* levels = GameObject::Create("Levels");
    for (const auto& layout : table.levels) {
        gm->mlist_Levels.push_back(buildLevel(*levels, layout));
        gm->mlist_LevelPos.push_back({layout.startPosition, Transform::Euler({0, layout.startYaw, 0})});
    }
    for (const char* name : {"Walker", "Crawler", "Brute"})
        if (table.zombie(name)) gm->mlist_Zombies.emplace_back(name);

    GameObject* smoke = GameObject::Create("SmokeEffects");
    for (int i = 0; i < kSmokeSlots; ++i) gm->_gSmokeEffect.push_back(smokeSlot(*smoke, i));

    buildEffectPool(*gmObject);
    buildDisplay(table, controls);
    SoundsAsset::ensureManager();
}

}  // namespace gw::content
