/*
 * Builds a display stage out of the content kit: a floor, characters in two rows, zombies, a rack
 * of guns, explosives, and three arena slices behind them. The helpers below each receive the same
 * root object and parent their group to it, so their hard-coded positions alone keep the groups
 * apart. Characters and zombies follow one order: place, build, pose, then bake. The scene
 * function runs the helpers, adds the camera in front, and finally logs how many renderers under
 * the root have something to draw.
 */
#include "content/scenes/PreviewScene.h"

#include "content/kit/ArenaBuilder.h"
#include "content/kit/CharacterLooks.h"
#include "content/kit/ExplosiveLooks.h"
#include "content/kit/GunLooks.h"
#include "content/kit/HumanoidRig.h"
#include "content/kit/Materials.h"
#include "content/kit/MeshMerger.h"
#include "content/kit/MeshPieces.h"
#include "content/kit/Primitives.h"
#include "content/kit/SchoolKit.h"
#include "content/kit/ShipKit.h"
#include "content/kit/StationKit.h"
#include "content/kit/ZombieLooks.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace gw::content {

namespace {

void lineUp(GameObject& stage) {
    // Two staggered rows, the back one on a riser, so every face shows.
    MeshMerger riser;
    // The box is 0.4 high and centred at 0.2, so its top meets the 0.4 lift of the back row below;
    // change both together. The yellow strip marks its front edge at z 0.8.
    riser.add(Primitives::box({7.6f, 0.4f, 1.4f}), {0.45f, 0.2f, 1.5f}, Palette::tone(Palette::stage().metalDark));
    riser.add(Primitives::box({7.6f, 0.04f, 0.08f}), {0.45f, 0.4f, 0.8f}, Palette::tone(Palette::kHazardYellow, 0.7f));
    MeshPieces::mesh(stage, "Riser", riser.build("Riser"), Materials::vertexColor());
    // Rounding up gives an odd character to the front row: 14 make 7 and 7, 15 would make 8 and 7.
    const int n = CharacterLooks::count(), perRow = (n + 1) / 2;
    for (int i = 0; i < n; ++i) {
        const int row = i / perRow, col = i % perRow;
        // Centres the front row on x 0 and shifts the back one by about half a step. With 7 per
        // row, the front runs from -2.85 to 2.85 and the back from -2.4 to 3.3.
        const glm::vec3 at((float(col) - float(perRow - 1) * 0.5f) * 0.95f + 0.45f * float(row), 0.4f * float(row), 1.5f * float(row));
        // 180 turns the character towards the camera at negative z; the extra 4 degrees per column
        // fan the row from 168 to 192.
        GameObject* who = MeshPieces::pivot(stage, "Character_" + std::to_string(i + 1), at, {0, 180.f + float(col - perRow / 2) * 4.f, 0});
        // Steps through the guns by three and wraps round: with 20 guns, character 6 gets gun 18
        // and character 7 gets gun 1.
        CharacterLooks::buildPlayer(*who, i, {(i * 3) % GunLooks::count()});
        HumanoidRig::pose(*who, HumanBone::RightUpperArm, {-35, 0, 8});
        HumanoidRig::pose(*who, HumanBone::RightLowerArm, {-40, 0, 0});
        // Bending the arm also turns whatever hangs below it, so the guns are set back to the
        // character's own heading. This has to follow both arm poses.
        if (GameObject* guns = HumanoidRig::find(*who, "Allguns")) guns->transform().rotation(who->transform().rotation());
        MeshMerger::bakeStatic(*who);
    }
}

void horde(GameObject& stage) {
    using K = ZombieLooks::Kind;
    struct Spot {
        K kind;
        int set;
        glm::vec3 at;
        float yaw;
    };
    // Each kind appears twice, once with set 0 and once with set 1. All stand at x -2.9 or less,
    // left of the front character row.
    const Spot spots[] = {
        {K::Crawler, 0, {-4.7f, 0, -1.1f}, 160}, {K::Crawler, 1, {-2.9f, 0, -2.0f}, 215}, {K::Walker, 0, {-6.4f, 0, 0.9f}, 165},
        {K::Walker, 1, {-4.6f, 0, 1.2f}, 190},   {K::Brute, 0, {-6.8f, 0, 2.8f}, 165},    {K::Brute, 1, {-4.8f, 0, 3.2f}, 195},
    };
    for (const Spot& s : spots) {
        GameObject* z = MeshPieces::pivot(stage, std::string("Zombie_") + ZombieLooks::kindName(s.kind) + "_" + std::to_string(s.set), s.at,
                                     {0, s.yaw, 0});
        ZombieLooks::build(*z, s.kind, s.set);
        ZombieLooks::displayPose(*z, s.kind);
        // Baked last, once the display pose is in place.
        MeshMerger::bakeStatic(*z);
    }
}

void gunRack(GameObject& stage) {
    GameObject* rack = MeshPieces::pivot(stage, "GunRack", {6.2f, 0, 2.8f}, {0, 35, 0});
    const Palette& p = Palette::stage();
    MeshMerger board;
    board.add(Primitives::box({5.6f, 1.9f, 0.06f}), {0, 1.2f, 0.05f}, Palette::tone(p.woodDark));
    for (float x : {-2.6f, 2.6f}) board.add(Primitives::box({0.1f, 2.2f, 0.1f}), {x, 1.1f, 0.1f}, Palette::tone(p.metalDark));
    MeshPieces::mesh(*rack, "Mesh_Rack", board.build("GunRack"), Materials::vertexColor());
    for (int i = 0; i < GunLooks::count(); ++i) {
        const int row = i / 4, col = i % 4;
        // Four guns to a row, set just in front of the board: gun 5 is row 1, column 1, at x -0.65
        // and y 1.57. Twenty guns end at y 0.58; a sixth row would land at 0.25, the board's lower
        // edge.
        GameObject* hook = MeshPieces::pivot(*rack, "Hook", {-2.0f + 1.35f * float(col), 1.9f - 0.33f * float(row), -0.05f}, {0, 90, 0});
        GunLooks::build(*hook, i);
    }
}

void explosives(GameObject& stage) {
    // Positions from here on are local to this turned corner, so the whole group moves and rotates
    // as one.
    GameObject* corner = MeshPieces::pivot(stage, "Explosives", {4.0f, 0, -1.2f}, {0, 25, 0});
    ExplosiveLooks::barrel(*corner)->transform().localPosition({-1.0f, 0, 0.6f});
    ExplosiveLooks::barrel(*corner)->transform().localPosition({-0.3f, 0, 1.1f});
    ExplosiveLooks::landMine(*corner)->transform().localPosition({0.2f, 0, -0.9f});
    ExplosiveLooks::landMine(*corner)->transform().localPosition({-0.8f, 0, -0.6f});
    ShipKit::crate(*corner, {0.8f, 0, 0.2f}, 10);
    GameObject* g = ExplosiveLooks::grenade(*corner);
    // The grenade, the bomb and the shells sit just above height 1, over the crate; moving the
    // crate means moving them too.
    g->transform().localPosition({0.55f, 1.05f, 0.1f});
    g->transform().localScale(glm::vec3(2));
    GameObject* bomb = ExplosiveLooks::timeBomb(*corner);
    bomb->transform().localPosition({1.0f, 1.12f, 0.05f});
    bomb->transform().localEulerAngles({-15, 180, 0});
    bomb->transform().localScale(glm::vec3(1.6f));
    for (int i = 0; i < 6; ++i) {
        GameObject* s = ExplosiveLooks::shell(*corner);
        // A small scatter without random numbers: x advances by 0.09, z cycles through three
        // offsets, and the yaw grows by 47 degrees a shell, while the roll of 90 lays each on its
        // side.
        s->transform().localPosition({0.5f + 0.09f * float(i), 1.01f, -0.2f + 0.05f * float(i % 3)});
        s->transform().localEulerAngles({0, float(i * 47), 90});
        s->transform().localScale(glm::vec3(2));
    }
}

void environments(GameObject& stage) {
    ArenaLayout layout;
    layout.size = {10, 8};
    layout.props = 6;
    layout.lamps = 2;
    // Moonlight and fog stay off in the slices because lights() adds them once for the whole
    // stage.
    layout.moonlight = false;
    layout.fog = false;
    layout.cutaway = true;
    GameObject* school = SchoolKit::buildArena(stage, layout);
    school->transform().localPosition({-11.f, 0, 12.f});
    school->transform().localEulerAngles({0, -20, 0});
    GameObject* ship = ShipKit::buildArena(stage, layout);
    ship->transform().localPosition({0, 0, 13.f});
    // The layout is reused, so this wider size reaches only the station; the school and the ship
    // were already built at 10 by 8.
    layout.size = {14, 8};
    GameObject* station = StationKit::buildArena(stage, layout);
    station->transform().localPosition({12.f, 0, 12.f});
    station->transform().localEulerAngles({0, 20, 0});
    for (GameObject* a : {school, ship, station}) MeshMerger::bakeStatic(*a);
}

void lights(GameObject& stage) {
    const Palette& p = Palette::stage();
    ArenaBuilder::moonlight(stage, p);
    ArenaBuilder::lamp(stage, "StageLamp", StationKit::lampPostMesh(), {-8.f, 0, 1.5f}, {0.6f, 3.55f, 0}, p);
    ArenaBuilder::lamp(stage, "StageLamp", StationKit::lampPostMesh(), {3.4f, 0, -0.6f}, {0.6f, 3.55f, 0}, p);
    // The third lamp has no post mesh and hangs at 4.5, above the middle of the character rows.
    ArenaBuilder::lamp(stage, "StageLamp", nullptr, {0, 4.5f, 1.5f}, {0, 0, 0}, p);
    ArenaBuilder::applyFog(p);
}

}  // namespace

void buildPreviewScene(Scene&) {
    GameObject* stage = GameObject::Create("Preview");
    const Palette& p = Palette::stage();
    ArenaBuilder::floor(*stage, {36, 14}, 1.5f, p.floor, p.floorAlt);
    lineUp(*stage);
    horde(*stage);
    gunRack(*stage);
    explosives(*stage);
    environments(*stage);
    lights(*stage);

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().position({-0.6f, 1.95f, -6.4f});
    cam->transform().LookAt({-0.6f, 1.45f, 2.f});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 60;
    // The same palette supplies the fog, so distant geometry fades into the background colour.
    camera->backgroundColor = p.fog;
    int drawn = 0;
    // Disabled renderers and those without a mesh are left out of the count.
    for (const MeshRenderer* r : stage->GetComponentsInChildren<MeshRenderer>()) drawn += r->enabled && r->mesh ? 1 : 0;
    Log::infof("Preview: {} mesh renderers drawn", drawn);
}

}  // namespace gw::content
