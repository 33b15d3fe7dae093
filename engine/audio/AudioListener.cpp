/*
 * Reads and sets the shared mixer's master volume, limiting new values to 0 to 1.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"

namespace gw {

float AudioListener::volume() { return AudioMixer::shared().masterVolume(); }

void AudioListener::volume(float v) { AudioMixer::shared().masterVolume(std::clamp(v, 0.f, 1.f)); }

}  // namespace gw
