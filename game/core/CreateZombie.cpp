#include "game/core/CreateZombie.h"

#include "engine/render/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/LevelInfo.h"
#include "game/zombies/ZombieController.h"

using gw::Random;

void CreateZombie::Start() {
    // The marker that shows the spawner in the scene is not part of the game.
    if (auto* mr = GetComponent<gw::MeshRenderer>()) mr->enabled = false;
    GameManager* gm = GameManager::_instance.get();
    LevelInfo* level = gm ? gm->scr_levelInfo.get() : nullptr;
    if (level && level->m_LevelType == LevelInfo::e_LevelType::TimeBased) return;
    _rnd = Random::Range(0, 10);
    _bRespondinStart = _rnd < 5;
    _bCrawl = _rnd > 4;
    if (Is_SplZmb) _bRespondinStart = true;
    Invoke("Ins_Zombie", _fDelaytoCreate);
}

void CreateZombie::Ins_Zombie() {
    if (mb_Fired) return;
    mb_Fired = true;
    GameManager* gm = GameManager::_instance.get();
    LevelInfo* level = gm ? gm->scr_levelInfo.get() : nullptr;
    gw::GameObject* zombie = _gZombietoCreate.InstantiateAt(transform().position());
    if (!zombie) {
        gw::Log::errorf("Spawner {} made no zombie; its wave goes on without it", gameObject()->name);
        // Nothing will die for it, so the wave is looked at now.
        if (level) level->Check_LC();
        return;
    }
    GO = zombie;
    if (auto* zc = zombie->GetComponent<ZombieController>()) {
        zc->mb_CanRespondinStart = _bRespondinStart;
        zc->Is_Crawl = _bCrawl;
        zc->m_TextureType = Random::Range(0, 10) > 4 ? ZombieController::e_TextureType::Texture_2
                                                     : ZombieController::e_TextureType::Texture_1;
        zc->Call_InitialSetup();
    }
    zombie->transform().SetParent(&transform());
    // The zombie belongs to this spawner's wave, whichever wave is current.
    LevelInfo::Waves* w = level ? level->waveOf(gameObject()->parent()) : nullptr;
    if (!w) return;
    w->mlsit_ZombiesinWave.push_back(zombie);
    w->_iZombiesinWave += 1;
    w->_tempCount += 1;
}
