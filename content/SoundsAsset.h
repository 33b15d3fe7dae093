#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/core/Sounds.h"

class SoundManager;

namespace gw::content {

// The game's sound asset filled from the sound library, and the manager
// object that plays it.
class SoundsAsset {
public:
    static Sounds build();
    // The in-game display's interface sounds, in the order it plays them:
    // zoom out, zoom in, level complete, level fail, revive offer.
    static std::vector<AudioClipPtr> Othersoundclips();
    // The manager in use; built with its two sources the first time. It
    // survives loads, so every later scene finds the same one.
    static SoundManager& ensureManager();
};

}  // namespace gw::content
