/*
 * Checks the rig that HumanoidRig builds from the first character look: how the bones are
 * parented, how it stands at rest, what moves when a bone turns, and which materials a new look
 * brings. The fixture builds a new rig for each test, so a test may pose or recolour it freely.
 * The proportions test needs neither engine nor objects and works on RigProportions alone.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/kit/CharacterLooks.h"
#include "content/kit/HumanoidRig.h"
#include "content/kit/Materials.h"
#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"

using namespace gw;
using namespace gw::content;

namespace {

// The order of the members matters: they are initialised as declared, so the Engine exists by the
// time GameObject::Create runs for the root.
struct HumanoidRigTest : testing::Test {
    Engine engine;
    GameObject* root = GameObject::Create("Rig");
    void SetUp() override { HumanoidRig::build(*root, CharacterLooks::at(0)); }
};

}  // namespace

TEST_F(HumanoidRigTest, every_bone_hangs_from_its_parent_in_the_chain) {
    using B = HumanBone;
    // Pairs each bone with the name of the object it must hang from. The hips are the top of the
    // chain and hang from the root itself, which the fixture names "Rig".
    const std::pair<B, const char*> chain[] = {
        {B::Hips, "Rig"},           {B::Spine, "Hips"},         {B::Chest, "Spine"},         {B::Neck, "Chest"},
        {B::Head, "Neck"},          {B::LeftUpperArm, "Chest"}, {B::LeftLowerArm, "LeftUpperArm"},
        {B::LeftHand, "LeftLowerArm"}, {B::RightUpperArm, "Chest"}, {B::RightLowerArm, "RightUpperArm"},
        {B::RightHand, "RightLowerArm"}, {B::LeftUpperLeg, "Hips"}, {B::LeftLowerLeg, "LeftUpperLeg"},
        {B::LeftFoot, "LeftLowerLeg"}, {B::RightUpperLeg, "Hips"}, {B::RightLowerLeg, "RightUpperLeg"},
        {B::RightFoot, "RightLowerLeg"},
    };
    // A bone added to HumanBone fails here until it gets a row above.
    ASSERT_EQ(std::size(chain), size_t(HumanBone::Count));
    for (const auto& [bone, parent] : chain) {
        SCOPED_TRACE(std::string(boneName(bone)));
        GameObject* b = HumanoidRig::bone(*root, bone);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->name, boneName(bone));
        ASSERT_NE(b->parent(), nullptr);
        EXPECT_EQ(b->parent()->name, parent);
    }
}

TEST_F(HumanoidRigTest, the_rest_pose_stands_about_one_eighty_with_feet_on_the_ground_and_hands_at_the_sides) {
    // Both start far outside any real height, so the first corner replaces them.
    float top = -1e9f, bottom = 1e9f;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
        const Bounds& b = r->mesh->bounds;
        for (int i = 0; i < 8; ++i) {
            // The three low bits of `i` choose min or max for x, y and z, so 0 to 7 visit all
            // eight corners: 5 is binary 101 and gives max x, min y, max z. Each corner is
            // transformed because, on a turned part, any of them may be the highest or lowest in
            // the world.
            const glm::vec3 corner(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
            const float y = r->transform().TransformPoint(corner).y;
            top = std::max(top, y);
            bottom = std::min(bottom, y);
        }
    }
    EXPECT_NEAR(bottom, 0.f, 0.02f);
    EXPECT_NEAR(top, 1.8f, 0.1f);
    const glm::vec3 left = HumanoidRig::bone(*root, HumanBone::LeftHand)->transform().position();
    const glm::vec3 right = HumanoidRig::bone(*root, HumanBone::RightHand)->transform().position();
    // The left side is at negative x. Hands more than 0.2 out are clear of the middle, and the
    // height check below tells hanging arms from outstretched ones, whose hands would be level
    // with the shoulders.
    EXPECT_LT(left.x, -0.2f);
    EXPECT_GT(right.x, 0.2f);
    EXPECT_LT(left.y, 1.0f) << "arms hang down, not out in a T";
}

TEST_F(HumanoidRigTest, rotating_a_bone_moves_its_own_parts_and_leaves_the_rest) {
    GameObject* forearm = HumanoidRig::find(*root, "Mesh_LeftForearm");
    GameObject* hand = HumanoidRig::find(*root, "Mesh_LeftHand");
    GameObject* otherHand = HumanoidRig::find(*root, "Mesh_RightHand");
    GameObject* head = HumanoidRig::find(*root, "Mesh_Head");
    // find gives null for a part the look does not have, so either name will do for the lower arm.
    ASSERT_TRUE(forearm || HumanoidRig::find(*root, "Mesh_LeftSleeve"));
    ASSERT_TRUE(hand && otherHand && head);
    const glm::vec3 handBefore = hand->transform().position(), otherBefore = otherHand->transform().position();
    const glm::vec3 headBefore = head->transform().position();
    // Turns the hanging arm by a quarter about x, which swings it towards positive z. The hand is
    // not touched directly: it moves because its bone hangs from the upper arm through the lower
    // arm.
    HumanoidRig::bone(*root, HumanBone::LeftUpperArm)->transform().localEulerAngles({-90, 0, 0});
    EXPECT_GT(glm::distance(hand->transform().position(), handBefore), 0.3f);
    EXPECT_GT(hand->transform().position().z, handBefore.z + 0.3f) << "raising the arm forward brings the hand forward";
    // Exact equality is right here: the turned bone is no ancestor of the other hand or the head,
    // so their world positions come from unchanged transforms.
    EXPECT_EQ(otherHand->transform().position(), otherBefore);
    EXPECT_EQ(head->transform().position(), headBefore);
    // The head has not moved so far, so `headBefore` still serves as the starting point for the
    // neck.
    HumanoidRig::bone(*root, HumanBone::Neck)->transform().localEulerAngles({0, 0, 40});
    EXPECT_GT(glm::distance(head->transform().position(), headBefore), 0.05f);
}

TEST_F(HumanoidRigTest, apply_look_swaps_skin_and_cloth_materials_on_the_same_shapes) {
    const RigLook& other = CharacterLooks::at(5);
    const size_t parts = root->GetComponentsInChildren<MeshRenderer>().size();
    HumanoidRig::applyLook(*root, other);
    EXPECT_EQ(root->GetComponentsInChildren<MeshRenderer>().size(), parts);
    const auto skin = HumanoidRig::renderers(*root, HumanoidRig::Slot::Skin);
    const auto top = HumanoidRig::renderers(*root, HumanoidRig::Slot::Top);
    // An empty slot would let the loops below pass without checking a single part.
    ASSERT_FALSE(skin.empty());
    ASSERT_FALSE(top.empty());
    // This needs Materials to hand out an equal material each time it is asked for the same
    // colour, not a new one per call.
    for (MeshRenderer* r : skin) EXPECT_EQ(r->material(), Materials::skin(other.skin)) << r->gameObject()->name;
    for (MeshRenderer* r : top) EXPECT_EQ(r->material(), Materials::cloth(other.top)) << r->gameObject()->name;
}

TEST(RigProportions, every_bone_has_a_ragdoll_shape_and_scaling_keeps_the_height_asked_for) {
    const RigProportions p = RigProportions{}.scaled(1.9f, 1.2f);
    EXPECT_NEAR(p.standingHeight(), 1.9f, 1e-4f);
    for (int b = 0; b < int(HumanBone::Count); ++b) {
        const auto shape = p.boneShape(HumanBone(b));
        EXPECT_GT(shape.radius, 0.f) << boneName(HumanBone(b));
        EXPECT_GT(shape.length, 0.f) << boneName(HumanBone(b));
    }
    // Both sides have the same height, so the wider shoulders can come only from the second
    // factor, 1.2 against 1.
    EXPECT_GT(p.shoulderWidth, RigProportions{}.scaled(1.9f, 1.f).shoulderWidth);
}
