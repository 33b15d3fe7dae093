#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace gw {

AudioSystem::AudioSystem(bool headless) : mixer_(AudioMixer::shared()) {
    if (!headless) {
        auto sdl = std::make_unique<SdlAudioBackend>(mixer_);
        if (sdl->open()) {
            backend_ = std::move(sdl);
            return;
        }
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::warning("No audio device; sound is off for this run");
        }
    }
    backend_ = std::make_unique<NullAudioBackend>(mixer_);
}

AudioSystem::~AudioSystem() {
    // The device stops first, so nothing mixes while the voices go.
    backend_.reset();
    mixer_.stopAll();
}

void AudioSystem::tickAudioDevice() { backend_->tick(Time::realtimeExact()); }

void AudioSystem::commitAudio() {
    // Settings changed during the frame reach the sounds they belong to.
    sources_.forEach([](AudioSource& s) { s.syncVoices(); });
    mixer_.collect();
}

void AudioSystem::adopt(Component& c) {
    if (auto* s = dynamic_cast<AudioSource*>(&c)) sources_.add(s);
}

}  // namespace gw
