/*
 * Checks the tables of looks for characters, guns, zombies and explosives, and the objects built
 * from them. For the tables, chosen traits go into sets, whose size shows whether two entries
 * coincide. For the objects, a builder runs on a new GameObject and the result is searched by
 * name, bone or tag. Those names and tags are written out here as plain strings, so renaming one
 * in a builder means changing it here too.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "content/kit/CharacterLooks.h"
#include "content/kit/ExplosiveLooks.h"
#include "content/kit/GunLooks.h"
#include "content/kit/HumanoidRig.h"
#include "content/kit/ZombieLooks.h"
#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"

using namespace gw;
using namespace gw::content;

namespace {

struct LooksTest : testing::Test {
    Engine engine;
};

// Looks through all levels below the object, not just its direct children, and serves guns and
// explosives as well as rigs. It gives null when nothing has the name, which the crawler test uses
// to show that a part is absent.
GameObject* child(const GameObject& go, std::string_view name) { return HumanoidRig::find(go, name); }

}  // namespace

TEST_F(LooksTest, all_fourteen_characters_build_as_players_with_their_rig_points_and_first_gun_shown) {
    ASSERT_EQ(CharacterLooks::count(), 14);
    for (int i = 0; i < CharacterLooks::count(); ++i) {
        SCOPED_TRACE(CharacterLooks::at(i).name);
        GameObject* root = GameObject::Create("Player");
        // The pair holds the indices of the guns to carry. The last character gets 13 and 14,
        // still within the 20 guns. Both are built under "Allguns", but only the first is active.
        CharacterLooks::buildPlayer(*root, i, {i, i + 1});
        for (const char* name : {"Target", "Cameratarget", "Granadepos", "Allguns"}) EXPECT_NE(child(*root, name), nullptr) << name;
        // There is exactly one object between the camera target and the player's root.
        EXPECT_EQ(child(*root, "Cameratarget")->parent()->parent(), root);
        GameObject* guns = child(*root, "Allguns");
        ASSERT_EQ(guns->children().size(), 2u);
        EXPECT_TRUE(guns->children()[0]->activeSelf());
        EXPECT_FALSE(guns->children()[1]->activeSelf());
        EXPECT_GE(root->GetComponentsInChildren<MeshRenderer>().size(), 15u);
    }
}

TEST_F(LooksTest, no_two_characters_share_a_material_set_or_a_silhouette) {
    using Silhouette = std::tuple<int, int, int, bool, bool, bool>;
    // A set drops equal entries, so it reaches 14 only if no two characters agree in every value
    // of the tuple. They may share some of them: two with the same skin and top still count as
    // different if the green of their hair differs.
    std::set<std::tuple<float, float, float, float, float, float>> colours;
    std::set<Silhouette> shapes;
    std::set<std::string> names;
    for (const RigLook& l : CharacterLooks::all()) {
        colours.insert({l.skin.r, l.top.r, l.top.g, l.top.b, l.bottom.b, l.hair.g});
        shapes.insert({int(l.hairStyle), int(l.headwear), int(l.topStyle), l.beard, l.backpack, l.gloves});
        names.insert(l.name);
    }
    EXPECT_EQ(colours.size(), 14u);
    EXPECT_EQ(shapes.size(), 14u);
    EXPECT_EQ(names.size(), 14u);
}

TEST_F(LooksTest, all_twenty_guns_build_with_a_muzzle_at_the_barrel_end_and_their_grip_points) {
    ASSERT_EQ(GunLooks::count(), 20);
    GameObject* rack = GameObject::Create("Rack");
    std::set<std::string> names;
    int snipers = 0;
    for (int i = 0; i < GunLooks::count(); ++i) {
        const GunLook& look = GunLooks::at(i);
        SCOPED_TRACE(look.name);
        names.insert(look.name);
        // Adds 1 for a sniper and 0 for any other gun.
        snipers += look.isSniper();
        GameObject* gun = GunLooks::build(*rack, i);
        EXPECT_EQ(gun->name, look.name);
        GameObject* muzzle = child(*gun, "Muzzle");
        ASSERT_NE(muzzle, nullptr);
        for (const char* name : {"LeftHandGrip", "ShellPos", "MuzzleFlash"}) EXPECT_NE(child(*gun, name), nullptr) << name;
        EXPECT_FALSE(child(*gun, "MuzzleFlash")->activeSelf());
        const Bounds b = GunLooks::mesh(i)->bounds;
        // The barrel points along positive z, so the largest z of the mesh is its tip. The
        // muzzle's position is relative to its parent, so putting it under some other part of the
        // gun would change what is compared here.
        EXPECT_NEAR(muzzle->transform().localPosition().z, b.max.z, 0.02f) << "the muzzle is the front of the gun";
        // Holds only while the rack, the gun and the muzzle are all unrotated, since forward is a
        // world direction.
        EXPECT_EQ(muzzle->transform().forward(), glm::vec3(0, 0, 1));
    }
    EXPECT_EQ(names.size(), 20u);
    EXPECT_EQ(snipers, 4);
}

TEST_F(LooksTest, guns_differ_in_silhouette) {
    // Two guns clash only if all nine traits match. The lengths are compared exactly, so even a
    // small difference in barrel length keeps two guns of the same type apart.
    std::set<std::tuple<int, int, int, int, float, float, bool, bool, bool>> shapes;
    for (const GunLook& g : GunLooks::all())
        shapes.insert({int(g.type), int(g.mag), int(g.stock), int(g.sight), g.receiverLength, g.barrelLength, g.suppressor, g.bipod,
                       g.doubleBarrel});
    EXPECT_EQ(shapes.size(), 20u);
}

TEST_F(LooksTest, an_unknown_look_index_is_logged_and_falls_back_to_the_first) {
    // Compares addresses: the fallback must return the first entry of the table itself, not a copy
    // of it. The two calls cover both ends, 99 past the last entry and -1 before the first.
    EXPECT_EQ(&CharacterLooks::at(99), &CharacterLooks::at(0));
    EXPECT_EQ(&GunLooks::at(-1), &GunLooks::at(0));
    EXPECT_TRUE(Log::capturedContains("no character look 99"));
    EXPECT_TRUE(Log::capturedContains("no gun look -1"));
}

TEST_F(LooksTest, every_zombie_has_a_detachable_tagged_head_tagged_body_bones_and_hidden_neck_blood) {
    for (int k = 0; k < ZombieLooks::kKinds; ++k)
        for (int set = 0; set < ZombieLooks::kSets; ++set) {
            const auto kind = ZombieLooks::Kind(k);
            SCOPED_TRACE(std::string(ZombieLooks::kindName(kind)) + " " + std::to_string(set));
            GameObject* z = GameObject::Create("Zombie");
            ZombieLooks::build(*z, kind, set);
            GameObject* head = HumanoidRig::bone(*z, HumanBone::Head);
            ASSERT_NE(head, nullptr);
            EXPECT_EQ(head->tag, "Head");
            EXPECT_EQ(head->parent()->name, "Neck");
            EXPECT_NE(head->GetComponentInChildren<MeshRenderer>(), nullptr);
            GameObject* blood = child(*z, "NeckBlood");
            ASSERT_NE(blood, nullptr);
            // The blood hangs beside the head and not under it; otherwise switching the head off
            // would keep the blood hidden as well.
            EXPECT_EQ(blood->parent()->name, "Neck");
            EXPECT_FALSE(blood->activeSelf());
            for (HumanBone b : {HumanBone::Hips, HumanBone::Chest, HumanBone::LeftUpperLeg, HumanBone::RightUpperArm})
                EXPECT_EQ(HumanoidRig::bone(*z, b)->tag, "Body") << boneName(b);
            // Taking the head off hides the face with it and nothing else.
            const size_t shown = z->GetComponentsInChildren<MeshRenderer>().size();
            head->SetActive(false);
            blood->SetActive(true);
            // Inactive objects are left out of this count. The blood is now shown and may have
            // added to it, so a lower total means that the hidden head took away more renderers
            // than the blood brought in.
            const size_t after = z->GetComponentsInChildren<MeshRenderer>().size();
            EXPECT_LT(after, shown);
            EXPECT_NE(HumanoidRig::bone(*z, HumanBone::Chest)->GetComponentInChildren<MeshRenderer>(), nullptr);
        }
}

TEST_F(LooksTest, zombie_kinds_differ_and_the_two_sets_change_skin_and_shirt) {
    const RigLook walker = ZombieLooks::look(ZombieLooks::Kind::Walker, 0);
    const RigLook crawler = ZombieLooks::look(ZombieLooks::Kind::Crawler, 0);
    const RigLook brute = ZombieLooks::look(ZombieLooks::Kind::Brute, 0);
    EXPECT_FALSE(crawler.lowerLegs);
    GameObject* c = GameObject::Create("Crawler");
    ZombieLooks::build(*c, ZombieLooks::Kind::Crawler, 0);
    // Without lower legs the builder leaves out the shin and adds a stump, while the bones below
    // stay in place.
    EXPECT_EQ(child(*c, "Mesh_LeftShin"), nullptr);
    EXPECT_NE(child(*c, "Mesh_LeftStump"), nullptr);
    EXPECT_NE(HumanoidRig::bone(*c, HumanBone::LeftFoot), nullptr) << "the bones stay for clips and ragdolls";
    EXPECT_TRUE(walker.lowerLegs);
    // The brute is measured against the walker, so both can be resized as long as the ratios hold:
    // shoulders over 1.3 times as wide, arms over 1.5 times as thick and 1.25 times as long. The
    // hunch alone has a fixed limit.
    EXPECT_GT(brute.body.shoulderWidth, 1.3f * walker.body.shoulderWidth);
    EXPECT_GT(brute.body.armRadius, 1.5f * walker.body.armRadius);
    EXPECT_GT(brute.body.upperArm + brute.body.lowerArm, 1.25f * (walker.body.upperArm + walker.body.lowerArm));
    EXPECT_GT(brute.body.hunch, 20.f);
    for (int k = 0; k < ZombieLooks::kKinds; ++k) {
        const auto kind = ZombieLooks::Kind(k);
        EXPECT_NE(ZombieLooks::skin(kind, 0), ZombieLooks::skin(kind, 1));
        EXPECT_NE(ZombieLooks::shirt(kind, 0), ZombieLooks::shirt(kind, 1));
    }
    GameObject* z = GameObject::Create("Zombie");
    ZombieLooks::build(*z, ZombieLooks::Kind::Walker, 0);
    // The zombie was built with set 0, whose skin differs from that of set 1 as checked above, so
    // a skin part that applySet missed would fail below.
    ZombieLooks::applySet(*z, ZombieLooks::Kind::Walker, 1);
    for (MeshRenderer* r : HumanoidRig::renderers(*z, HumanoidRig::Slot::Skin)) EXPECT_EQ(r->material(), ZombieLooks::skin(ZombieLooks::Kind::Walker, 1));
}

TEST_F(LooksTest, explosives_carry_the_tags_the_blasts_match) {
    GameObject* shelf = GameObject::Create("Shelf");
    // The builders run while this table is being filled, from top to bottom, so all five objects
    // stand on the same shelf before the first check.
    const std::pair<GameObject*, const char*> cases[] = {
        {ExplosiveLooks::landMine(*shelf), "LandMine_Exp"},
        {ExplosiveLooks::barrel(*shelf), "Barrel_Exp"},
        {ExplosiveLooks::timeBomb(*shelf), "TimeBomb"},
        {ExplosiveLooks::grenade(*shelf), "Untagged"},
        {ExplosiveLooks::shell(*shelf), "Untagged"},
    };
    for (const auto& [go, tag] : cases) {
        EXPECT_EQ(go->tag, tag) << go->name;
        EXPECT_NE(go->GetComponentInChildren<MeshRenderer>(), nullptr) << go->name;
    }
    // Index 2 is the time bomb's row, so a row inserted above it would have to change this number.
    EXPECT_NE(child(*cases[2].first, "Mesh_LED"), nullptr);
}
