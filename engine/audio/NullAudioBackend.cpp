/*
 * Turns elapsed real seconds into whole mixer frames and carries the remainder over to the next
 * tick.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace gw {

void NullAudioBackend::tick(double realSeconds) {
    // The first tick, or a clock that stepped back, only sets the reference time.
    if (last_ < 0 || realSeconds < last_) {
        last_ = realSeconds;
        return;
    }
    carry_ += (realSeconds - last_) * AudioMixer::kSampleRate;
    last_ = realSeconds;
    const double whole = std::floor(carry_);
    carry_ -= whole;
    if (whole > 0) mixer_.advance(int(whole));
}

}  // namespace gw
