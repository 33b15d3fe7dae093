#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

// Building blocks for the game's sounds, all made in code and deterministic:
// the same build renders the same samples every time.
namespace gw::content::synth {

inline constexpr double kTau = 6.283185307179586;

// Own generator, so rendering a sound never disturbs the game's random state.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    float unit();     // [0, 1)
    float bipolar();  // [-1, 1)
    float range(float a, float b) { return a + (b - a) * unit(); }

private:
    uint64_t s_;
};

enum class Wave { Sine, Triangle, Saw, Square };
float wave(Wave w, double cycles);
float midiHz(float midi);

// Attack, decay to sustain while held, release after `hold` seconds.
// Percussive sounds use sustain 0 and a hold as long as attack and decay.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 1.f;
    float release = 0.05f;
    float shape = 1;  // above 1 bends the ramps into quick, natural decays
    float at(float t, float hold) const;
    float length(float hold) const { return hold + release; }

private:
    float linear(float t, float hold) const;
};

// RBJ biquad, transposed direct form II; coefficients can be re-tuned per
// sample for sweeps while the state carries on.
class Biquad {
public:
    enum class Kind { Lowpass, Highpass, Bandpass };
    Biquad(Kind kind, float rate, float hz, float q = 0.707f) : kind_(kind), rate_(rate) { tune(hz, q); }
    void tune(float hz, float q = 0.707f);
    float process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    Kind kind_;
    float rate_;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Mono samples at a rate; writes past the end grow it.
struct Buffer {
    int rate;
    std::vector<float> samples;
    Buffer(int r, float seconds) : rate(r), samples(size_t(seconds * float(r)), 0.f) {}
    size_t frame(float seconds) const { return size_t(std::max(0.f, seconds) * float(rate)); }
    void add(size_t i, float v) {
        if (i >= samples.size()) samples.resize(i + 1, 0.f);
        samples[i] += v;
    }
    // Grows once ahead of a run of adds.
    void reserveTo(size_t frames) {
        if (frames > samples.size()) samples.resize(frames, 0.f);
    }
    float seconds() const { return float(samples.size()) / float(rate); }
};

struct Tone {
    float hz = 440;
    float hzEnd = 0;  // 0: no glide
    float amp = 0.3f;
    Wave wave = Wave::Sine;
    Envelope env;
    float vibratoHz = 0, vibratoSemitones = 0;
    float lowpassHz = 0;  // 0: unfiltered
};
void addTone(Buffer& b, float start, float hold, const Tone& t);

struct Noise {
    float amp = 0.3f;
    Envelope env;
    float lowpassHz = 0, lowpassEndHz = 0;  // 0: open; an end value sweeps it
    float highpassHz = 0;
    float bandHz = 0, bandQ = 1;  // 0: no band-pass
};
void addNoise(Buffer& b, float start, float hold, const Noise& n, Rng& rng);

void normalize(Buffer& b, float peak);
// Soft clipping: lifts the body of a sound under its sharpest peak, the way
// a loud shot reads louder than its first crack alone would allow.
void saturate(Buffer& b, float drive);
void fadeEdges(Buffer& b, float inSeconds, float outSeconds);
// Folds what rings past `loopSeconds` back onto the start, so a piece loops
// without a seam, and cuts it to the loop.
void wrapLoop(Buffer& b, float loopSeconds);
// For textures with no note boundaries: blends the run past the loop end into
// the start. The buffer must hold `loopSeconds + fadeSeconds`.
void crossfadeLoop(Buffer& b, float loopSeconds, float fadeSeconds);
AudioClipPtr toClip(std::string name, Buffer&& b);

}  // namespace gw::content::synth
