#pragma once

#include <random>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

namespace gw {
class AudioSource;
}

// A living zombie groans now and then, louder the closer it is to the
// player, so the dark is never quite silent.
class ZombieGroan : public gw::Behaviour {
    GW_COMPONENT(ZombieGroan, gw::Behaviour)
public:
    std::vector<gw::AudioClipPtr> clips;
    gw::Ref<gw::AudioSource> source;
    float minDelay = 4, maxDelay = 10;
    float hearingRange = 28;  // metres at which a groan fades out

    void OnEnable() override;
    void Update() override;

    // How loud a groan at this distance is: full at the player, 0 at the range.
    float volumeAt(float distance) const;

private:
    // Its own dice: a groan must not shift the draws the game's rules make.
    float draw(float lo, float hi);
    std::minstd_rand rng_{nextSeed()};
    static uint32_t nextSeed() {
        static uint32_t count = 0;
        return ++count * 2654435761u;
    }
    float nextGroan_ = 0;
};
