/*
 * Builds sounds as layers of tones and filtered noise summed into one mono float Buffer, then
 * finishes the mix and turns it into a 16-bit clip. addTone and addNoise add to what is already
 * there and grow the buffer when a layer runs past its end. Noise draws from the caller's Rng, so
 * layers sharing a generator change when their order does. Levelling, clipping, fades and looping
 * rework the whole buffer and belong after the last layer. toClip comes at the very end, because
 * it empties the buffer.
 */
#include "content/sound/Synth.h"

#include <algorithm>
#include <cmath>

namespace gw::content::synth {

// A xorshift step, which would stay at zero forever from a zero state. The top 24 bits fit a float
// exactly, so the largest result is 1 - 2^-24 and 1 is never returned.
float Rng::unit() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return float(s_ >> 40) / float(1ull << 24);
}

float Rng::bipolar() { return unit() * 2.f - 1.f; }

float wave(Wave w, double cycles) {
    // Wraps any phase into one cycle, so 1.25 and -2.75 both read at 0.25; a phase already in
    // range skips the floor.
    const double p = cycles >= 0 && cycles < 1 ? cycles : cycles - std::floor(cycles);
    switch (w) {
        case Wave::Sine: return std::sin(float(kTau * p));
        case Wave::Triangle: return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Saw: return float(2 * p - 1);
        case Wave::Square: return p < 0.5 ? 1.f : -1.f;
    }
    return 0;
}

float midiHz(float midi) { return 440.f * std::pow(2.f, (midi - 69.f) / 12.f); }

// The shape bends the sustain level as well as the ramps: at shape 2 a sustain of 0.5 comes out as
// 0.25. Shapes 1 and 2 avoid a pow per sample.
float Envelope::at(float t, float hold) const {
    if (t < 0) return 0;
    const float v = linear(t, hold);
    if (shape == 1) return v;
    if (shape == 2) return v * v;
    return std::pow(v, shape);
}

float Envelope::linear(float t, float hold) const {
    // A zero attack or decay never reaches its division, because the comparison before it already
    // fails.
    auto held = [&](float u) {
        if (u < attack) return u / attack;
        const float d = u - attack;
        return d < decay ? 1.f + (sustain - 1.f) * (d / decay) : sustain;
    };
    if (t <= hold) return held(t);
    const float r = t - hold;
    // Release falls from the level reached at `hold`, so a short note does not jump: attack 0.1
    // with hold 0.05 fades from 0.5, not from 1.
    return r >= release ? 0.f : held(hold) * (1.f - r / release);
}

void Biquad::tune(float hz, float q) {
    // Stays below half the sample rate, where the formulas break down. Oversized cutoffs, such as
    // addTone's 1e9 for an unfiltered tone, land here on 0.45 of the rate.
    hz = std::clamp(hz, 10.f, rate_ * 0.45f);
    const float w = float(kTau) * hz / rate_;
    const float cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    float b0, b1, b2;
    switch (kind_) {
        case Kind::Lowpass: b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2; break;
        case Kind::Highpass: b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2; break;
        default: b0 = alpha, b1 = 0, b2 = -alpha; break;
    }
    // Dividing by a0 here lets process() leave it out. Only coefficients change, so a sweep does
    // not click from a cleared state.
    const float a0 = 1 + alpha;
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * cw / a0, a2_ = (1 - alpha) / a0;
}

void addTone(Buffer& b, float start, float hold, const Tone& t) {
    const size_t first = b.frame(start);
    const size_t n = size_t(t.env.length(hold) * float(b.rate));
    const float dt = 1.f / float(b.rate);
    Biquad lp(Biquad::Kind::Lowpass, float(b.rate), t.lowpassHz > 0 ? t.lowpassHz : 1e9f);
    double phase = 0;
    const float total = t.env.length(hold);
    float hz = t.hz;
    b.reserveTo(first + n);
    for (size_t i = 0; i < n; ++i) {
        const float time = float(i) * dt;
        // Glide and vibrato move slowly; re-aiming the pitch every 16 samples
        // is inaudible and spares a pow and a sine per sample.
        if (i % 16 == 0) {
            hz = t.hzEnd > 0 ? t.hz * std::pow(t.hzEnd / t.hz, std::min(1.f, time / total)) : t.hz;
            if (t.vibratoHz > 0) hz *= std::exp2(t.vibratoSemitones / 12.f * std::sin(float(kTau) * t.vibratoHz * time));
        }
        // Phase is accumulated rather than computed as hz * time, which would make the wave jump
        // whenever the pitch changes.
        phase += double(hz) * dt;
        if (phase >= 1) phase -= std::floor(phase);
        float v = wave(t.wave, phase) * t.amp * t.env.at(time, hold);
        if (t.lowpassHz > 0) v = lp.process(v);
        b.add(first + i, v);
    }
}

void addNoise(Buffer& b, float start, float hold, const Noise& n, Rng& rng) {
    const size_t first = b.frame(start);
    const float total = n.env.length(hold);
    const size_t count = size_t(total * float(b.rate));
    const float rate = float(b.rate);
    Biquad lp(Biquad::Kind::Lowpass, rate, n.lowpassHz > 0 ? n.lowpassHz : rate);
    Biquad hp(Biquad::Kind::Highpass, rate, std::max(10.f, n.highpassHz));
    Biquad bp(Biquad::Kind::Bandpass, rate, n.bandHz > 0 ? n.bandHz : 1000.f, n.bandQ);
    const bool sweep = n.lowpassHz > 0 && n.lowpassEndHz > 0;
    b.reserveTo(first + count);
    for (size_t i = 0; i < count; ++i) {
        const float time = float(i) / rate;
        // The cutoff moves by equal ratios: 8000 to 500 Hz passes 2000 Hz halfway through, release
        // included.
        if (sweep && i % 32 == 0) lp.tune(n.lowpassHz * std::pow(n.lowpassEndHz / n.lowpassHz, time / total));
        float v = rng.bipolar();
        if (n.lowpassHz > 0) v = lp.process(v);
        if (n.highpassHz > 0) v = hp.process(v);
        if (n.bandHz > 0) v = bp.process(v);
        b.add(first + i, v * n.amp * n.env.at(time, hold));
    }
}

void normalize(Buffer& b, float peak) {
    float m = 0;
    for (float s : b.samples) m = std::max(m, std::abs(s));
    // An empty or silent buffer is left alone instead of being divided by zero.
    if (m <= 0) return;
    const float g = peak / m;
    for (float& s : b.samples) s *= g;
}

void saturate(Buffer& b, float drive) {
    // Starting from a peak of 1 makes `drive` act alike on quiet and loud mixes. The peak stays at
    // 1, while at drive 2 a sample of 0.5 rises to about 0.79. Drive must not be 0.
    normalize(b, 1);
    const float norm = 1.f / std::tanh(drive);
    for (float& s : b.samples) s = std::tanh(s * drive) * norm;
}

void fadeEdges(Buffer& b, float inSeconds, float outSeconds) {
    const size_t n = b.samples.size();
    const size_t in = std::min(n, b.frame(inSeconds));
    const size_t out = std::min(n, b.frame(outSeconds));
    for (size_t i = 0; i < in; ++i) b.samples[i] *= float(i) / float(in);
    // Counts back from the end, so the final sample is exactly zero. On a buffer shorter than both
    // fades together, the two overlap and multiply.
    for (size_t i = 0; i < out; ++i) b.samples[n - 1 - i] *= float(i) / float(out);
}

void wrapLoop(Buffer& b, float loopSeconds) {
    const size_t loop = b.frame(loopSeconds);
    if (b.samples.size() < loop) b.samples.resize(loop, 0.f);
    // The modulo folds tails longer than the loop several times: with a 2 s loop, sound at 4.5 s
    // lands at 0.5 s. The loop must be at least one frame long.
    for (size_t i = loop; i < b.samples.size(); ++i) b.samples[(i - loop) % loop] += b.samples[i];
    b.samples.resize(loop);
}

void crossfadeLoop(Buffer& b, float loopSeconds, float fadeSeconds) {
    const size_t loop = b.frame(loopSeconds);
    const size_t fade = b.frame(fadeSeconds);
    if (b.samples.size() < loop + fade) b.samples.resize(loop + fade, 0.f);
    for (size_t i = 0; i < fade; ++i) {
        // Equal power, so the blend does not dip in loudness.
        const float w = float(i) / float(fade);
        const float in = std::sin(w * float(kTau) / 4), out = std::cos(w * float(kTau) / 4);
        // Sample 0 becomes the sample that followed the loop's last one, so the jump back
        // continues the texture. A fade longer than the loop would be cut off before it finished.
        b.samples[i] = b.samples[i] * in + b.samples[loop + i] * out;
    }
    b.samples.resize(loop);
}

AudioClipPtr toClip(std::string name, Buffer&& b) {
    std::vector<int16_t> pcm(b.samples.size());
    std::transform(b.samples.begin(), b.samples.end(), pcm.begin(), AudioClip::quantize);
    std::vector<float>().swap(b.samples);  // the float working copy goes before the clip is kept
    return AudioClip::fromPcm(std::move(name), b.rate, 1, std::move(pcm));
}

}  // namespace gw::content::synth
