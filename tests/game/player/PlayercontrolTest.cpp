/*
 * Drives the player controller through stances, damage, reloading, firing, zooming, grenade
 * throws, sounds and hand placement, and checks what reaches the animator, camera, weapon and
 * canvas. Much of this behaviour is delayed, so the tests call a method, run simulated time to
 * just before or just after an expected moment, and then read the state. Thrown extends the shared
 * fixture with a grenade template, which it registers before the base set-up runs. Waits add up
 * within a test, so changing one of them shifts the later checks.
 */
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/PlayerSounds.h"
#include "tests/game/player/PlayerFixture.h"

using namespace gw;
using gw::test::PlayerFixture;

namespace {

struct PlayercontrolTest : PlayerFixture {};

// Runs the stances on one player in sequence, so each case also proves that the flags and layer
// weights of the stance before it were undone.
TEST_F(PlayercontrolTest, each_stance_sets_its_animation_camera_height_and_flags) {
    struct Case {
        void (Playercontrol::*op)();
        const char* trigger;
        bool prone, idleMode, crouchMode, proneMode;
        float layer1, layer2, height;
        Playercontrol::Playerstates state;
    } cases[] = {
        {&Playercontrol::Crouchnow, "Crouch", false, false, true, false, 1, 0, 3, Playercontrol::Playerstates::Crouch},
        {&Playercontrol::Pronenow, "Prone", true, false, false, true, 0, 1, 2, Playercontrol::Playerstates::Prone},
        {&Playercontrol::Idlenow, "Idle", false, true, false, false, 1, 0, 4, Playercontrol::Playerstates::Normal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        // A trigger can stay set from an earlier call. Clearing all three means that the one read
        // below was set by this stance.
        for (const char* t : {"Idle", "Crouch", "Prone"}) anim->ResetTrigger(t);
        (player->*c.op)();
        EXPECT_TRUE(anim->GetBool(c.trigger));
        EXPECT_EQ(anim->GetBool("Isprone"), c.prone);
        EXPECT_EQ(anim->GetBool("Idlemode"), c.idleMode);
        EXPECT_EQ(anim->GetBool("Crouchmode"), c.crouchMode);
        EXPECT_EQ(anim->GetBool("Pronemode"), c.proneMode);
        EXPECT_EQ(anim->GetLayerWeight(1), c.layer1);
        EXPECT_EQ(anim->GetLayerWeight(2), c.layer2);
        EXPECT_EQ(player->Camyoffsetval, c.height);
        EXPECT_EQ(player->Previouscamyoffset, c.height);
        // Derived from the expected state instead of having a column of its own: true for the
        // Crouch case and false for the other two.
        EXPECT_EQ(player->IsCrouching, c.state == Playercontrol::Playerstates::Crouch);
        EXPECT_EQ(player->IsProne, c.prone);
        EXPECT_EQ(player->Currentplayerstate, c.state);
    }
    // The last case left the player in Normal, so two toggles have to end there again.
    player->CheckProne();
    player->CheckProne();
    EXPECT_EQ(player->Currentplayerstate, Playercontrol::Playerstates::Normal);
}

// Damage of 60 leaves the player alive and a further 40 brings health to exactly 0, which must
// already count as dead. The 15 that follows may neither push health below 0 nor raise the death
// count to 2.
TEST_F(PlayercontrolTest, health_reaching_exactly_zero_is_a_death_and_damage_while_dead_changes_nothing) {
    player->Checkhealth(60);
    EXPECT_FALSE(player->Isdead);
    player->Checkhealth(40);
    EXPECT_TRUE(player->Isdead);
    EXPECT_EQ(player->Nooftimesdead, 1);
    player->Checkhealth(15);  // a zombie still swinging during the revive offer
    EXPECT_EQ(player->Health, 0);
    EXPECT_EQ(player->Nooftimesdead, 1);
}

TEST_F(PlayercontrolTest, fire_held_during_a_reload_fires_nothing_and_the_camera_shows_no_firing) {
    player->Reloadnow();
    // Cleared after the reload begins, so a Fire trigger found later was set during the wait.
    anim->ResetTrigger("Fire");
    player->Firenow();
    // One second is still inside the reload. With the 1.6 s further down, 2.6 s have passed and
    // the reload is over, without Firenow being called again.
    engine.runFor(1.0);
    EXPECT_FALSE(anim->GetBool("Fire"));
    EXPECT_EQ(weapon->FiredBullets, 0);
    EXPECT_FALSE(camAnim->GetBool("IsFiring"));
    engine.runFor(1.6);  // the magazine is full again and the held trigger fires
    EXPECT_FALSE(player->IsReloading);
    EXPECT_GT(weapon->FiredBullets, 0);
    EXPECT_TRUE(camAnim->GetBool("IsFiring"));
}

TEST_F(PlayercontrolTest, a_dry_magazine_drops_the_zoom_for_the_reload_and_brings_it_back) {
    // A magazine of 3 runs dry quickly, which makes the weapon start the reload without a call to
    // Reloadnow.
    weapon->MagazineSize = 3;
    player->Zoombuttonclicked();
    // The overlay and the camera mask follow the zoom press after about a quarter of a second, so
    // 0.3 s is enough to see both.
    engine.runFor(0.3);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(cam->cullingMask, 0x3u);
    player->Firenow();
    engine.runFor(0.25);  // three shots at 0.1 s apart empty it
    // Letting go here matters for the bullet count below: a trigger still held would fire again as
    // soon as the reload ended, and FiredBullets would not stay 0.
    player->Stopfire();
    EXPECT_TRUE(player->IsReloading);
    EXPECT_FALSE(player->IsZoom);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(cam->cullingMask, 0x1u);
    engine.runFor(2.6);
    EXPECT_FALSE(player->IsReloading);
    EXPECT_TRUE(player->IsZoom);
    EXPECT_EQ(weapon->FiredBullets, 0);
    // IsZoom is already true when the reload ends, but the overlay needs the zoom-in delay once
    // more.
    engine.runFor(0.3);
    EXPECT_TRUE(overlay->activeSelf());
}

// The second press comes at 0.1 s, before the switch due at about 0.25 s. The crosshair returns at
// once, yet the pending switch is not cancelled, and by 0.3 s the overlay is on and the mask is
// 0x3.
TEST_F(PlayercontrolTest, zooming_out_within_a_quarter_second_still_lets_the_overlay_and_mask_come_on) {
    player->Zoombuttonclicked();
    engine.runFor(0.1);
    player->Zoombuttonclicked();
    EXPECT_TRUE(display->Crosshair->gameObject()->activeSelf());
    engine.runFor(0.2);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(cam->cullingMask, 0x3u);
}

// The view settles near 40 while firing and near 60 at rest. After the release, 1.8 s is still
// inside the two-second hold and 2.2 s is past it; the last 1.5 s gives the view time to widen
// again. The 0.5 tolerance allows for a gradual approach.
TEST_F(PlayercontrolTest, the_field_of_view_narrows_while_shooting_and_returns_two_seconds_after_the_fire_control_is_let_go) {
    player->Firenow();
    engine.runFor(1.0);
    EXPECT_NEAR(cam->fieldOfView, 40, 0.5);
    player->Stopfire();
    engine.runFor(1.8);
    EXPECT_TRUE(player->IsShooting);
    EXPECT_NEAR(cam->fieldOfView, 40, 0.5);
    engine.runFor(0.4);
    EXPECT_FALSE(player->IsShooting);
    engine.runFor(1.5);
    EXPECT_NEAR(cam->fieldOfView, 60, 0.5);
}

struct Thrown : PlayerFixture {
    void SetUp() override {
        // Registered before the base set-up and looked up by name afterwards, when the player
        // already exists to receive the template.
        Template::Register("TestGrenade", [](GameObject& root) {
            root.name = "TestGrenade";
            root.AddComponent<SphereCollider>()->radius = 0.1f;
            root.AddComponent<Rigidbody>()->mass = 0.5f;
        });
        PlayerFixture::SetUp();
        player->Granadeprefab = Template("TestGrenade");
    }
    // Counts rigid bodies as grenades, which works because the fixture gives none to the
    // character. A test that adds a Rigidbody elsewhere would throw the count off.
    int grenades() const { return int(Object::FindObjectsOfType<Rigidbody>().size()); }
};

// The waits bracket the release: nothing exists at 0.45 s and one body exists at 0.55 s. The view
// is never turned here, so the throw goes along +z at about 15. The stored count drops from 3 to
// 2, and the counter's text follows.
TEST_F(Thrown, a_grenade_leaves_the_hand_half_a_second_later_along_the_view_ends_the_zoom_and_takes_one_from_the_store) {
    player->Zoombuttonclicked();
    player->Throwgrenade();
    EXPECT_FALSE(player->IsZoom);
    engine.runFor(0.45);
    EXPECT_EQ(grenades(), 0);
    engine.runFor(0.1);
    ASSERT_EQ(grenades(), 1);
    const Rigidbody* body = Object::FindObjectsOfType<Rigidbody>()[0];
    EXPECT_NEAR(body->velocity().z, 15, 0.5);
    EXPECT_EQ(StaticVariables::_iGrenadeCount(), 2);
    EXPECT_EQ(display->Avalialbegrenadestext->text, "2");
    engine.runFor(1.0);
    EXPECT_FALSE(player->IsZoom);  // not restored after the throw
}

// With one grenade in store, two presses come together and a third at 0.2 s, all before the
// release at half a second. If each had counted, the store would end at -2; it ends at 0 with one
// grenade thrown.
TEST_F(Thrown, presses_while_a_throw_is_pending_are_ignored_so_the_store_never_goes_below_zero) {
    StaticVariables::_iGrenadeCount(1);
    player->Throwgrenade();
    player->Throwgrenade();
    engine.runFor(0.2);
    player->Throwgrenade();
    engine.runFor(1.0);
    EXPECT_EQ(grenades(), 1);
    EXPECT_EQ(StaticVariables::_iGrenadeCount(), 0);
}

}  // namespace

namespace {

TEST_F(PlayercontrolTest, the_magazine_change_sounds_once_as_each_reload_begins) {
    auto* sounds = character->AddComponent<PlayerSounds>();
    sounds->player = player;
    sounds->source = character->AddComponent<AudioSource>();
    // Keeps the source from starting by itself, leaving the clip field as the sign that a reload
    // sounded.
    sounds->source->playOnAwake = false;
    sounds->reload = std::make_shared<AudioClip>();
    engine.frame();
    EXPECT_FALSE(sounds->source->clip);
    player->Reloadnow();
    engine.frame();
    EXPECT_EQ(sounds->source->clip, sounds->reload);
    // Emptied by hand so that a second assignment during the same reload would show up.
    sounds->source->clip = nullptr;
    engine.runFor(1);
    EXPECT_FALSE(sounds->source->clip);  // not again while the reload runs
    // Together with the second before it this makes 3 s, longer than the reload, so the next
    // Reloadnow begins a new one.
    engine.runFor(2);
    player->Reloadnow();
    engine.frame();
    EXPECT_EQ(sounds->source->clip, sounds->reload);
}

}  // namespace

namespace {

// Both guns are tried on the same player, so the second pass also shows that zooming out left
// nothing on. The scope and the sight exclude each other: one is expected to equal the sniper
// flag, the other its opposite.
TEST_F(PlayercontrolTest, a_sniper_zooms_through_its_scope_and_other_guns_through_the_sight) {
    for (bool sniper : {false, true}) {
        SCOPED_TRACE(sniper ? "sniper" : "rifle");
        player->Issnipergun = sniper;
        player->Zoombuttonclicked();
        engine.runFor(0.3);
        EXPECT_EQ(display->Sniperscope->gameObject()->activeSelf(), sniper);
        EXPECT_EQ(overlay->activeSelf(), !sniper);
        EXPECT_FALSE(display->Crosshair->gameObject()->activeSelf());
        player->Zoombuttonclicked();
        engine.runFor(0.3);  // the pending overlay of the zoom-in came and went with it
        player->Checkscopeimagestatus();
        EXPECT_TRUE(display->Crosshair->gameObject()->activeSelf());
        EXPECT_FALSE(overlay->activeSelf());
    }
}

// Each of the last two cases breaks one condition: prone but reloading, then not reloading but
// crouched. Both must give weight 0.
TEST_F(PlayercontrolTest, prone_and_not_reloading_the_left_hand_holds_the_grip) {
    GameObject* grip = GameObject::Create("LeftHandGrip");
    grip->transform().position({0.2f, 0.3f, 0.9f});
    player->Lefthandobj = grip;
    struct Case {
        void (Playercontrol::*stance)();
        bool reloading;
        float weight;
    } cases[] = {{&Playercontrol::Pronenow, false, 1}, {&Playercontrol::Pronenow, true, 0}, {&Playercontrol::Crouchnow, false, 0}};
    for (const Case& c : cases) {
        (player->*c.stance)();
        // Written directly instead of through Reloadnow, and after the stance call, so the flag
        // holds exactly the case's value when the hand is placed.
        player->IsReloading = c.reloading;
        // Called directly, so the weights can be read without running a frame. The target position
        // is compared just where the weight is above 0.
        player->OnAnimatorIK(0);
        EXPECT_EQ(anim->GetIKPositionWeight(AvatarIKGoal::LeftHand), c.weight);
        EXPECT_EQ(anim->GetIKRotationWeight(AvatarIKGoal::LeftHand), c.weight);
        if (c.weight > 0) EXPECT_EQ(anim->GetIKPosition(AvatarIKGoal::LeftHand), glm::vec3(0.2f, 0.3f, 0.9f));
    }
}

}  // namespace
