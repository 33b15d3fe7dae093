/*
 * Renders a background bed by adding layers of drifting noise, hum and scattered one-off sounds
 * into a single buffer, chosen by environment. The random layers draw from one seeded generator in
 * the order they are called, so inserting or moving one changes those after it. The bed is
 * rendered longer than its loop, then crossfaded and brought to a set peak.
 */
#include "content/sound/Ambience.h"

#include <cmath>

namespace gw::content::sound {

using namespace synth;

namespace {

constexpr int kAmbienceRate = 22050;
constexpr float kLoop = 24.f, kFade = 3.f;

// Filtered noise whose loudness drifts with a few slow, unrelated sines.
void drift(Buffer& b, Rng& rng, float amp, float lowpassHz, float bandHz, std::initializer_list<float> ratesHz) {
    Biquad lp(Biquad::Kind::Lowpass, float(b.rate), lowpassHz);
    // With bandHz at 0 this filter is still built, at 1000 Hz, but the loop below leaves it out.
    Biquad bp(Biquad::Kind::Bandpass, float(b.rate), bandHz > 0 ? bandHz : 1000, 3);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float t = float(i) / float(b.rate);
        float swell = 0.55f;
        float phase = 0.7f;
        // The phase grows by 1.9 per rate, so the sines start at 2.6, 4.5 and 6.4 radians instead
        // of swelling together from t = 0.
        for (float hz : ratesHz) swell += 0.25f * std::sin(float(kTau) * hz * t + (phase += 1.9f));
        float v = lp.process(rng.bipolar());
        if (bandHz > 0) v = bp.process(v) * 3;
        // Three rates let swell run from -0.2 to 1.3; the clamp makes the negative part silence,
        // where it would otherwise come back as inverted noise.
        b.samples[i] += v * amp * std::max(0.f, swell);
    }
}

void hum(Buffer& b, float hz, std::initializer_list<float> partials) {
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const double t = double(i) / b.rate;
        float v = 0;
        int k = 1;
        // A partial's place in the list is its harmonic number: 55 Hz with two partials gives 55
        // and 110 Hz.
        for (float a : partials) v += a * float(std::sin(kTau * hz * k++ * t));
        b.samples[i] += v;
    }
}

void drips(Buffer& b, Rng& rng, int count, float amp) {
    for (int i = 0; i < count; ++i) {
        const float t = rng.range(0, kLoop + kFade - 1);
        const float hz = rng.range(1100, 1900);
        addTone(b, t, 0.05f, {hz, hz * 1.6f, amp * rng.range(0.5f, 1), Wave::Sine, {0.002f, 0.05f, 0, 0.01f, 2}});
    }
}

// Old timber under load: a slow, rough glide through a narrow band.
void creaks(Buffer& b, Rng& rng, int count, float amp, float hz) {
    for (int i = 0; i < count; ++i) {
        const float t = rng.range(0.5f, kLoop + kFade - 2);
        const float f = hz * rng.range(0.8f, 1.25f);
        addTone(b, t, rng.range(0.4f, 0.9f), {f, f * rng.range(0.75f, 0.9f), amp, Wave::Saw, {0.1f, 0.2f, 0.6f, 0.2f}, 11, 0.6f, 900});
    }
}

void clanks(Buffer& b, Rng& rng, int count, float amp) {
    for (int i = 0; i < count; ++i) {
        const float t = rng.range(0.5f, kLoop + kFade - 3);
        const float hz = rng.range(180, 320);
        // Higher partials are quieter and shorter by the same ratio: at 2.4 the ring lasts 0.67 s
        // instead of 1.6 s.
        for (float r : {1.f, 2.4f, 3.9f})
            addTone(b, t, 1.6f / r, {hz * r, 0, amp / r, Wave::Sine, {0.003f, 1.6f / r, 0, 0.01f, 2}, 0, 0, 1500});
    }
}

}  // namespace

Buffer ambience(Environment where) {
    // 27 s are rendered for a 24 s loop; the extra 3 s are what crossfadeLoop blends over the
    // seam.
    Buffer b(kAmbienceRate, kLoop + kFade);
    Rng rng(200 + uint64_t(where));
    switch (where) {
        case Environment::School:
            drift(b, rng, 0.5f, 420, 0, {0.07f, 0.11f, 0.19f});   // wind through broken windows
            drift(b, rng, 0.12f, 4000, 950, {0.05f, 0.13f});      // its whistle
            hum(b, 55, {0.03f, 0.012f});
            creaks(b, rng, 5, 0.05f, 220);
            drips(b, rng, 14, 0.06f);
            break;
        case Environment::Ship:
            drift(b, rng, 0.7f, 140, 0, {0.09f, 0.13f});          // the sea against the hull
            drift(b, rng, 0.25f, 900, 0, {0.12f, 0.17f, 0.23f});  // wash and lapping
            hum(b, 43, {0.05f, 0.03f, 0.015f});                   // an engine far below
            creaks(b, rng, 9, 0.07f, 160);
            break;
        case Environment::Station:
            drift(b, rng, 0.45f, 260, 0, {0.04f, 0.09f});         // a hall's room tone
            hum(b, 50, {0.03f, 0.02f, 0.012f, 0.006f});           // mains and lamps
            clanks(b, rng, 6, 0.05f);
            drips(b, rng, 8, 0.05f);
            // A train passing far off, a slow swell of rumble.
            addNoise(b, 9, 5, {0.6f, {4, 1, 0.8f, 4}, 160}, rng);
            break;
    }
    crossfadeLoop(b, kLoop, kFade);
    // The peak is set here, so the layer amplitudes above matter only relative to one another.
    normalize(b, 0.6f);
    return b;
}

}  // namespace gw::content::sound
