/*
 * Sets up a small gameplay scene in code for the tests that derive from it. buildScene must run
 * first, because addLevel fills the manager's level list and start activates the manager's object.
 * Both the manager and the level are created on inactive objects, which leaves a test time to edit
 * targets, spawn areas and templates before start runs one frame, SetInitialProperties and another
 * frame. After that a test drives the engine itself and reads results through the stored pointers
 * or liveZombies.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/core/CreateZombie.h"
#include "game/core/GameManager.h"
#include "game/core/LevelInfo.h"
#include "game/core/StaticVariables.h"
#include "game/core/TimerScript.h"
#include "game/player/Playercontrol.h"
#include "game/zombies/ZombieController.h"

namespace gw::test {

// A bare gameplay scene: the controller, one player, a timer text and the
// level under test, without meshes, navigation or animation.
struct GameplayFixture : testing::Test {
    Engine engine;
    GameManager* gm = nullptr;
    Playercontrol* player = nullptr;
    TimerScript* timer = nullptr;
    Text* timerText = nullptr;

    static void registerZombieTemplate(const std::string& name) {
        Template::Register(name, [](GameObject& root) { root.AddComponent<ZombieController>(); });
    }

    void buildScene(int characters = 1) {
        GameObject* root = GameObject::Create("GameManager");
        root->SetActive(false);
        gm = root->AddComponent<GameManager>();
        for (int c = 1; c <= characters; ++c) {
            GameObject* model = GameObject::Create("Player" + std::to_string(c));
            model->SetActive(false);
            auto* pc = model->AddComponent<Playercontrol>();
            if (c == 1) player = pc;
            gm->mlist_Players.push_back(model);
        }
        // The pose of level n stands at x = n - 1, so a test can tell from the rig's position
        // which level was chosen: level 7 gives x = 6.
        for (int i = 0; i < StaticVariables::_iTotalLevels; ++i) gm->mlist_LevelPos.push_back({{float(i), 0, 0}, {1, 0, 0, 0}});
        gm->_gPlayerObj = GameObject::Create("PlayerRig");
        GameObject* hud = GameObject::Create("Timer");
        timerText = hud->AddComponent<Text>();
        timer = hud->AddComponent<TimerScript>();
        timer->Text_Timer = timerText;
    }

    // The level object starts inactive, as in the scenes; `start` activates it.
    LevelInfo* addLevel(LevelInfo::e_LevelType type) {
        GameObject* go = GameObject::Create("Level");
        go->SetActive(false);
        auto* level = go->AddComponent<LevelInfo>();
        level->m_LevelType = type;
        // Every slot points to the same object, so the level under test is found whatever level
        // number is selected.
        gm->mlist_Levels.assign(size_t(StaticVariables::_iTotalLevels), level);
        return level;
    }

    GameObject* spawnArea(glm::vec3 center) {
        GameObject* area = GameObject::Create("SpawnArea");
        area->transform().position(center);
        auto* box = area->AddComponent<BoxCollider>();
        box->size = {2, 0.1f, 2};
        box->isTrigger = true;
        return area;
    }

    void start() {
        gm->gameObject()->SetActive(true);
        engine.frame();
        gm->SetInitialProperties();
        engine.frame();
    }

    std::vector<ZombieController*> liveZombies() const {
        std::vector<ZombieController*> out;
        // The search covers the whole scene, so zombies already marked dead have to be filtered
        // out here.
        for (auto* z : Object::FindObjectsOfType<ZombieController>())
            if (!z->mb_isDead) out.push_back(z);
        return out;
    }
};

}  // namespace gw::test
