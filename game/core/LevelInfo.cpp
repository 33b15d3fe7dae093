/*
 * Runs a level of either kind from its start to its decision. A wave level goes round in a loop:
 * ActivateCurrentWave switches a wave on, its spawners add their zombies to the wave's list,
 * Check_LC takes the dead off again, and advanceIfCleared either decides the level or leads
 * through CheckHelp to the next wave. A time level starts the countdown and has InstantiateZombies
 * called at a steady interval, while Check_LC just counts its kills. Once the level is decided,
 * both the count and the spawning stop.
 */
#include "game/core/LevelInfo.h"

#include <fmt/format.h>

#include "engine/physics/Collider.h"
#include "game/core/CreateZombie.h"
#include "game/core/GameManager.h"
#include "game/core/StaticVariables.h"
#include "game/core/TimerScript.h"
#include "game/hud/UIcontrol.h"
#include "game/zombies/ZombieController.h"
#include "engine/ui/Text.h"

using gw::Random;

namespace {

// More than this many live zombies and a time level skips its spawn.
constexpr size_t kMaxLiveZombies = 4;

}  // namespace

void LevelInfo::Start() {
    if (m_LevelType == e_LevelType::TargetBased) {
        _iCurrentWave = 0;
        ActivateCurrentWave();
        AssignPlayer();
        for (auto& w : m_LevelData.m_Waves) {
            if (gw::GameObject* wave = w._gWaveObj.get()) {
                // One spawner stands for one zombie to kill: waves with 3, 4 and 5 children give a
                // target of 12.
                _iTargetCount += wave->transform().childCount();
                w.Name = wave->name;
            }
        }
        writeKillCounter();
        return;
    }
    // The interval is drawn once, so a level that draws 4 tries a spawn after 0.2 seconds and then
    // every 4 seconds.
    InvokeRepeating("InstantiateZombies", 0.2f, float(Random::Range(3, 6)));
    if (TimerScript* timer = TimerScript::_instance.get()) {
        timer->TimerTimeInSec = _fLvlTime;
        timer->Is_RunTimer = true;
    }
    writeKillCounter();
}

void LevelInfo::writeKillCounter() const {
    TimerScript* timer = TimerScript::_instance.get();
    if (!timer) return;
    // Wave levels show the counter in place of a countdown; time levels beside it.
    const gw::Ref<gw::Text>& where = m_LevelType == e_LevelType::TargetBased ? timer->Text_Timer : timer->Text_KillTarget;
    if (gw::Text* text = where.get()) text->text = fmt::format("{} / {}", _iTargetDoneCount, _iTargetCount);
}

LevelInfo::Waves* LevelInfo::waveOf(const gw::GameObject* waveObj) {
    for (auto& w : m_LevelData.m_Waves)
        if (waveObj && w._gWaveObj.get() == waveObj) return &w;
    return nullptr;
}

void LevelInfo::ActivateCurrentWave() {
    if (_iCurrentWave < 0 || size_t(_iCurrentWave) >= m_LevelData.m_Waves.size()) return;
    gw::GameObject* wave = m_LevelData.m_Waves[size_t(_iCurrentWave)]._gWaveObj.get();
    if (wave && wave->parent()) wave->parent()->SetActive(true);
}

void LevelInfo::AlertAllZombies() {
    if (m_LevelType != e_LevelType::TargetBased) return;
    if (_iCurrentWave < 0 || size_t(_iCurrentWave) >= m_LevelData.m_Waves.size()) return;
    for (auto& z : m_LevelData.m_Waves[size_t(_iCurrentWave)].mlsit_ZombiesinWave)
        if (gw::GameObject* go = z.get())
            if (auto* zc = go->GetComponent<ZombieController>()) zc->mb_Alerted = true;
}

void LevelInfo::AssignPlayer() {
    GameManager* gm = GameManager::_instance.get();
    if (!gm || _iCurrentWave < 0 || size_t(_iCurrentWave) >= m_LevelData.m_Waves.size()) return;
    for (auto& z : m_LevelData.m_Waves[size_t(_iCurrentWave)].mlsit_ZombiesinWave)
        if (gw::GameObject* go = z.get())
            if (auto* zc = go->GetComponent<ZombieController>()) zc->scr_Player = gm->scr_CurrentPlayer;
}

void LevelInfo::CheckHelp() {
    const int level = GameManager::selectedLevel();
    // _iCurrentWave has already moved on when this runs, so it is the wave about to start: of
    // three waves, the last has index 2.
    const bool lastWave = _iCurrentWave == int(m_LevelData.m_Waves.size()) - 1;
    UIcontrol* display = UIcontrol::Obj.get();
    if (level == 1 && _iCurrentWave == 1 && display) display->Call_Help(1);
    // Level 3 holds its last wave back until the player closes the help
    // pop-up; with no pop-up to close, the wave comes as any other.
    if (level == 3 && lastWave && display && display->_gHelpPopup) {
        display->Call_Help(3);
        return;
    }
    Invoke("ActivateCurrentWave", 2.f);
}

void LevelInfo::decide(bool complete, const char* line) {
    // GameManager::Decide is true for a repeated outcome too, so it is this check that keeps a
    // decided level from calling the display a second time.
    if (GameManager::LevelDecided()) return;
    GameManager* gm = GameManager::_instance.get();
    gw::Log::info(line);
    if (gm) gm->Decide(complete ? GameManager::e_GameState::LC : GameManager::e_GameState::LF);
    if (UIcontrol* display = UIcontrol::Obj.get()) display->Invoke(complete ? "ShowLevelComplete" : "ShowLevelFail", 3.f);
}

bool LevelInfo::allSpawned(const Waves& w) const {
    const gw::GameObject* wave = w._gWaveObj.get();
    // A wave that has not been switched on has no zombies yet and would look cleared; this keeps
    // it from being skipped.
    if (!wave || !wave->activeInHierarchy()) return false;
    for (const auto& child : wave->children())
        if (const auto* spawner = child->GetComponent<CreateZombie>(); spawner && !spawner->mb_Fired) return false;
    return true;
}

void LevelInfo::countWaveKill() {
    // The dead leave their wave's list here: the wave whose count then runs
    // ahead of its live zombies is the one that lost the dying zombie.
    for (auto& w : m_LevelData.m_Waves) {
        std::erase_if(w.mlsit_ZombiesinWave, [](const gw::Ref<gw::GameObject>& z) {
            const auto* zc = z ? z->GetComponent<ZombieController>() : nullptr;
            return !z || (zc && zc->mb_isDead);
        });
        // With 3 counted and 2 left in the list, this wave lost one. One kill is taken per call,
        // so if two died together the count is still ahead at the next call, and the second is
        // found then.
        if (w._iZombiesinWave <= int(w.mlsit_ZombiesinWave.size())) continue;
        _iTargetDoneCount += 1;
        w._iZombiesinWave -= 1;
        writeKillCounter();
        return;
    }
}

void LevelInfo::advanceIfCleared() {
    if (_iCurrentWave < 0 || size_t(_iCurrentWave) >= m_LevelData.m_Waves.size()) return;
    const Waves& w = m_LevelData.m_Waves[size_t(_iCurrentWave)];
    // A wave is cleared once all of its zombies have come and died.
    if (w._iZombiesinWave > 0 || !allSpawned(w)) return;
    if (size_t(_iCurrentWave) + 1 == m_LevelData.m_Waves.size()) {
        decide(true, "----  Level Tareget Done :::: LC");
        return;
    }
    // The index moves at once, while the new wave is switched on 1.5 + 2 seconds later at the
    // earliest; deaths in between are already checked against the new wave.
    _iCurrentWave += 1;
    Invoke("CheckHelp", 1.5f);
    AssignPlayer();
}

void LevelInfo::Check_LC() {
    // Once the level is decided, later deaths count for nothing.
    if (GameManager::LevelDecided()) return;
    if (m_LevelType == e_LevelType::TimeBased) {
        _iTargetDoneCount += 1;
        writeKillCounter();
        return;
    }
    // A spawner that made no zombie calls this as well. There may be no kill to count then, yet
    // the wave may now be cleared, so the second step runs either way.
    countWaveKill();
    advanceIfCleared();
}

void LevelInfo::InstantiateZombies() {
    GameManager* gm = GameManager::_instance.get();
    if (!gm || gm->m_GameState != GameManager::e_GameState::GamePlay) return;
    // An entry leaves the list only when its object is gone, so a dead zombie whose object still
    // exists takes up a place.
    std::erase_if(mlsit_ZombiesinLevel, [](const gw::Ref<gw::GameObject>& z) { return !z; });
    if (mlsit_ZombiesinLevel.size() > kMaxLiveZombies) return;
    if (gm->mlist_Zombies.empty() || _gInsPos.empty()) return;
    const int templates = int(gm->mlist_Zombies.size());
    // Templates are taken in turn, and the step comes before the use: from 0 with three of them
    // the order is 1, 2, 0, 1.
    _temp = _temp >= templates - 1 ? 0 : _temp + 1;
    _rand = Random::Range(0, int(_gInsPos.size()));
    gw::GameObject* area = _gInsPos[size_t(_rand)].get();
    const gw::Collider* collider = area ? area->GetComponent<gw::Collider>() : nullptr;
    if (!collider) return;
    const gw::Bounds b = collider->bounds();
    // The spawn point lies up to half the size either side of the centre: centre 10 and size 4
    // give 8 to 12 on that axis.
    const glm::vec3 c = b.center(), e = b.size() * 0.5f;
    _pos = {Random::Range(c.x - e.x, c.x + e.x), Random::Range(c.y - e.y, c.y + e.y), Random::Range(c.z - e.z, c.z + e.z)};
    gw::GameObject* zombie = gm->mlist_Zombies[size_t(_temp)].Instantiate(_pos, glm::quat(1, 0, 0, 0), gameObject());
    if (!zombie) return;
    GO = zombie;
    if (auto* zc = zombie->GetComponent<ZombieController>()) {
        zc->mb_CanRespondinStart = true;
        zc->Is_Crawl = Random::Range(0, 10) < 6;
        zc->m_TextureType = _temp % 2 == 0 ? ZombieController::e_TextureType::Texture_1 : ZombieController::e_TextureType::Texture_2;
        zc->Call_InitialSetup();
    }
    mlsit_ZombiesinLevel.push_back(zombie);
}
