#pragma once

#include <future>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/LiveSet.h"

namespace gw {

class AudioMixer;
class AudioSource;

class SdlAudioBackend;

// Runs the shared mixer on a sound device, or on the null backend when
// headless or when no device opens (said once, as a warning). Opening a
// device can take a tenth of a second, so it happens on a worker once the
// first frame is up; till the device answers the null backend keeps the
// sounds' time.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(bool headless);
    ~AudioSystem() override;

    const char* systemName() const override { return "audio"; }
    void tickAudioDevice() override;
    void commitAudio() override;
    void adopt(Component& c) override;

    const AudioBackend& backend() const { return *backend_; }
    // Waits for the device's answer and takes it: the sound device, or the
    // null backend for good.
    void waitForDevice();
    AudioMixer& mixer() const { return mixer_; }
    // The enabled sources, whose changed settings reach their sounds each frame.
    LiveSet<AudioSource>& sources() { return sources_; }

private:
    void beginOpening();
    void settleDevice(bool wait);

    AudioMixer& mixer_;
    LiveSet<AudioSource> sources_;
    std::unique_ptr<AudioBackend> backend_;
    std::unique_ptr<SdlAudioBackend> device_;  // being opened, owned here so it closes on the main thread
    std::future<bool> opened_;
    int ticks_ = 0;
};

}  // namespace gw
