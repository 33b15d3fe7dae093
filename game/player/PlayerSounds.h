#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

namespace gw {
class AudioSource;
}
class Playercontrol;

// The player's own noises that no rule plays: the magazine change as a
// reload begins.
class PlayerSounds : public gw::Behaviour {
    GW_COMPONENT(PlayerSounds, gw::Behaviour)
public:
    gw::Ref<Playercontrol> player;
    gw::Ref<gw::AudioSource> source;
    gw::AudioClipPtr reload;

    void Update() override;

private:
    bool wasReloading_ = false;
};
