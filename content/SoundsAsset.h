#pragma once

#include <string>
#include <string_view>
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

    // The ambience bed of a gameplay scene, by the scene's name.
    static const char* ambienceFor(std::string_view sceneName);
    // That bed's clip. The other places' beds leave the cache: a level plays
    // one place, and a later level elsewhere makes its own again.
    static AudioClipPtr ambienceBed(std::string_view sceneName);
    // Every clip a gameplay scene plays: all of the library's but the other
    // environments' ambience beds (the manager's clips too, for a scene
    // that is the first to make it).
    static std::vector<std::string> gameplayClips(std::string_view sceneName);
    // One slice of the work ahead of a gameplay scene's build: makes one of
    // its clips the start-up worker has not made (and is not making) yet, on
    // this thread. Answers the share of its clips made, 0..1.
    static float prepareGameplayClips(std::string_view sceneName);
};

}  // namespace gw::content
