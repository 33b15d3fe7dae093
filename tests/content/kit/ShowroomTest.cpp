/*
 * Checks the menu's two sets, the gun showroom and the character stage, through what their cameras
 * see. The fixture builds both; the tests then show one gun or character at a time, project its
 * points into the viewport and compare them with the screen areas kept free for panels. Lines of
 * sight and camera paths are tested by casting a segment against the triangles of the scene. Guns
 * and characters start hidden, so a test has to activate one before measuring it and hide it again
 * afterwards.
 */
#include <algorithm>
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "content/kit/CharacterLooks.h"
#include "content/kit/GunLooks.h"
#include "content/kit/HumanoidRig.h"
#include "content/kit/Showroom.h"
#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/content/scenes/SceneFixture.h"

using namespace gw;
using namespace gw::content;

namespace {

// The menu builds both sets in its scene, as its builder does.
struct ShowroomTest : test::SceneFixture {
    GunShowroom room;
    CharacterStage stage;
    // The base fixture has to be set up first and the menu look applied before the sets are built.
    // The closing frame lets the new objects update once before a test looks at them.
    void SetUp() override {
        SceneFixture::SetUp();
        applyMenuLook();
        room = buildGunShowroom(GunLooks::count());
        stage = buildCharacterStage();
        engine.frame();
    }
    Camera& roomCamera() { return *room.camera->GetComponent<Camera>(); }
    Camera& stageCamera() { return *stage.camera->GetComponent<Camera>(); }
    // Where the menu's glide leaves the camera: the point's local pose.
    void standAt(const GameObject& point) {
        // Copying the local pose reaches the point only because the camera and the points share a
        // parent, which the first test checks.
        room.camera->transform().localPosition(point.transform().localPosition());
        room.camera->transform().localRotation(point.transform().localRotation());
    }
};

// The three low bits of k pick the maximum or minimum on x, y and z: k = 5, binary 101, gives max
// x, min y, max z. Each corner is transformed by itself, so the result follows a rotated object.
std::array<glm::vec3, 8> worldCorners(const MeshRenderer& r) {
    const Bounds b = r.mesh->bounds;
    std::array<glm::vec3, 8> out;
    for (int k = 0; k < 8; ++k)
        out[size_t(k)] = r.transform().TransformPoint({k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y, k & 4 ? b.max.z : b.min.z});
    return out;
}

// The first opaque, drawn triangle crossing the segment, outside `skip`; its renderer's name or "".
std::string firstBlocker(const glm::vec3& from, const glm::vec3& to, const GameObject& skip) {
    // Left unnormalised on purpose: distances along the segment then come out as fractions, 0 at
    // `from` and 1 at `to`.
    const glm::vec3 d = to - from;
    for (MeshRenderer* r : Object::FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled || !r->mesh || r->transform().IsChildOf(&skip.transform())) continue;
        // A renderer without a material counts as opaque.
        if (r->material() && r->material()->blend != BlendMode::Opaque) continue;
        // The segment is given in world space, so the triangles are brought there too.
        const glm::mat4& m = r->transform().localToWorldMatrix();
        const auto& v = r->mesh->vertices;
        const auto& idx = r->mesh->indices;
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            const glm::vec3 a = m * glm::vec4(v[idx[t]].position, 1), b = m * glm::vec4(v[idx[t + 1]].position, 1),
                            c = m * glm::vec4(v[idx[t + 2]].position, 1);
            // Möller–Trumbore, along the segment only.
            const glm::vec3 e1 = b - a, e2 = c - a, p = glm::cross(d, e2);
            const float det = glm::dot(e1, p);
            // The determinant nears zero when the segment runs parallel to the triangle, and
            // dividing by it would blow up. Taking the absolute value keeps triangles seen from
            // behind as blockers.
            if (std::abs(det) < 1e-9f) continue;
            const glm::vec3 s = from - a;
            // u and w are the hit's weights for the corners b and c. The hit lies inside when
            // neither is negative and their sum is at most 1.
            const float u = glm::dot(s, p) / det;
            if (u < 0 || u > 1) continue;
            const glm::vec3 q = glm::cross(s, e1);
            const float w = glm::dot(d, q) / det, h = glm::dot(e2, q) / det;
            if (w < 0 || u + w > 1) continue;
            // Drops a thousandth at either end, so a surface that an endpoint touches does not
            // block: on a segment of 10 units that is 0.01. The search stops at the first hit in
            // iteration order, which need not be the nearest.
            if (h > 0.001f && h < 0.999f) return r->gameObject()->name;
        }
    }
    return "";
}

}  // namespace

TEST_F(ShowroomTest, builds_every_gun_and_character_hidden_with_its_camera_point_and_no_gameplay_parts) {
    for (const Log::Line& line : Log::captured()) EXPECT_LT(int(line.level), int(LogLevel::Warning)) << line.text;
    EXPECT_EQ(room.root->name, "GunShowroom");
    EXPECT_TRUE(room.root->activeSelf());
    EXPECT_EQ(room.camera->name, "_gUpgradeCam");
    EXPECT_EQ(room.camera->tag, "MainCamera");
    EXPECT_EQ(Camera::main(), &roomCamera());
    EXPECT_EQ(room.menuView->name, "MenuViewPoint");
    // The camera starts out at the menu's viewpoint.
    EXPECT_EQ(room.camera->transform().position(), room.menuView->transform().position());

    ASSERT_EQ(int(room.guns.size()), GunLooks::count());
    ASSERT_EQ(room.camPoints.size(), room.guns.size());
    for (size_t i = 0; i < room.guns.size(); ++i) {
        EXPECT_EQ(room.guns[i]->name, GunLooks::at(int(i)).name);
        EXPECT_FALSE(room.guns[i]->activeSelf()) << room.guns[i]->name;
        // Names count from 1 while the lists count from 0, so guns[0] goes with "CamPos1".
        EXPECT_EQ(room.camPoints[i]->name, "CamPos" + std::to_string(i + 1));
        // The glide moves the camera in its parent's space towards the point's local pose.
        EXPECT_EQ(room.camPoints[i]->transform().parent(), room.camera->transform().parent());
    }

    EXPECT_EQ(stage.envi->name, "_gOfcEnvi");
    EXPECT_FALSE(stage.envi->activeSelf());
    ASSERT_EQ(int(stage.characters.size()), CharacterLooks::count());
    for (size_t i = 0; i < stage.characters.size(); ++i) {
        GameObject& who = *stage.characters[i];
        EXPECT_EQ(who.name, "Character" + std::to_string(i + 1));
        EXPECT_FALSE(who.activeSelf()) << who.name;
        // The characters are inactive here, so the search has to include inactive objects. An
        // Animator is the one behaviour they may carry.
        for (Behaviour* b : who.GetComponentsInChildren<Behaviour>(true))
            EXPECT_NE(dynamic_cast<Animator*>(b), nullptr) << who.name << " carries a " << b->typeName();
    }
}

TEST_F(ShowroomTest, every_camera_point_frames_its_swaying_gun_right_of_the_name_panel_and_the_glide_between_them_is_clear) {
    // The stands sway together; look at every gun at four moments of a swing.
    for (int moment = 0; moment < 4; ++moment) {
        for (size_t i = 0; i < room.guns.size(); ++i) {
            SCOPED_TRACE(room.guns[i]->name + " at moment " + std::to_string(moment));
            // Shown one at a time, so that no other gun stands in the line of sight tested below.
            room.guns[i]->SetActive(true);
            standAt(*room.camPoints[i]);
            auto* mesh = room.guns[i]->GetComponentInChildren<MeshRenderer>();
            ASSERT_NE(mesh, nullptr);
            glm::vec3 lo(1e9f), hi(-1e9f);
            for (const glm::vec3& corner : worldCorners(*mesh)) {
                const glm::vec3 vp = roomCamera().WorldToViewportPoint(corner);
                // A corner at or behind the near plane has no useful projection and would spoil
                // the extents, so the test stops here.
                ASSERT_GT(vp.z, roomCamera().nearClipPlane);
                // The rectangle around the eight projected corners encloses the whole mesh, so if
                // it keeps within the limits, the gun does too.
                lo = glm::min(lo, vp);
                hi = glm::max(hi, vp);
            }
            // Clear of the name panel on the left third and the stats along the bottom, and whole.
            EXPECT_GT(lo.x, 0.3f);
            EXPECT_LT(hi.x, 0.98f);
            EXPECT_GT(lo.y, 0.2f);
            EXPECT_LT(hi.y, 0.95f);
            // Big enough to read: at least a sixth of the width.
            EXPECT_GT(hi.x - lo.x, 1.f / 6.f);
            const glm::vec3 centre = mesh->transform().TransformPoint(mesh->mesh->bounds.center());
            // The gun itself is skipped, since its own surface lies in front of its centre.
            EXPECT_EQ(firstBlocker(room.camera->transform().position(), centre, *room.guns[i]), "");
            room.guns[i]->SetActive(false);
        }
        // 210 frames pass between moments, which brings the stands to another phase of their
        // swing.
        engine.runFrames(int(3.5f * 60));
    }
    // Browsing glides the camera from one point to the next in a straight line.
    for (size_t i = 0; i + 1 < room.camPoints.size(); ++i)
        EXPECT_EQ(firstBlocker(room.camPoints[i]->transform().position(), room.camPoints[i + 1]->transform().position(), *room.camera), "")
            << room.camPoints[i]->name << " to the next";
}

TEST_F(ShowroomTest, stage_camera_covers_the_showroom_view_and_frames_each_character_who_slides_in_from_offstage) {
    Camera& over = stageCamera();
    // To hide the showroom, the stage camera must come after the room's camera in depth, clear
    // more than depth, fill the whole viewport and draw to the screen instead of a texture.
    EXPECT_GT(over.depth, roomCamera().depth);
    EXPECT_NE(over.clearFlags, CameraClearFlags::Depth);
    EXPECT_NE(over.clearFlags, CameraClearFlags::Nothing);
    EXPECT_EQ(over.rect, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(over.targetTexture, nullptr);
    EXPECT_FALSE(stage.camera->activeInHierarchy());

    // Neither camera reaches the other set.
    for (MeshRenderer* r : room.root->GetComponentsInChildren<MeshRenderer>(true))
        for (const glm::vec3& c : worldCorners(*r))
            ASSERT_GT(glm::distance(c, stage.camera->transform().position()), over.farClipPlane) << r->gameObject()->name;
    // Tests the stage set against the room camera's menu view and the two ends of its row of gun
    // points. The set is still inactive, hence the `true`.
    for (MeshRenderer* r : stage.envi->GetComponentsInChildren<MeshRenderer>(true))
        for (const GameObject* view : {room.menuView, room.camPoints.front(), room.camPoints.back()})
            for (const glm::vec3& c : worldCorners(*r))
                ASSERT_GT(glm::distance(c, view->transform().position()), roomCamera().farClipPlane) << r->gameObject()->name;

    // Activating the set also switches on its camera, which was inactive in the hierarchy until
    // now.
    stage.envi->SetActive(true);
    EXPECT_TRUE(stage.camera->activeInHierarchy());
    for (GameObject* who : stage.characters) {
        SCOPED_TRACE(who->name);
        who->SetActive(true);
        engine.runFrames(2);
        const glm::vec3 feet = over.WorldToViewportPoint(who->transform().position());
        const glm::vec3 head = over.WorldToViewportPoint(HumanoidRig::bone(*who, HumanBone::Head)->transform().position());
        // Whole, above the price panel along the bottom, right of the name on the left.
        EXPECT_GT(feet.y, 0.1f);
        EXPECT_LT(head.y, 0.92f);
        // Viewport y grows upward, so the distance from feet to head must fill more than half the
        // height: feet at 0.2 and head at 0.85 give 0.65.
        EXPECT_GT(head.y - feet.y, 0.5f);
        for (const glm::vec3& p : {feet, head}) {
            EXPECT_GT(p.x, 0.45f);
            EXPECT_LT(p.x, 0.8f);
        }
        // The slide starts at local z + 5, outside the view.
        const Transform* spot = who->transform().parent();
        // The offset of 5 is applied in the parent's space, so it has to go through the parent's
        // transform to become a world position.
        const glm::vec3 start = spot->TransformPoint(who->transform().localPosition() + glm::vec3(0, 0, 5));
        // Raised by 0.9 to test the body instead of the spot on the floor.
        const glm::vec3 startVp = over.WorldToViewportPoint(start + glm::vec3(0, 0.9f, 0));
        // Behind the camera x says nothing about visibility, so a negative z counts as offstage by
        // itself.
        EXPECT_TRUE(startVp.x > 1.05f || startVp.x < -0.05f || startVp.z < 0) << startVp.x;
        who->SetActive(false);
    }
}

TEST_F(ShowroomTest, a_gun_count_the_looks_cannot_fill_is_logged_and_shows_every_gun) {
    // Zero, a negative count and one more than the looks provide must all fall back to the full
    // set.
    for (int count : {0, -3, GunLooks::count() + 1}) {
        // Cleared on each pass, so that the message found below comes from this call.
        Log::clearCaptured();
        const GunShowroom other = buildGunShowroom(count);
        EXPECT_EQ(int(other.guns.size()), GunLooks::count()) << count;
        EXPECT_EQ(other.camPoints.size(), other.guns.size());
        EXPECT_TRUE(Log::capturedContains("The showroom cannot show")) << count;
        Object::Destroy(other.root);
    }
    Log::clearCaptured();
    // A count within range is taken as given, without the message.
    EXPECT_EQ(buildGunShowroom(3).guns.size(), 3u);
    EXPECT_FALSE(Log::capturedContains("The showroom cannot show"));
}
