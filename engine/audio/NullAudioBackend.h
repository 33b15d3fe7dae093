#pragma once

#include "engine/audio/AudioBackend.h"

namespace gw {

class AudioMixer;

// No device: voices move on by the real time that passed, so sounds end
// when they would have ended aloud.
class NullAudioBackend : public AudioBackend {
public:
    explicit NullAudioBackend(AudioMixer& mixer) : mixer_(mixer) {}
    const char* backendName() const override { return "null"; }
    void tick(double realSeconds) override;

private:
    AudioMixer& mixer_;
    double last_ = -1;
    double carry_ = 0;  // fractions of a frame between ticks
};

}  // namespace gw
