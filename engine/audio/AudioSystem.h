#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/LiveSet.h"

namespace gw {

class AudioMixer;
class AudioSource;

// Runs the shared mixer on a sound device, or on the null backend when
// headless or when no device opens (said once, as a warning).
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(bool headless);
    ~AudioSystem() override;

    const char* systemName() const override { return "audio"; }
    void tickAudioDevice() override;
    void commitAudio() override;
    void adopt(Component& c) override;

    const AudioBackend& backend() const { return *backend_; }
    AudioMixer& mixer() const { return mixer_; }
    // The enabled sources, whose changed settings reach their sounds each frame.
    LiveSet<AudioSource>& sources() { return sources_; }

private:
    AudioMixer& mixer_;
    LiveSet<AudioSource> sources_;
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace gw
