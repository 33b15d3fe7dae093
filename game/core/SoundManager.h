#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "game/core/Sounds.h"

// The one player of music and shared effects; it survives scene loads so the
// menu music, the gameplay theme and the jingles hand over without a second
// player.
class SoundManager : public gw::Behaviour {
    GW_COMPONENT(SoundManager, gw::Behaviour)
public:
    static inline gw::Ref<SoundManager> Instance;
    Sounds m_SoundManager;
    gw::Ref<gw::AudioSource> m_BGAudioSource;
    gw::Ref<gw::AudioSource> m_AudioSource;

    void OnEnable() override;

    // Mute is global: the stored switch becomes the listener volume, which
    // silences every source, the ones other components own included.
    static void ApplySoundStatus();
    // The clips of the manager in use; null when the scene has none.
    static Sounds* sounds();
    // The click every button makes (effect 0), when there is a manager.
    static void Click();
};
