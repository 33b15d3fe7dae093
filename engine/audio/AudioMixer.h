#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "engine/audio/AudioClip.h"

namespace gw {

using VoiceId = uint64_t;

// The playing sounds and the one function that mixes them. The device
// callback mixes on its own thread; everything else runs on the main thread.
// One mutex guards the voices; mixing takes it once per buffer and never
// allocates or frees (finished voices keep their clip until collect()).
class AudioMixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kMaxVoices = 64;

    struct Params {
        float volume = 1;
        float pitch = 1;
        bool loop = false;
    };

    static AudioMixer& shared();

    // `owner` only groups voices (a source and its one-shots); never dereferenced.
    VoiceId start(AudioClipPtr clip, const Params& p, const void* owner, float volumeScale = 1, bool oneShot = false);
    void stop(VoiceId id);
    void stopOwner(const void* owner);
    void stopAll();
    void pauseOwner(const void* owner, bool paused);
    // Applies an owner's current settings to all its voices; one-shots keep
    // their own scale and never loop.
    void syncOwner(const void* owner, const Params& p);
    bool playing(VoiceId id) const;
    bool ownerPlaying(const void* owner) const;
    double position(VoiceId id) const;  // seconds into the clip
    void seek(VoiceId id, double seconds);
    int activeVoices() const;

    // Main thread: lets go of the clips of voices that have finished.
    void collect();

    // Adds `frames` stereo frames (interleaved L R) into `out`, which is
    // overwritten; scaled by the master volume, clamped to [-1, 1].
    void mix(float* out, int frames);
    // Moves every voice on by `frames` without producing output.
    void advance(int frames);

    void masterVolume(float v) { master_.store(v, std::memory_order_relaxed); }
    float masterVolume() const { return master_.load(std::memory_order_relaxed); }

private:
    struct Voice {
        AudioClipPtr clip;  // released on the main thread only
        double position = 0;  // clip frames
        Params params;
        float volumeScale = 1;
        const void* owner = nullptr;
        uint32_t generation = 0;
        bool active = false;    // holds a sound that is still playing
        bool paused = false;
        bool oneShot = false;
    };

    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    static void render(Voice& v, float* out, int frames, float master);

    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_{};
    std::atomic<float> master_{1.f};
    bool warnedFull_ = false;
};

}  // namespace gw
