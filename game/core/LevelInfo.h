#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Core.h"

// How one level is won: a countdown with a kill target while zombies keep
// appearing around the player, or waves of placed spawners to clear.
class LevelInfo : public gw::Behaviour {
    GW_COMPONENT(LevelInfo, gw::Behaviour)
public:
    enum class e_LevelType { TimeBased = 0, TargetBased = 1 };

    struct Waves {
        std::string Name;
        gw::Ref<gw::GameObject> _gWaveObj;  // each child is one spawner
        std::vector<gw::Ref<gw::GameObject>> mlsit_ZombiesinWave;
        int _iZombiesinWave = 0;
        int _tempCount = 0;
        gw::Ref<gw::GameObject> _gAttackObj;
    };
    struct LevelData {
        std::vector<Waves> m_Waves;
    };

    e_LevelType m_LevelType = e_LevelType::TimeBased;
    float _fLvlTime = 60;
    int _iTargetCount = 0;
    int _iTargetDoneCount = 0;
    LevelData m_LevelData;
    int _iCurrentWave = 0;
    std::vector<gw::Ref<gw::GameObject>> mlsit_ZombiesinLevel;
    std::vector<gw::Ref<gw::GameObject>> _gInsPos;  // spawn areas: their colliders' bounds
    int _rand = 0;
    gw::Ref<gw::GameObject> GO;
    glm::vec3 _pos{0};
    int _temp = 0;

    void Start() override;

    void Check_LC();
    void ActivateCurrentWave();
    void AlertAllZombies();
    void AssignPlayer();
    void CheckHelp();
    void InstantiateZombies();
    // Decides the level, unless it already is, and hands the outcome to the
    // display three seconds later; the countdown decides the same way. The
    // line is logged only by the decision that holds.
    static void decide(bool complete, const char* line);
    // The wave whose spawners sit under `waveObj`; none for another object.
    Waves* waveOf(const gw::GameObject* waveObj);

    static void Operations(gw::OperationList<LevelInfo>& ops) {
        ops("Check_LC", &LevelInfo::Check_LC)("ActivateCurrentWave", &LevelInfo::ActivateCurrentWave)(
            "AlertAllZombies", &LevelInfo::AlertAllZombies)("AssignPlayer", &LevelInfo::AssignPlayer)(
            "CheckHelp", &LevelInfo::CheckHelp)("InstantiateZombies", &LevelInfo::InstantiateZombies);
    }

private:
    void writeKillCounter() const;
    // Counts a death against the wave that lost the zombie, if any did.
    void countWaveKill();
    // Every spawner of the wave has had its turn (the wave has started).
    bool allSpawned(const Waves& w) const;
    void advanceIfCleared();
};
