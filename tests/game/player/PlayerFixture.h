/*
 * Builds a small running game in which a player controller can be driven by direct calls, and
 * keeps raw pointers to its pieces for derived tests. SetUp works in a fixed order: engine
 * systems, the stored grenade count, the manager, the canvas, then a character that stays inactive
 * while its components are added and wired together. The equip hook runs just before activation,
 * then one frame passes, and after it the game state becomes GamePlay. Tests then call the player,
 * advance the engine and read the animator, camera, weapon and canvas objects.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/StaticVariables.h"
#include "game/hud/UIcontrol.h"
#include "game/player/Camfollow.h"
#include "game/player/Playercontrol.h"
#include "game/weapons/WeaponManger.h"

namespace gw::test {

// One playing character as bare objects: its animator with the parameters
// the controller sets, a camera rig without anchor or probes, a gun
// with a weapon on element 0 of Allguns, and the display's crosshair, scope
// and counters. No meshes, no navigation. A test that needs more on the
// character (a controller, movement) adds it in equip(), before it wakes.
struct PlayerFixture : testing::Test {
    // The pointers below are observers: they are filled from Create and AddComponent during SetUp,
    // and nothing in the fixture deletes them.
    Engine engine;
    GameManager* gm = nullptr;
    UIcontrol* display = nullptr;
    Playercontrol* player = nullptr;
    Camfollow* rig = nullptr;
    Camera* cam = nullptr;
    WeaponManger* weapon = nullptr;
    Animator* anim = nullptr;
    Animator* camAnim = nullptr;
    GameObject* character = nullptr;
    GameObject* overlay = nullptr;

    // Makes a controller that has parameters but no motion, because each layer gets one Rest state
    // with nullptr. Three layers are needed since the stance test reads the weights of layers 1
    // and 2.
    static AnimatorControllerPtr parameters(std::initializer_list<const char*> triggers, std::initializer_list<const char*> bools,
                                            std::initializer_list<const char*> floats = {}) {
        auto c = std::make_shared<AnimatorController>("Test");
        for (const char* t : triggers) c->addTrigger(t);
        for (const char* b : bools) c->addBool(b);
        for (const char* f : floats) c->addFloat(f);
        c->addLayer("Base").addState("Rest", nullptr);
        c->addLayer("Upper").addState("Rest", nullptr);
        c->addLayer("Prone").addState("Rest", nullptr);
        return c;
    }

    virtual void equip(GameObject& /*character*/) {}

    void SetUp() override {
        engine.addSystem<InputSystem>();
        engine.addSystem<PhysicsSystem>();
        // The count is set through a static call and belongs to no object built here, so a fixed
        // start keeps one test's throws out of the next. From 3, one throw leaves 2.
        StaticVariables::_iGrenadeCount(3);
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();

        GameObject* canvas = GameObject::Create("Canvas");
        display = canvas->AddComponent<UIcontrol>();
        display->Crosshair = GameObject::Create("Crosshair", canvas)->AddComponent<Image>();
        GameObject* scope = GameObject::Create("Sniperscope", canvas);
        // Starts hidden, as the red dot overlay does below, so finding either one active later
        // means that a zoom switched it on.
        scope->SetActive(false);
        display->Sniperscope = scope->AddComponent<Image>();
        display->_MegazineSize = GameObject::Create("Magazine", canvas)->AddComponent<Text>();
        display->Avalialbegrenadestext = GameObject::Create("Grenades", canvas)->AddComponent<Text>();

        character = GameObject::Create("Character");
        character->tag = "Player";
        // Kept inactive until the wiring below is complete, so the components do not wake with
        // empty fields.
        character->SetActive(false);
        anim = character->AddComponent<Animator>();
        anim->controller = parameters({"Idle", "Crouch", "Prone", "Fire", "Reload", "Idlethrowgrenade", "Crouchfire", "Idlefire", "Jump"},
                                      {"Isprone", "Idlemode", "Crouchmode", "Pronemode", "IsSniper", "Fall", "Land"},
                                      {"Horizontal", "Vertical"});
        GameObject* target = GameObject::Create("Cameratarget", character);
        GameObject* rigObj = GameObject::Create("CameraRig");
        camAnim = rigObj->AddComponent<Animator>();
        camAnim->controller = parameters({}, {"IsFiring", "Ismoving"});
        GameObject* camObj = GameObject::Create("Camera", rigObj);
        cam = camObj->AddComponent<Camera>();
        rig = rigObj->AddComponent<Camfollow>();
        rig->_cameraobj = cam;
        rig->CamAnim = camAnim;
        // No probes: the rig's probes and wall test are tried in the real
        // scene (tests/content/scenes/CameraRigTest.cpp), built as it is.
        rig->Targetobj = target;

        GameObject* gun = GameObject::Create("Gun", character);
        weapon = gun->AddComponent<WeaponManger>();
        weapon->Camerobj = camObj;
        weapon->MagazineSize = 30;
        overlay = GameObject::Create("RedDot", canvas);
        overlay->SetActive(false);

        player = character->AddComponent<Playercontrol>();
        player->_Anim = anim;
        player->_Camfollowref = rig;
        player->Cameratarget = target;
        // These three lists get one entry apiece, all for the gun at index 0.
        player->Allguns = {gun};
        player->Allassaultgunszoom = {overlay};
        player->Weapondamagevalues = {34};
        // The two masks differ in one bit, which lets a test tell the normal view (0x1) from the
        // zoomed one (0x3) by reading the camera's cullingMask.
        player->Normalcammask = 0x1;
        player->Zoomcameramask = 0x3;
        equip(*character);
        character->SetActive(true);
        engine.frame();
        // Set after the first frame, so nothing the components do while starting up can overwrite
        // it.
        gm->m_GameState = GameManager::e_GameState::GamePlay;
    }
};

}  // namespace gw::test
