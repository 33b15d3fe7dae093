#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Core.h"

class LevelInfo;
class Playercontrol;

// The gameplay scene's controller: the shared game state, the chosen
// character and level, and a ring of smoke effects dying zombies borrow.
class GameManager : public gw::Behaviour {
    GW_COMPONENT(GameManager, gw::Behaviour)
public:
    enum class e_GameState { None = 0, GamePlay = 1, Pause = 2, LC = 3, LF = 4, Revive = 5 };

    struct Pose {
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
    };

    static inline gw::Ref<GameManager> _instance;
    e_GameState m_GameState = e_GameState::None;
    std::vector<gw::Ref<LevelInfo>> mlist_Levels;
    std::vector<gw::Ref<gw::GameObject>> mlist_Players;
    std::vector<gw::Template> mlist_Zombies;  // what time levels copy
    std::vector<Pose> mlist_LevelPos;
    gw::Ref<Playercontrol> scr_CurrentPlayer;
    gw::Ref<LevelInfo> scr_levelInfo;
    gw::Ref<gw::GameObject> _gPlayerObj;
    std::vector<gw::Ref<gw::GameObject>> _gSmokeEffect;
    gw::Ref<gw::GameObject> _gEnvi;
    int _id = 0;
    // The level this scene plays, read once from the store and made safe.
    int _iCurrentLevel = 0;
    // LC or LF once the level is decided; None while it is open.
    e_GameState m_Outcome = e_GameState::None;

    void Awake() override;
    void Start() override;

    void SetInitialProperties();
    void Call_SmokeEffect(glm::vec3 position);

    // A level is decided once: the first LC or LF sets the state and holds;
    // a later, different outcome is ignored. True when the level's outcome
    // is `outcome`, whether decided now or before.
    bool Decide(e_GameState outcome);
    bool IsDecided() const { return m_Outcome != e_GameState::None; }
    // The scene's decided outcome; None without a scene controller.
    static e_GameState Outcome();
    static bool LevelDecided() { return Outcome() != e_GameState::None; }

    static void Operations(gw::OperationList<GameManager>& ops) { ops("SetInitialProperties", &GameManager::SetInitialProperties); }

    // The stored level and character, read safely: a damaged settings file
    // must not index outside the scene's lists. In a gameplay scene the level
    // is the one the scene plays, so pages, rewards and events agree with it.
    static int selectedLevel();
    static int selectedCharacter(int characters);

private:
    static int storedLevel();
};
