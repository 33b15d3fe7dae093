/*
 * Sets up the gameplay scene and keeps its one outcome. Awake fixes the level number and switches
 * on the chosen character, Start moves the player to the level's start position and starts the
 * theme, and SetInitialProperties picks the level object and switches it on. Level and character
 * numbers count from 1, so the lists are indexed one lower, after a range check. Once Decide has
 * taken LC or LF, LevelInfo stops spawning and counting.
 */
#include "game/core/GameManager.h"

#include "engine/render/ParticleSystem.h"
#include "game/ads/FirebaseAnalytics_RV.h"
#include "game/core/LevelInfo.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticVariables.h"
#include "game/player/Camfollow.h"
#include "game/player/Playercontrol.h"

// Before Awake has set _iCurrentLevel it is still 0, so the number comes from the store, as it
// does in a scene with no manager.
int GameManager::selectedLevel() {
    if (const GameManager* gm = _instance.get(); gm && gm->_iCurrentLevel > 0) return gm->_iCurrentLevel;
    return storedLevel();
}

int GameManager::storedLevel() {
    const int level = StaticVariables::_iSelectedLevel();
    if (level >= 1 && level <= StaticVariables::_iTotalLevels) return level;
    gw::Log::warningf("Stored level {} is outside 1..{}; starting level 1", level, StaticVariables::_iTotalLevels);
    return 1;
}

int GameManager::selectedCharacter(int characters) {
    const int c = StaticVariables::_iSelectedChar();
    // With no characters at all the answer is still 1, so a caller that indexes a list must rule
    // out an empty one first, as Awake does.
    if (c >= 1 && c <= characters) return c;
    gw::Log::warningf("Stored character {} is outside 1..{}; starting with character 1", c, characters);
    return 1;
}

void GameManager::Awake() {
    _instance = this;
    _iCurrentLevel = storedLevel();
    if (gw::GameObject* envi = _gEnvi.get()) envi->SetActive(true);
    if (mlist_Players.empty()) return;
    const int c = selectedCharacter(int(mlist_Players.size()));
    if (gw::GameObject* player = mlist_Players[size_t(c - 1)].get()) {
        player->SetActive(true);
        scr_CurrentPlayer = player->GetComponentInChildren<Playercontrol>(true);
    }
}

void GameManager::Start() {
    m_GameState = e_GameState::GamePlay;
    const int l = selectedLevel();
    if (gw::GameObject* player = _gPlayerObj.get(); player && size_t(l) <= mlist_LevelPos.size()) {
        player->transform().position(mlist_LevelPos[size_t(l - 1)].position);
        if (Camfollow* rig = Camfollow::_instance.get())
            rig->roty = gw::Transform::ToEuler(mlist_LevelPos[size_t(l - 1)].rotation).y;
    }
    if (SoundManager* sound = SoundManager::Instance.get()) {
        sound->m_SoundManager.StopAllSounds();
        sound->m_SoundManager.PlayThemeBG(0, true);
    }
    if (FirebaseAnalytics_RV* rv = FirebaseAnalytics_RV::_instance.get()) rv->Call_IngameStartAnalytics(l);
}

void GameManager::SetInitialProperties() {
    const int l = selectedLevel();
    if (size_t(l) > mlist_Levels.size()) return;
    scr_levelInfo = mlist_Levels[size_t(l - 1)];
    if (LevelInfo* level = scr_levelInfo.get()) level->gameObject()->SetActive(true);
}

GameManager::e_GameState GameManager::Outcome() {
    const GameManager* gm = _instance.get();
    return gm ? gm->m_Outcome : e_GameState::None;
}

bool GameManager::Decide(e_GameState outcome) {
    const char* name = outcome == e_GameState::LC ? "LC" : "LF";
    // A repeat of the same outcome changes nothing and is true as well, so true does not mean that
    // this call made the decision.
    if (m_Outcome == outcome) return true;
    if (IsDecided()) {
        gw::Log::infof("Level {} stays {}; a later {} is ignored", _iCurrentLevel, m_Outcome == e_GameState::LC ? "LC" : "LF", name);
        return false;
    }
    m_Outcome = outcome;
    m_GameState = outcome;
    gw::Log::infof("Level {} decided: {}", _iCurrentLevel, name);
    return true;
}

void GameManager::Call_SmokeEffect(glm::vec3 position) {
    if (_gSmokeEffect.empty()) return;
    // All slots are switched off first, so a new smoke ends the one still showing.
    for (auto& s : _gSmokeEffect)
        if (gw::GameObject* go = s.get()) go->SetActive(false);
    // _id is the 1-based slot used last: with three effects it runs 1, 2, 3 and then 1 again.
    _id = _id < int(_gSmokeEffect.size()) ? _id + 1 : 1;
    gw::GameObject* slot = _gSmokeEffect[size_t(_id - 1)].get();
    if (!slot) return;
    slot->SetActive(true);
    slot->transform().position(position);
    if (auto* ps = slot->GetComponentInChildren<gw::ParticleSystem>()) {
        ps->Clear();
        ps->Play();
    }
}
