#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"

namespace gw {

class AudioMixer;

// Runs the shared mixer on a sound device, or on the null backend when
// headless or when no device opens (said once, as a warning).
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(bool headless);
    ~AudioSystem() override;

    const char* systemName() const override { return "audio"; }
    void tickAudioDevice() override;
    void commitAudio() override;

    const AudioBackend& backend() const { return *backend_; }
    AudioMixer& mixer() const { return mixer_; }

private:
    AudioMixer& mixer_;
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace gw
