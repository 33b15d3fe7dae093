/*
 * Renders the game's effects by layering short tones and noise bursts into a buffer. An effect
 * sizes its buffer, adds its layers through hitTone, hitNoise, metalHit or groan, and goes through
 * finish for edge fades and a peak level. Effects with noise seed their own generator with a fixed
 * number, so the order of the random draws is part of how they sound. Loud effects add echoes and
 * then saturation before finish, since the later steps work on the whole mix.
 */
#include "content/sound/SoundEffects.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gw::content::sound {

using namespace synth;

namespace {

constexpr int kSfxRate = 32000;

// A struck sound: rises in `attack`, falls to nothing over `decay`.
Envelope strike(float decay, float shape = 2.5f, float attack = 0.001f) { return {attack, decay, 0, 0, shape}; }
// A strike has no sustain or release, so attack plus decay is its full length; hitTone and
// hitNoise use this so that callers give no duration.
float hold(const Envelope& e) { return e.attack + e.decay; }

void hitTone(Buffer& b, float start, Tone t) { addTone(b, start, hold(t.env), t); }
void hitNoise(Buffer& b, float start, Noise n, Rng& rng) { addNoise(b, start, hold(n.env), n, rng); }

// A few early reflections, as a room or a street answers a loud sound.
void echoes(Buffer& b, std::initializer_list<std::pair<float, float>> taps) {
    // The taps read from a copy; reading b itself would echo the earlier taps as well. i + d runs
    // past the end for the last d frames, so Buffer::add has to cope with that.
    const std::vector<float> dry = b.samples;
    for (auto [delay, gain] : taps) {
        const size_t d = b.frame(delay);
        for (size_t i = 0; i < dry.size(); ++i) b.add(i + d, dry[i] * gain);
    }
}

// Struck metal: inharmonic partials dying at their own rates.
void metalHit(Buffer& b, float start, float baseHz, float amp, float decay) {
    // The ratios are not whole numbers, which is what makes it sound like metal and not like a
    // note. Partials have 1, 1/2, 1/3 and 1/4 of the amplitude, and the top one decays 2.2 times
    // faster than the base.
    constexpr std::array<float, 4> ratios = {1.f, 1.58f, 2.23f, 3.07f};
    for (size_t i = 0; i < ratios.size(); ++i)
        hitTone(b, start, {baseHz * ratios[i], 0, amp / float(i + 1), Wave::Sine, strike(decay / (1 + 0.4f * float(i)), 2)});
}

// Fades come before normalizing, so the peak is measured on what will be heard. Layer amplitudes
// in the callers are therefore relative.
Buffer finish(Buffer b, float peak = 0.9f) {
    fadeEdges(b, 0.001f, 0.02f);
    normalize(b, peak);
    return b;
}

// The vocal tract of a zombie: a rough buzz through three moving formants.
struct Vowel {
    float f1, f2, f3;
};
constexpr Vowel kAa{800, 1150, 2900}, kUh{600, 1040, 2250}, kOh{450, 800, 2830}, kOo{350, 600, 2700}, kEh{400, 1700, 2600};

// One groan: the pitch moves from hzStart to hzEnd while the mouth moves from one vowel to the
// other, over the same seconds.
struct GroanShape {
    float seconds;
    float hzStart, hzEnd;
    Vowel from, to;
    float roughness;  // growl from a subharmonic
    float breath;
    uint64_t seed;
};

void groan(Buffer& b, float start, const GroanShape& g) {
    Rng rng(g.seed);
    const float rate = float(b.rate);
    std::array<Biquad, 3> formants = {Biquad(Biquad::Kind::Bandpass, rate, g.from.f1, 5),
                                      Biquad(Biquad::Kind::Bandpass, rate, g.from.f2, 6),
                                      Biquad(Biquad::Kind::Bandpass, rate, g.from.f3, 7)};
    const Envelope env{0.25f, g.seconds * 0.3f, 0.75f, g.seconds * 0.35f, 1.5f};
    // The held part and the release, 0.65 and 0.35 of the length, add up to g.seconds: 1.04 + 0.56
    // for a 1.6 s groan.
    const float held = g.seconds * 0.65f;
    const size_t first = b.frame(start);
    const size_t n = size_t(env.length(held) * rate);
    // Counted in cycles and summed sample by sample, because the pitch keeps changing; computing
    // it from t times hz would make the wave jump.
    double phase = 0;
    float jitter = 0;
    for (size_t i = 0; i < n; ++i) {
        const float t = float(i) / rate;
        const float u = std::min(1.f, t / g.seconds);
        // Filters are retuned once per 64 frames, 2 ms at this rate, as doing it per sample would
        // cost much more for no audible gain.
        if (i % 64 == 0) {
            // Smoothstep eases the vowel change in and out: a quarter of the way through, s is
            // 0.16, and halfway it is 0.5.
            const float s = u * u * (3 - 2 * u);
            formants[0].tune(g.from.f1 + (g.to.f1 - g.from.f1) * s, 5);
            formants[1].tune(g.from.f2 + (g.to.f2 - g.from.f2) * s, 6);
            formants[2].tune(g.from.f3 + (g.to.f3 - g.from.f3) * s, 7);
            // Moves a fifth of the way to a new random target within 0.5 of zero, so the pitch
            // wanders by at most 2% instead of buzzing.
            jitter += (rng.bipolar() * 0.5f - jitter) * 0.2f;
        }
        const float hz = (g.hzStart + (g.hzEnd - g.hzStart) * u) * (1 + 0.04f * jitter) *
                         (1 + 0.02f * std::sin(float(kTau) * 5.5f * t));
        phase += double(hz) / rate;
        // Running at half the phase puts the growl an octave below the voice; it swings the
        // loudness between 1 - roughness and 1 + roughness.
        const float growl = 1 + g.roughness * wave(Wave::Sine, phase * 0.5);
        const float source = wave(Wave::Saw, phase) * growl + g.breath * rng.bipolar();
        // The three filters run side by side on the same source, with the upper formants weaker as
        // in a real voice.
        const float voiced = formants[0].process(source) + 0.6f * formants[1].process(source) + 0.25f * formants[2].process(source);
        b.add(first + i, voiced * env.at(t, held));
    }
}

}  // namespace

Buffer buttonClick() {
    Buffer b(kSfxRate, 0.08f);
    Rng rng(1);
    hitNoise(b, 0, {0.4f, strike(0.004f, 1.5f), 0, 0, 0, 2500, 1.2f}, rng);
    hitTone(b, 0, {1400, 900, 0.6f, Wave::Sine, strike(0.035f)});
    hitTone(b, 0, {2800, 0, 0.15f, Wave::Sine, strike(0.015f)});
    return finish(std::move(b), 0.7f);
}

Buffer gunshot(GunClass kind) {
    struct Voice {
        float crack, crackHz;     // the supersonic snap
        float bodyHz, bodyDecay;  // the muzzle blast
        float thumpHz, thump, thumpDecay;
        float tail;               // room decay, seconds
        uint64_t seed;
    };
    // Indexed by int(kind), so the rows have to stay in the order of GunClass and a new class
    // needs a row here.
    static constexpr Voice voices[] = {
        {0.6f, 3000, 3500, 0.12f, 150, 0.5f, 0.10f, 0.35f, 11},  // pistol
        {0.5f, 3500, 4500, 0.07f, 180, 0.4f, 0.07f, 0.22f, 12},  // smg
        {0.9f, 2500, 5000, 0.18f, 110, 0.7f, 0.15f, 0.60f, 13},  // rifle
        {0.5f, 1800, 2500, 0.30f, 80, 0.9f, 0.25f, 0.90f, 14},   // shotgun
        {1.0f, 2200, 6000, 0.20f, 90, 0.8f, 0.20f, 1.40f, 15},   // sniper
    };
    const Voice& v = voices[int(kind)];
    // The tail starts at 0.01 s with a 0.02 s attack, so 0.3 s of margin covers it and leaves room
    // for reflections: 0.65 s in total for the pistol.
    Buffer b(kSfxRate, v.tail + 0.3f);
    Rng rng(v.seed);
    hitNoise(b, 0, {v.crack, strike(0.012f, 2), 0, 0, v.crackHz}, rng);
    hitNoise(b, 0, {0.9f, strike(v.bodyDecay, 3, 0.002f), v.bodyHz, 200}, rng);
    // The thump falls to 0.4 of its pitch, from 150 to 60 Hz for the pistol.
    hitTone(b, 0, {v.thumpHz, v.thumpHz * 0.4f, v.thump, Wave::Sine, strike(v.thumpDecay, 2)});
    hitNoise(b, 0.01f, {0.12f, strike(v.tail, 3, 0.02f), 1200, 300}, rng);
    if (kind == GunClass::Shotgun) hitTone(b, 0, {55, 30, 0.5f, Wave::Sine, strike(0.4f, 2)});
    // The third reflection scales with the tail, so a sniper shot answers after 0.7 s and a pistol
    // after 0.175 s.
    echoes(b, {{0.07f, 0.22f}, {0.16f, 0.12f}, {v.tail * 0.5f, 0.06f}});
    saturate(b, 3);
    return finish(std::move(b));
}

Buffer shellDrop() {
    Buffer b(kSfxRate, 0.45f);
    Rng rng(21);
    // Start time and strength of each bounce. The gaps shrink (0.11, 0.08, 0.05 s) as the shell
    // loses height, and the pitch drops slightly with strength.
    const float hits[][2] = {{0.f, 1.f}, {0.11f, 0.5f}, {0.19f, 0.3f}, {0.24f, 0.15f}};
    for (auto [t, a] : hits) {
        metalHit(b, t, 3150 + 120 * a, 0.5f * a, 0.12f);
        hitNoise(b, t, {0.2f * a, strike(0.003f, 1), 0, 0, 0, 5000, 2}, rng);
    }
    return finish(std::move(b), 0.6f);
}

Buffer reload() {
    Buffer b(kSfxRate, 1.35f);
    Rng rng(31);
    auto click = [&](float t, float hz, float amp) {
        hitNoise(b, t, {amp, strike(0.02f, 2), 0, 0, 0, hz, 2.f}, rng);
    };
    // A scrape has to keep sounding, so it has full sustain and an explicit length, which is why
    // it calls addNoise and not hitNoise.
    auto slide = [&](float t, float seconds, float hz, float amp) {
        addNoise(b, t, seconds, {amp, {0.02f, 0, 1, 0.03f}, 0, 0, 0, hz, 1.5f}, rng);
    };
    click(0.00f, 2500, 0.7f);  // magazine catch
    hitTone(b, 0.00f, {180, 0, 0.3f, Wave::Sine, strike(0.05f)});
    slide(0.12f, 0.12f, 1200, 0.25f);  // magazine out
    hitTone(b, 0.55f, {140, 0, 0.5f, Wave::Sine, strike(0.08f)});  // magazine in
    click(0.55f, 3000, 0.8f);
    slide(0.85f, 0.10f, 1800, 0.35f);  // bolt back
    click(0.96f, 3500, 0.6f);
    click(1.05f, 4000, 0.9f);  // bolt home
    metalHit(b, 1.05f, 2200, 0.25f, 0.12f);
    return finish(std::move(b), 0.75f);
}

Buffer zombieGroan(int variant) {
    static constexpr GroanShape shapes[] = {
        {1.6f, 95, 70, kAa, kUh, 0.5f, 0.15f, 41},
        {1.2f, 120, 85, kOh, kAa, 0.7f, 0.25f, 42},
        {2.0f, 75, 60, kUh, kOo, 0.4f, 0.10f, 43},
        {1.4f, 110, 130, kEh, kAa, 0.8f, 0.30f, 44},
    };
    // Out-of-range variants take the nearest shape: -1 gives the first and 7 the last.
    const GroanShape& g = shapes[std::clamp(variant, 0, 3)];
    Buffer b(kSfxRate, g.seconds + 0.6f);
    groan(b, 0, g);
    return finish(std::move(b), 0.8f);
}

Buffer zombieDeath() {
    Buffer b(kSfxRate, 2.0f);
    groan(b, 0, {1.1f, 115, 55, kAa, kUh, 0.9f, 0.3f, 51});
    // A wet gurgle as the voice gives out.
    Rng rng(52);
    // The gurgle starts 0.2 s before the 1.1 s groan ends, so the two overlap, and lasts until 1.8
    // s of the 2 s buffer.
    const size_t first = b.frame(0.9f), n = b.frame(0.9f);
    Biquad lp(Biquad::Kind::Lowpass, float(b.rate), 600);
    for (size_t i = 0; i < n; ++i) {
        const float t = float(i) / float(b.rate);
        // Swings between 0 and 1 and chops the dull noise into bubbles; the last factor in the
        // next line fades it to nothing at 0.9 s.
        const float bubbles = 0.5f + 0.5f * std::sin(float(kTau) * (16 + 6 * std::sin(7 * t)) * t);
        b.add(first + i, lp.process(rng.bipolar()) * bubbles * 0.6f * (1 - t / 0.9f));
    }
    return finish(std::move(b), 0.8f);
}

Buffer explosion() {
    Buffer b(kSfxRate, 3.0f);
    Rng rng(61);
    hitNoise(b, 0, {0.8f, strike(0.03f, 1.5f)}, rng);
    hitNoise(b, 0, {1.0f, strike(2.4f, 3, 0.006f), 4000, 150}, rng);
    hitTone(b, 0, {62, 28, 0.9f, Wave::Sine, strike(1.2f, 2, 0.004f)});
    for (int i = 0; i < 40; ++i) {
        // Multiplying two random numbers crowds the debris towards the start: times range from 0.1
        // to 1.8 s but average about 0.5 s. Staying under 2 s also keeps 1 - t / 2 positive.
        const float t = 0.1f + 1.7f * rng.unit() * rng.unit();
        hitNoise(b, t, {0.25f * (1 - t / 2), strike(0.01f + 0.02f * rng.unit(), 2), 0, 0, 0, rng.range(1500, 5000), 2}, rng);
    }
    echoes(b, {{0.12f, 0.25f}, {0.31f, 0.15f}});
    saturate(b, 2.5f);
    return finish(std::move(b));
}

Buffer grenadeThrow() {
    Buffer b(kSfxRate, 0.75f);
    Rng rng(71);
    hitNoise(b, 0, {0.6f, strike(0.012f, 2), 0, 0, 0, 3500, 3}, rng);  // the pin
    metalHit(b, 0.0f, 2600, 0.2f, 0.08f);
    addNoise(b, 0.12f, 0.3f, {0.7f, {0.2f, 0.1f, 0.6f, 0.2f, 1.5f}, 0, 0, 300, 900, 1.2f}, rng);  // the swing
    return finish(std::move(b), 0.7f);
}

Buffer headshotSting() {
    Buffer b(kSfxRate, 1.2f);
    Rng rng(81);
    hitTone(b, 0, {95, 50, 0.8f, Wave::Sine, strike(0.12f)});
    hitNoise(b, 0, {0.4f, strike(0.02f, 2), 5000}, rng);
    // A bright two-note bell on top: the reward.
    for (auto [t, hz] : {std::pair{0.02f, 1318.5f}, std::pair{0.09f, 1975.5f}}) {
        // The second note is a fifth above the first; the faint partial at 2.76 times the pitch
        // gives it a metallic edge.
        hitTone(b, t, {hz, 0, 0.35f, Wave::Sine, strike(0.9f, 2.2f, 0.002f)});
        hitTone(b, t, {hz * 2.76f, 0, 0.08f, Wave::Sine, strike(0.3f, 2, 0.002f)});
    }
    return finish(std::move(b), 0.8f);
}

Buffer zoom(bool in) {
    Buffer b(kSfxRate, 0.35f);
    Rng rng(in ? 91 : 92);
    const float lo = 500, hi = 1100;
    // Zooming out is the same sweep reversed, in tone and in noise, so the two sound like a pair.
    addTone(b, 0, 0.2f, {in ? lo : hi, in ? hi : lo, 0.35f, Wave::Triangle, {0.02f, 0.1f, 0.6f, 0.08f}});
    addNoise(b, 0, 0.2f, {0.3f, {0.03f, 0.1f, 0.5f, 0.08f}, in ? 800.f : 4000.f, in ? 4000.f : 800.f}, rng);
    hitNoise(b, 0.22f, {0.3f, strike(0.01f, 2), 0, 0, 0, 3000, 2}, rng);  // the lens settling
    return finish(std::move(b), 0.6f);
}

Buffer levelCompleteSound() {
    Buffer b(kSfxRate, 1.4f);
    const float notes[] = {72, 76, 79, 84};
    // A rising C major arpeggio, 0.08 s apart; the long decays let the notes pile up into a chord.
    for (int i = 0; i < 4; ++i) {
        const float hz = midiHz(notes[i]);
        hitTone(b, 0.08f * float(i), {hz, 0, 0.3f, Wave::Sine, strike(0.9f, 2, 0.003f)});
        hitTone(b, 0.08f * float(i), {hz * 2, 0, 0.08f, Wave::Triangle, strike(0.4f, 2, 0.003f)});
    }
    return finish(std::move(b), 0.75f);
}

Buffer levelFailSound() {
    Buffer b(kSfxRate, 1.6f);
    // MIDI note, start and length. Three falling semitones, each starting as the one before is
    // still releasing; the last also droops by 1.5 semitones.
    const float notes[][3] = {{67, 0.0f, 0.3f}, {66, 0.35f, 0.3f}, {65, 0.7f, 0.6f}};
    for (auto [midi, t, len] : notes)
        addTone(b, t, len, {midiHz(midi), midi == 65 ? midiHz(63.5f) : 0.f, 0.35f, Wave::Saw, {0.03f, 0.1f, 0.8f, 0.15f}, 5, 0.25f, 1400});
    return finish(std::move(b), 0.7f);
}

Buffer reviveSound() {
    Buffer b(kSfxRate, 1.8f);
    Rng rng(101);
    for (float midi : {72.f, 76.f, 79.f, 83.f})
        addTone(b, 0, 0.8f, {midiHz(midi), 0, 0.15f, Wave::Triangle, {0.6f, 0.2f, 0.8f, 0.6f}, 4, 0.08f});
    for (int i = 0; i < 8; ++i)
        hitTone(b, 0.1f + 0.1f * float(i), {midiHz(84 + float((i * 7) % 12)), 0, 0.1f, Wave::Sine, strike(0.4f, 2, 0.002f)});
    addNoise(b, 0, 0.9f, {0.15f, {0.8f, 0.1f, 0.5f, 0.3f}, 1000, 6000}, rng);
    return finish(std::move(b), 0.75f);
}

}  // namespace gw::content::sound
