#include "engine/audio/AudioSystem.h"

#include <chrono>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace gw {

namespace {

void warnNoDevice() {
    static bool warned = false;
    if (warned) return;
    warned = true;
    Log::warning("No audio device; sound is off for this run");
}

}  // namespace

AudioSystem::AudioSystem(bool headless) : mixer_(AudioMixer::shared()), backend_(std::make_unique<NullAudioBackend>(mixer_)) {
    if (headless) return;
    device_ = std::make_unique<SdlAudioBackend>(mixer_);
    if (device_->start()) return;
    device_.reset();
    warnNoDevice();
}

AudioSystem::~AudioSystem() {
    settleDevice(true);
    device_.reset();
    // The device stops first, so nothing mixes while the voices go.
    backend_.reset();
    mixer_.stopAll();
}

void AudioSystem::beginOpening() {
    if (!device_ || opened_.valid()) return;
    opened_ = std::async(std::launch::async, [device = device_.get()] {
        const bool opened = device->openDevice();
        SdlAudioBackend::leaveThread();
        return opened;
    });
}

void AudioSystem::waitForDevice() {
    beginOpening();
    settleDevice(true);
}

void AudioSystem::settleDevice(bool wait) {
    if (!device_ || !opened_.valid()) return;
    if (!wait && opened_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    if (opened_.get()) {
        backend_ = std::move(device_);
        return;
    }
    device_.reset();
    warnNoDevice();
}

void AudioSystem::tickAudioDevice() {
    // The first tick comes before the first frame is drawn, the second after it.
    if (++ticks_ == 2) beginOpening();
    settleDevice(false);
    backend_->tick(Time::realtimeExact());
}

void AudioSystem::commitAudio() {
    // Settings changed during the frame reach the sounds they belong to.
    sources_.forEach([](AudioSource& s) { s.syncVoices(); });
    mixer_.collect();
}

void AudioSystem::adopt(Component& c) {
    if (auto* s = dynamic_cast<AudioSource*>(&c)) sources_.add(s);
}

}  // namespace gw
