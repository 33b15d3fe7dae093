/*
 * Loads the three gameplay scenes at chosen levels and checks what a player would meet in them:
 * managers, sound, lamps, layout, zombies, doors and explosions. A test usually calls load,
 * advances the engine with runFor or frame so that behaviour and physics take effect, and then
 * reads live objects through static references such as Playercontrol::Obj or by searching the
 * scene. Some tests steer events by moving transforms, injecting keys or calling a game method
 * directly. Objects belong to the scene, so pointers are fetched again after a load, and Ref
 * handles are used where an object's removal is itself under test.
 */
#include <gtest/gtest.h>

#include "tests/content/scenes/SceneFixture.h"
#include "content/Content.h"
#include "content/kit/ArenaBuilder.h"
#include "content/sound/SoundLibrary.h"
#include "content/templates/WeaponTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/nav/NavigationSystem.h"
#include "content/LevelTable.h"
#include "game/core/GameManager.h"
#include "game/core/LevelInfo.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticVariables.h"
#include "game/player/Playercontrol.h"
#include "game/zombies/BarrelManager.h"
#include "game/zombies/CheckMapobject.h"
#include "game/zombies/LightEffect.h"
#include "game/zombies/ZombieController.h"

using namespace gw;

namespace {

// The real scenes with every engine system, headless.
struct GameplaySceneTest : test::SceneFixture {
    // Searches the scene afresh on each call. The result holds raw pointers, so ask again after
    // running the engine for longer if a zombie may have been removed meanwhile.
    std::vector<ZombieController*> zombies() { return Object::FindObjectsOfType<ZombieController>(); }
};

TEST_F(GameplaySceneTest, every_scene_keeps_the_controller_invariants) {
    for (const char* scene : {"Haunted School", "Haunted Ship", "Haunted Train Station"}) {
        load(scene, 1);
        GameManager* gm = GameManager::_instance.get();
        // An ASSERT rather than an EXPECT, because the lines below dereference the pointer.
        ASSERT_NE(gm, nullptr) << scene;
        EXPECT_EQ(gm->mlist_Levels.size(), 20u) << scene;
        EXPECT_EQ(gm->mlist_LevelPos.size(), 20u) << scene;
        EXPECT_EQ(gm->mlist_Players.size(), 14u) << scene;
        EXPECT_EQ(gm->_gSmokeEffect.size(), 3u) << scene;
        EXPECT_TRUE(gm->_gEnvi->activeSelf()) << scene;
        EXPECT_TRUE(Playercontrol::Obj) << scene;
        // Searches the captured log text, so a problem that is only logged still fails the test.
        EXPECT_FALSE(Log::capturedContains("is not registered")) << scene;
    }
}

TEST_F(GameplaySceneTest, one_sound_manager_carries_the_theme_from_scene_to_scene) {
    load("Haunted School", 1);
    // Kept across all later loads as the reference for comparison. A scene that put its own
    // manager in place of this one would change the address that Instance gives.
    Ref<SoundManager> first = SoundManager::Instance;
    ASSERT_TRUE(first);
    // The school comes last on purpose of the sequence: the scene that was loaded first is entered
    // again while the manager is already alive.
    for (const char* scene : {"Haunted Ship", "Haunted Train Station", "Haunted School"}) {
        load(scene, 1);
        EXPECT_EQ(SoundManager::Instance.get(), first.get()) << scene;
        EXPECT_EQ(Object::FindObjectsOfType<SoundManager>(true).size(), 1u) << scene;
        AudioSource* music = first->m_BGAudioSource.get();
        ASSERT_NE(music, nullptr);
        EXPECT_TRUE(music->isPlaying()) << scene;
        EXPECT_TRUE(music->loop) << scene;
        EXPECT_EQ(music->clip, content::SoundLibrary::get("gameplay_theme")) << scene;
    }
    // Checked after the last load, so it also shows that the clip list outlived the scene changes.
    EXPECT_EQ(first->m_SoundManager.AudioClips.at(1), content::SoundLibrary::get("zombie_death"));
}

TEST_F(GameplaySceneTest, every_other_lamp_flickers_in_every_scene) {
    for (const char* scene : {"Haunted School", "Haunted Ship", "Haunted Train Station"}) {
        load(scene, 1);
        int bulbs = 0, flickering = 0;
        for (Light* l : Object::FindObjectsOfType<Light>()) {
            // Lights on objects with another name stay out of both counts, otherwise the half
            // computed below would not hold.
            if (l->gameObject()->name != "Bulb") continue;
            ++bulbs;
            if (l->GetComponent<LightEffect>()) ++flickering;
        }
        // With a single bulb, "every other" and "all" would give the same count, so at least two
        // are needed for the next check to mean anything.
        EXPECT_GT(bulbs, 1) << scene;
        // Integer division rounds up because the alternation begins with a flickering lamp: 4
        // bulbs give 2, and 5 bulbs give 3.
        EXPECT_EQ(flickering, (bulbs + 1) / 2) << scene;
    }
}

// What never moves is merged by the renderer; what moves or changes is not.
TEST_F(GameplaySceneTest, the_arena_marks_what_never_moves_as_static_and_leaves_what_moves_alone) {
    for (const char* scene : {"Haunted School", "Haunted Ship", "Haunted Train Station"}) {
        load(scene, 1);
        // Yields true only if the object exists, has a mesh renderer and that renderer is static,
        // so the floor check also proves that the floor is there.
        auto isStatic = [](const char* name) {
            const GameObject* go = GameObject::Find(name);
            const auto* mr = go ? go->GetComponent<MeshRenderer>() : nullptr;
            return mr && mr->isStatic;
        };
        EXPECT_TRUE(isStatic("Floor")) << scene;
        int walls = 0, staticWalls = 0;
        for (GameObject* go : GameObject::FindGameObjectsWithTag("Wall"))
            if (const auto* mr = go->GetComponent<MeshRenderer>()) {
                // Only tagged walls with a mesh renderer are counted, since the static flag lives
                // on the renderer. Adding the bool contributes 1 for a static wall and 0
                // otherwise.
                ++walls;
                staticWalls += mr->isStatic;
            }
        // Without this, a scene with no visible walls would pass the comparison below as 0 == 0.
        EXPECT_GT(walls, 0) << scene;
        EXPECT_EQ(staticWalls, walls) << scene;
        for (const char* moving : {"Leaf", "CeilingFan"}) EXPECT_FALSE(isStatic(moving)) << scene << " " << moving;
        // A lamp with a LightEffect changes while the game runs, so its renderer must stay out of
        // the static set even though the lamp stands still.
        for (Light* l : Object::FindObjectsOfType<Light>())
            if (l->GetComponent<LightEffect>()) EXPECT_FALSE(l->GetComponent<MeshRenderer>()->isStatic) << scene;
    }
}

// Where each piece laid out for the playing level stands, by name.
std::vector<std::pair<std::string, glm::vec3>> dressing() {
    // Names and positions are copied, so the list stays usable after the scene it came from is
    // replaced. It follows child order, which makes comparing two lists sensitive to order as well
    // as place. Without a "Dressing" object it stays empty.
    std::vector<std::pair<std::string, glm::vec3>> out;
    if (GameObject* go = GameObject::Find("Dressing"))
        for (const auto& piece : go->children()) out.emplace_back(piece->name, piece->transform().position());
    return out;
}

TEST_F(GameplaySceneTest, each_level_lays_out_its_own_place_and_cover_and_keeps_the_fight_clear) {
    struct Case {
        const char* scene;
        // The second number is another level of the same scene, used further down as the contrast:
        // school level 4 is compared with level 10, for instance.
        int level, sameSceneLevel;
        const char* shows;  // a piece of the place the objective names, or nothing
    };
    const Case cases[] = {
        {"Haunted School", 4, 10, nullptr},    {"Haunted School", 7, 4, "Bookshelf"}, {"Haunted Ship", 2, 5, nullptr},
        {"Haunted Ship", 8, 2, "Boiler"},      {"Haunted Ship", 11, 2, "Helm"},       {"Haunted Train Station", 3, 6, nullptr},
        {"Haunted Train Station", 16, 3, "Wagon"}, {"Haunted School", 10, 4, "Hoop"},   {"Haunted School", 13, 4, "LabBench"},
        {"Haunted Ship", 14, 2, "PipeRun"},       {"Haunted Train Station", 12, 3, "Carriage"},
    };
    for (const auto& c : cases) {
        const std::string where = std::string(c.scene) + " level " + std::to_string(c.level);
        load(c.scene, c.level);
        const auto laid = dressing();
        // The render settings are static and the loads further down overwrite them, so this
        // level's values are copied now.
        const Color fog = RenderSettings::fogColor;
        const float fogEnd = RenderSettings::fogEndDistance;
        EXPECT_GT(RenderSettings::vignette, 0.f) << where;
        EXPECT_GE(laid.size(), 5u) << where;
        if (c.shows) EXPECT_TRUE(std::any_of(laid.begin(), laid.end(), [&](const auto& p) { return p.first == c.shows; })) << where;

        // The start and the ground the zombies cross to it stay open: the
        // navigation mesh baked with the pieces leads from every spawner and
        // spawn area to the player, and nothing stands right by the start.
        const content::LevelRow& row = content::LevelTable::get().level(c.level);
        // The distance runs to the origin of each piece, not to its nearest edge, so a wide piece
        // reaches closer to the start than the number suggests.
        for (const auto& p : laid) EXPECT_GT(glm::distance(p.second, row.startPosition), 5.f) << where << " " << p.first;
        const NavMesh* nav = engine.system<NavigationSystem>()->meshFor(SceneManager::GetActiveScene());
        ASSERT_NE(nav, nullptr) << where;
        // Collects the origins zombies can come from: the centre of each spawn area and the
        // position of each spawner in each wave. Either source may be empty for a level.
        std::vector<glm::vec3> ends;
        for (const auto& a : row.spawnAreas) ends.push_back(a.center);
        for (const auto& w : row.waves)
            for (const auto& s : w.spawners) ends.push_back(s.position);
        for (const auto& e : ends) {
            std::vector<glm::vec3> corners;
            // Stops the test when no path is found, because corners.back() below needs at least
            // one corner.
            ASSERT_TRUE(nav->CalculatePath(e, row.startPosition, corners)) << where << " from " << e.x << "," << e.z;
            // Success alone is not enough here: the last corner must also lie within 1 m of the
            // start, which rules out a path that ends short of it.
            EXPECT_LT(glm::distance(corners.back(), row.startPosition), 1.f) << where << " from " << e.x << "," << e.z;
        }

        // The same level comes back the same; another level of the place differs in layout and mood.
        load(c.scene, c.level);
        // Positions are compared exactly, without a tolerance, so the layout has to be fully
        // repeatable for a given level. Any unseeded randomness in placing pieces would show up
        // here.
        EXPECT_EQ(dressing(), laid) << where;
        load(c.scene, c.sameSceneLevel);
        EXPECT_NE(dressing(), laid) << where;
        // One difference in fog is enough: two levels may share a colour if their end distance
        // differs, or the reverse.
        EXPECT_TRUE(RenderSettings::fogColor != fog || RenderSettings::fogEndDistance != fogEnd) << where;
    }
}

TEST_F(GameplaySceneTest, a_zombie_marker_follows_on_its_own_layer_unseen_by_the_main_camera) {
    load("Haunted School", 7);
    engine.runFor(3);
    auto list = zombies();
    ASSERT_FALSE(list.empty());
    auto* marker = list.front()->GetComponent<CheckMapobject>();
    ASSERT_NE(marker, nullptr);
    GameObject* icon = marker->Iconobj.get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->layer, 9);
    // The icon is a root object, so it inherits neither position nor rotation from the zombie and
    // has to be placed by code as the zombie moves.
    EXPECT_EQ(icon->transform().parent(), nullptr);
    const glm::vec3 z = list.front()->transform().position();
    const glm::vec3 p = Playercontrol::Obj->transform().position();
    const glm::vec3 offset = p - glm::vec3(z.x, 0, z.z);
    // Within 10 m the marker stands at the zombie's ground position; beyond that it is held on a
    // 10 m ring around the player. With the player at the origin and a zombie at (0, 0, 15), the
    // offset is (0, 0, -15), its direction (0, 0, -1), and the marker belongs at (0, 0, 10). A
    // zombie at (6, 0, 0) keeps its marker at (6, 0, 0).
    const glm::vec3 expected = glm::length(offset) <= 10 ? glm::vec3(z.x, 0, z.z) : p - glm::normalize(offset) * 10.f;
    EXPECT_NEAR(glm::distance(icon->transform().position(), expected), 0, 1e-3f);
    for (Camera* c : Object::FindObjectsOfType<Camera>())
        if (c->CompareTag("MainCamera")) EXPECT_EQ(c->cullingMask & (1u << 9), 0u);
    // No frame runs between this call and the check, so the icon has to be hidden within CallDead
    // itself rather than by a later update.
    list.front()->CallDead();
    EXPECT_FALSE(icon->activeSelf());
}

TEST_F(GameplaySceneTest, zombies_of_a_time_level_chase_the_player_over_the_navigation_mesh) {
    load("Haunted School", 7);
    engine.runFor(3);  // the banner closes at 2 s; the first spawn follows at once
    auto list = zombies();
    ASSERT_FALSE(list.empty());
    ZombieController* z = list.front();
    // Saved once and used for both measurements, so the drop in distance can come only from the
    // zombie's own movement.
    const glm::vec3 player = Playercontrol::Obj->transform().position();
    const float before = glm::distance(z->transform().position(), player);
    engine.runFor(4);
    const float after = glm::distance(z->transform().position(), player);
    // Asks for more than 2 m gained in 4 seconds, measured in a straight line. A zombie that
    // starts 14 m away must end closer than 12 m.
    EXPECT_LT(after, before - 2.f) << "from " << before << " to " << after;
}

TEST_F(GameplaySceneTest, a_dead_human_zombie_falls_as_a_ragdoll_and_is_removed) {
    load("Haunted School", 7);
    GameObject* walker = Template("Walker").Instantiate({8, 0, 12});
    ASSERT_NE(walker, nullptr);
    engine.runFor(1);
    ZombieController* z = walker->GetComponent<ZombieController>();
    ASSERT_TRUE(z->Is_HumanType);
    ASSERT_FALSE(z->mlist_Rigid.empty());
    GameObject* head = z->_gHead.get();
    ASSERT_NE(head, nullptr);
    // Measured while the walker still stands, as the reference for the fall. It must be read
    // before CallDead.
    const float standing = head->transform().position().y;
    // A Ref tests false once its object is destroyed, which a raw pointer could not tell. It
    // carries both the "still there" and the "gone" checks below.
    Ref<GameObject> body(z->gameObject());
    z->CallDead();
    // Together with the second run this brackets the removal: the body must still exist 1.5
    // seconds after death, long enough to be seen falling, and be gone by 2.5 seconds.
    engine.runFor(1.5);
    ASSERT_TRUE(body);
    const float lying = head->transform().position().y;
    EXPECT_LT(lying, standing - 0.5f);
    EXPECT_GT(lying, -0.5f);  // on the floor, not through it
    engine.runFor(1);
    EXPECT_FALSE(body);
}

TEST_F(GameplaySceneTest, a_batterer_hammers_at_the_barricade_and_leaves_the_player_be) {
    load("Haunted Ship", 8);
    engine.runFor(4);
    ZombieController* batterer = nullptr;
    // If several zombies have this behaviour, the last one found is used.
    for (auto* z : zombies())
        if (z->m_BehaviorType == ZombieController::e_BehaviorType::AttackOthers) batterer = z;
    ASSERT_NE(batterer, nullptr);
    ASSERT_TRUE(batterer->_gAttackObj);
    EXPECT_EQ(batterer->_gAttackObj->name, "Barricade");
    EXPECT_EQ(batterer->m_ZombieState, ZombieController::e_ZombieState::Attack);
    glm::vec3 toBarricade = batterer->_gAttackObj->transform().position() - batterer->transform().position();
    // Height is dropped before normalizing, so only the heading counts and not how high the
    // barricade's origin lies.
    toBarricade.y = 0;
    // For unit vectors the dot product is the cosine of the angle between them, so 0.99 allows
    // roughly 8 degrees of error.
    EXPECT_GT(glm::dot(glm::normalize(toBarricade), batterer->transform().forward()), 0.99f);  // its blows land on the planks
    const float health = Playercontrol::Obj->Health;
    // Called directly instead of waiting for a blow, so the comparison of health before and after
    // covers exactly this one call.
    batterer->ApplyDamagetoOthers();
    EXPECT_EQ(Playercontrol::Obj->Health, health);
}

TEST_F(GameplaySceneTest, the_keys_walk_the_chosen_character_over_the_floor) {
    load("Haunted School", 1);
    engine.runFor(0.5);
    // A reference, so later reads give the current position, whereas `from` is a copy that stays
    // at the start.
    Transform& player = Playercontrol::Obj->transform();
    const glm::vec3 from = player.position();
    Input::injectKey(KeyCode::W, true);
    engine.runFor(2);
    // Key state is held in static Input, so the key is let go again rather than left down after
    // the walk.
    Input::injectKey(KeyCode::W, false);
    engine.frame();
    const glm::vec3 to = player.position();
    // Two seconds at full speed would give about 10 m; the bound of 6 leaves room for the slow
    // start.
    EXPECT_GT(to.z - from.z, 6.f);  // about 5 m/s once the axis has eased in
    EXPECT_NEAR(to.y, from.y, 0.2f);  // on the floor, not through it
}

}  // namespace

namespace {

TEST_F(GameplaySceneTest, the_storeroom_door_slides_open_for_the_player_and_a_fall_ends_at_the_respawn_point) {
    for (const char* scene : {"Haunted School", "Haunted Ship", "Haunted Train Station"}) {
        SCOPED_TRACE(scene);
        load(scene, 1);
        engine.runFor(0.5);
        GameObject* door = GameObject::Find("StoreroomDoor");
        ASSERT_NE(door, nullptr);
        ASSERT_NE(GameObject::Find("CeilingFan"), nullptr);
        Transform* leaf = door->transform().Find("Leaf");
        // The slide is measured in the door's own space, so the same check works however the door
        // is turned in each scene.
        const float shut = leaf->localPosition().x;
        Transform& player = Playercontrol::Obj->transform();
        // Places the player directly 1.5 m in front of the door, along the way it faces, instead
        // of walking there.
        player.position(door->transform().position() + door->transform().forward() * 1.5f);
        engine.runFor(1.5);
        EXPECT_GT(leaf->localPosition().x, shut + 1.f);

        player.position({0, -5, 0});  // through the floor
        engine.runFor(1.0);
        // The player was set at -5, so a height above -1 after one second means being put back,
        // since falling could only lower it.
        EXPECT_GT(player.position().y, -1.f);
    }
}

}  // namespace

namespace {

// The arena's prop whose collider holds `point`, as the scene laid it.
GameObject* propAt(glm::vec3 point) {
    // Uses world-aligned bounds with faces included and returns the first collider that matches.
    // Choose a point that lies in one prop only, as overlapping bounds make the result depend on
    // search order.
    for (Collider* c : Object::FindObjectsOfType<Collider>()) {
        const Bounds b = c->bounds();
        if (glm::all(glm::greaterThanEqual(point, b.min)) && glm::all(glm::lessThanEqual(point, b.max))) return c->gameObject();
    }
    return nullptr;
}

TEST_F(GameplaySceneTest, a_zombie_walking_into_a_desk_gives_it_a_body_of_thirty_and_shoves_it_on) {
    load("Haunted School", 1);
    engine.runFor(0.5);
    // The point lies 0.4 above the ground, inside the desk and clear of the floor's own collider.
    GameObject* desk = propAt({0.9f, 0.4f, 18.4f});
    ASSERT_NE(desk, nullptr);
    ASSERT_EQ(desk->tag, "Obstacle");
    // Shoved by the player, say, from its row into the open between a zombie and the player.
    Playercontrol::Obj->transform().position({4, 0, -6});
    const Bounds was = desk->GetComponent<Collider>()->bounds();
    // Shifts the desk by the gap between its collider's centre and the target, because its origin
    // need not be its centre. A centre at x 0.9, z 18.4 would move by 3.1 and -17.4 to arrive at x
    // 4, z 1.
    desk->transform().position(desk->transform().position() + glm::vec3(4 - was.center().x, 0, 1 - was.center().z));
    // Starts at z 4 and is turned to face -Z, with the desk at z 1 and the player at z -6 all on
    // the line x = 4, so the straight way leads into the desk.
    GameObject* walker = Template("Walker").Instantiate({4, 0, 4}, Transform::Euler({0, 180, 0}));
    ASSERT_NE(walker, nullptr);
    walker->GetComponent<ZombieController>()->mb_CanRespondinStart = true;
    engine.runFor(0.5);
    ASSERT_EQ(desk->GetComponent<Rigidbody>(), nullptr);  // not reached yet
    engine.runFor(3);
    Rigidbody* body = desk->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass, 30);
    const Bounds now = desk->GetComponent<Collider>()->bounds();
    // The centre began at z 1, so this demands a shove of more than 0.2 m toward -Z.
    EXPECT_LT(now.center().z, 0.8f);  // on toward the player, the way the zombie walks
    EXPECT_NEAR(now.min.y, 0, 0.1f);  // over the floor, not through it
    // The zombie walks on the floor all the while, yet that contact must not give the floor a
    // body.
    EXPECT_EQ(GameObject::Find("Floor")->GetComponent<Rigidbody>(), nullptr);
}

// Every barrel of every arena, and a time bomb planted on a wall, thrown by
// its own blast: a good jump that stays under the height the arenas' walls
// are built to and inside the room.
TEST_F(GameplaySceneTest, a_blown_barrel_or_bomb_jumps_but_stays_under_the_wall_tops_and_inside) {
    for (const char* scene : {"Haunted School", "Haunted Ship", "Haunted Train Station"}) {
        SCOPED_TRACE(scene);
        load(scene, 1);
        engine.runFor(0.5);
        // The walls stand just outside the floor.
        const Bounds room = GameObject::Find("Floor")->GetComponent<Collider>()->bounds();
        std::vector<BarrelManager*> blasts = Object::FindObjectsOfType<BarrelManager>();
        ASSERT_EQ(blasts.size(), 3u);
        // Sits 0.1 m inside the low-x edge at a height of 1.2, turned so that its forward points
        // along +X into the room.
        GameObject* bomb = Template(content::kTimeBombTemplate).Instantiate({room.min.x + 0.1f, 1.2f, 0}, Transform::Euler({0, 90, 0}));
        blasts.push_back(bomb->GetComponent<BarrelManager>());
        for (BarrelManager* blast : blasts) {
            // Becomes false when the blown object is destroyed, which ends the loop below. The
            // collider pointer is valid only as long, so the loop tests this handle after each
            // frame before reading bounds.
            Ref<GameObject> thrown(blast->gameObject());
            Collider* shape = thrown->GetComponent<Collider>();
            const float restingTop = shape->bounds().max.y;
            float top = restingTop;
            blast->Call_Explosion();  // what the shot ray does to it
            while (thrown) {
                const Bounds b = shape->bounds();
                // Follows the highest point over the whole flight; the object may be back on the
                // ground, or gone, by the time it is judged.
                top = std::max(top, b.max.y);
                EXPECT_GT(b.min.x, room.min.x) << thrown->name;
                EXPECT_LT(b.max.x, room.max.x) << thrown->name;
                EXPECT_GT(b.min.z, room.min.z) << thrown->name;
                EXPECT_LT(b.max.z, room.max.z) << thrown->name;
                engine.frame();
            }
            // The rise is relative to the resting top: one resting at 1.0 must peak above 1.25.
            // The limit below is an absolute height, so the bomb, planted high on the wall, has
            // less room to climb.
            EXPECT_GT(top, restingTop + 0.25f);  // thrown, not a dud
            EXPECT_LT(top, content::ArenaLayout().wallHeight);
        }
    }
}

}  // namespace
