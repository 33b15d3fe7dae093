/*
 * Keeps the first enabled manager as the shared player, turns the stored sound switch into the
 * listener volume, and gives callers a null-checked way to the clips.
 */
#include "game/core/SoundManager.h"

#include "engine/audio/AudioListener.h"
#include "game/core/StaticVariables.h"

void SoundManager::OnEnable() {
    if (!Instance) Instance = this;
    // A later copy survives too; only the first one is ever played through.
    DontDestroyOnLoad(gameObject());
}

void SoundManager::ApplySoundStatus() {
    const int status = StaticVariables::_iSoundStatus();
    if (status != 0 && status != 1) gw::Log::warningf("Stored SoundStatus {} is neither 0 nor 1; sound stays on", status);
    // Only an exact 0 mutes; a damaged value such as 7 gives full volume.
    gw::AudioListener::volume(status == 0 ? 0.f : 1.f);
}

Sounds* SoundManager::sounds() {
    SoundManager* m = Instance.get();
    return m ? &m->m_SoundManager : nullptr;
}

void SoundManager::Click() {
    if (Sounds* s = sounds()) s->PlaySound(0);
}
