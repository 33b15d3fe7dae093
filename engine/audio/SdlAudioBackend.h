#pragma once

#include <cstdint>

#include "engine/audio/AudioBackend.h"

namespace gw {

class AudioMixer;

// An SDL2 device playing float32 stereo at the mixer's rate; SDL's callback
// thread pulls each buffer straight from AudioMixer::mix.
class SdlAudioBackend : public AudioBackend {
public:
    explicit SdlAudioBackend(AudioMixer& mixer) : mixer_(mixer) {}
    ~SdlAudioBackend() override;
    const char* backendName() const override { return "sdl"; }
    // SDL's audio layer starts on the main thread; the device, which can take
    // a tenth of a second to answer (or to be found missing), may then be
    // opened on any thread. Each is false when it fails, the reason logged at
    // trace level.
    bool start();
    bool openDevice();
    // What SDL kept for the calling thread (its error text, say), freed: a
    // thread SDL did not start must give it back before it ends.
    static void leaveThread();

private:
    static void callback(void* user, uint8_t* stream, int bytes);
    AudioMixer& mixer_;
    uint32_t device_ = 0;
    bool subsystem_ = false;
};

}  // namespace gw
