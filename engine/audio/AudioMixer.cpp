/*
 * Plays clips through a fixed array of voices and mixes them into stereo float output. start()
 * fills an inactive slot and returns an id; later calls reach the voice by that id or by its owner
 * pointer. mix() and advance() both go through render(), so sounds move on and end with or without
 * output. A voice that ends there is only marked inactive and keeps its clip until collect(), a
 * stop call or reuse of the slot lets it go.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace gw {

namespace {

constexpr int kSlotBits = 8;
// The low 8 bits of an id hold the slot, with room for 256 against the 64 in use; the generation
// sits above them.
constexpr uint64_t kSlotMask = (1u << kSlotBits) - 1;

}  // namespace

AudioMixer& AudioMixer::shared() {
    static AudioMixer mixer;
    return mixer;
}

// Call with mutex_ held. An id from an earlier use of the slot fails the generation test, so it
// cannot reach the sound that took its place. A finished voice still matches until then, so
// callers that need a live one also test active.
AudioMixer::Voice* AudioMixer::find(VoiceId id) {
    const size_t slot = size_t(id & kSlotMask);
    if (id == 0 || slot >= voices_.size()) return nullptr;
    Voice& v = voices_[slot];
    return v.generation == uint32_t(id >> kSlotBits) ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::find(VoiceId id) const { return const_cast<AudioMixer*>(this)->find(id); }

VoiceId AudioMixer::start(AudioClipPtr clip, const Params& p, const void* owner, float volumeScale, bool oneShot) {
    if (!clip || clip->frames() == 0) return 0;
    if (clip->sampleRate <= 0 || (clip->channels != 1 && clip->channels != 2)) {
        Log::errorf("Audio clip '{}': cannot play {} channels at {} Hz", clip->name, clip->channels, clip->sampleRate);
        return 0;
    }
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (v.active) continue;
        // Also drops the clip of a finished voice that collect() has not reached yet.
        v.clip = std::move(clip);
        v.position = 0;
        v.params = p;
        v.volumeScale = volumeScale;
        v.owner = owner;
        v.paused = false;
        v.oneShot = oneShot;
        v.active = true;
        ++v.generation;
        // Slot 5 on its third use gives 3 * 256 + 5 = 773. A first use has generation 1, so even
        // slot 0 begins at 256, not at 0, the failure value.
        return (uint64_t(v.generation) << kSlotBits) | i;
    }
    if (!warnedFull_) {
        warnedFull_ = true;
        Log::warningf("Audio: all {} voices are busy; sounds are dropped until one ends", kMaxVoices);
    }
    return 0;
}

void AudioMixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) {
        v->active = false;
        v->clip.reset();
    }
}

void AudioMixer::stopOwner(const void* owner) {
    std::lock_guard lock(mutex_);
    // Inactive voices match too, so finished sounds of this owner let go of their clips here.
    for (auto& v : voices_)
        if (v.owner == owner) {
            v.active = false;
            v.clip.reset();
            v.owner = nullptr;
        }
}

void AudioMixer::stopAll() {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        v.active = false;
        v.clip.reset();
        v.owner = nullptr;
    }
}

void AudioMixer::pauseOwner(const void* owner, bool paused) {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v.active && v.owner == owner) v.paused = paused;
}

void AudioMixer::syncOwner(const void* owner, const Params& p) {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        if (!v.active || v.owner != owner) continue;
        // volumeScale stays as it was: a one-shot started at 0.5 whose source is now at 0.8 plays
        // at 0.4 before the master volume.
        v.params.volume = p.volume;
        v.params.pitch = p.pitch;
        if (!v.oneShot) v.params.loop = p.loop;
    }
}

bool AudioMixer::playing(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    return v && v->active && !v->paused;
}

bool AudioMixer::ownerPlaying(const void* owner) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.active && !v.paused && v.owner == owner; });
}

double AudioMixer::position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    // Test active before touching the clip, since a stopped voice has none.
    return v && v->active ? v->position / v->clip->sampleRate : 0.0;
}

void AudioMixer::seek(VoiceId id, double seconds) {
    std::lock_guard lock(mutex_);
    // The limit is the last frame because render() reads at the position before it tests for the
    // end.
    if (Voice* v = find(id); v && v->active)
        v->position = std::clamp(seconds * v->clip->sampleRate, 0.0, double(v->clip->frames() - 1));
}

int AudioMixer::activeVoices() const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void AudioMixer::collect() {
    // Declared outside the inner scope to outlive the lock; freeing large buffers under the mutex
    // would keep mix() waiting.
    std::array<AudioClipPtr, kMaxVoices> done;
    {
        std::lock_guard lock(mutex_);
        for (size_t i = 0; i < voices_.size(); ++i)
            if (!voices_[i].active && voices_[i].clip) done[i] = std::move(voices_[i].clip);
    }
    // `done` frees the clips here, outside the lock.
}

// Needs the lock held, and a voice with a clip and a position below its frame count.
void AudioMixer::render(Voice& v, float* out, int frames, float master) {
    const AudioClip& c = *v.clip;
    const int n = c.frames();
    // Clip frames per output frame: 44100 Hz at pitch 2 gives 1.8375. A negative pitch counts as 0
    // and holds the position.
    const double step = double(c.sampleRate) / kSampleRate * std::max(0.f, v.params.pitch);
    const float gain = v.params.volume * v.volumeScale * master;
    const float scale = gain / AudioClip::kFullScale;  // 16-bit samples to [-1, 1], with the gain
    const bool loop = v.params.loop && !v.oneShot;
    double pos = v.position;
    if (!out || gain == 0) {
        // Silent voices still move on, so they come back in time.
        pos += step * frames;
        if (pos >= n) {
            // One call can pass the end several times, so a single subtraction is not enough: 250
            // in a 100-frame clip lands on 50.
            if (loop) pos = std::fmod(pos, double(n));
            else v.active = false;
        }
        v.position = pos;
        return;
    }
    const int16_t* d = c.pcm.data();
    auto lerp = [](int16_t a, int16_t b, float f) { return float(a) + float(b - a) * f; };
    for (int i = 0; i < frames; ++i) {
        const int i0 = int(pos);
        // At position 2.25 the output is three quarters of frame 2 and one quarter of frame 3.
        const float f = float(pos - i0);
        // Past the last frame a loop reads its start; a one-off holds its end.
        const int i1 = i0 + 1 < n ? i0 + 1 : (loop ? 0 : i0);
        if (c.channels == 1) {
            const float s = lerp(d[i0], d[i1], f) * scale;
            out[2 * i] += s;
            out[2 * i + 1] += s;
        } else {
            const int16_t* a = d + 2 * i0;
            const int16_t* b = d + 2 * i1;
            out[2 * i] += lerp(a[0], b[0], f) * scale;
            out[2 * i + 1] += lerp(a[1], b[1], f) * scale;
        }
        pos += step;
        if (pos >= n) {
            if (!loop) {
                v.active = false;
                // Going on would read past the end of the samples. The rest of the buffer keeps
                // what other voices added.
                break;
            }
            pos = std::fmod(pos, double(n));
        }
    }
    v.position = pos;
}

void AudioMixer::mix(float* out, int frames) {
    // render() adds to the buffer, so it has to start at zero.
    std::fill(out, out + 2 * size_t(frames), 0.f);
    std::lock_guard lock(mutex_);
    // Read once, so all voices in this buffer share one master volume even if it changes
    // meanwhile.
    const float master = masterVolume();
    for (auto& v : voices_)
        if (v.active && !v.paused) render(v, out, frames, master);
    // Clamps the sum, not each voice: 0.8 and 0.7 add up to 1.5 and leave as 1.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

void AudioMixer::advance(int frames) {
    std::lock_guard lock(mutex_);
    // Without a buffer render() takes its silent path, which still wraps loops and ends one-offs;
    // the master value has no effect there.
    for (auto& v : voices_)
        if (v.active && !v.paused) render(v, nullptr, frames, 1.f);
}

}  // namespace gw
