/*
 * Each voice starts on the shared mixer with this source as its owner, so stopping, pausing and
 * the playing test go by owner and take in one-shots. Only the voice begun by Play is remembered
 * by id, for replacing it and for reading or seeking its position. Enabling puts the source in the
 * audio system's set, through which syncVoices is called every frame.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace gw {

AudioSource::~AudioSource() {
    // Voices carry this pointer as their owner, so both the set and the mixer must let go of it
    // before the memory does.
    if (auto* s = Engine::currentSystem<AudioSystem>()) s->sources().remove(this);
    AudioMixer::shared().stopOwner(this);
}

void AudioSource::OnEnable() {
    if (auto* s = Engine::currentSystem<AudioSystem>()) s->sources().add(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    if (auto* s = Engine::currentSystem<AudioSystem>()) s->sources().remove(this);
    Stop();
}

AudioMixer::Params AudioSource::params() const {
    // Mute and negative volumes both become 0; pitch is held to 0..3, so 5 plays as 3 and -1 as 0.
    return {mute ? 0.f : std::max(0.f, volume), std::clamp(pitch, 0.f, 3.f), loop};
}

bool AudioSource::canPlay(const AudioClipPtr& c) {
    const char* why = !c ? "has no clip to play" : !isActiveAndEnabled() ? "is disabled and cannot play" : nullptr;
    if (!why) return true;
    // Both reasons share one flag that is not reset, so a source warns once in its life.
    if (!warned_) {
        warned_ = true;
        Log::warningf("AudioSource on '{}' {}", gameObject() ? gameObject()->name : "?", why);
    }
    return false;
}

void AudioSource::Play() {
    if (!canPlay(clip)) return;
    auto& m = AudioMixer::shared();
    // Stops by id, not by owner, so one-shots of this source go on.
    m.stop(voice_);
    voice_ = m.start(clip, params(), this);
    paused_ = false;
}

void AudioSource::Stop() {
    AudioMixer::shared().stopOwner(this);
    voice_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    paused_ = true;
    AudioMixer::shared().pauseOwner(this, true);
}

void AudioSource::UnPause() {
    // Play and Stop clear the flag too, so UnPause after either does nothing.
    if (!paused_) return;
    paused_ = false;
    AudioMixer::shared().pauseOwner(this, false);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!canPlay(oneShot)) return;
    // The new voice's id is dropped: time() and seeking stay with the voice from Play.
    AudioMixer::shared().start(std::move(oneShot), params(), this, std::max(0.f, volumeScale), true);
}

bool AudioSource::isPlaying() const { return AudioMixer::shared().ownerPlaying(this); }

float AudioSource::time() const { return float(AudioMixer::shared().position(voice_)); }

void AudioSource::time(float seconds) { AudioMixer::shared().seek(voice_, seconds); }

void AudioSource::syncVoices() { AudioMixer::shared().syncOwner(this, params()); }

}  // namespace gw
