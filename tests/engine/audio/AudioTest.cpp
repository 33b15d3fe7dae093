/*
 * Plays short generated clips through the engine and its mixer, then checks level, position and
 * length. Constant-valued clips make levels predictable: the peak of a block is the sample value
 * times the volumes in force. Sounds move on in two ways: with game time through engine.runFor and
 * engine.frame, and by the frames mixed when a test calls the mixer directly. The listener volume
 * outlives a single test, so the fixture puts it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "tests/support/TempDir.h"

using namespace gw;

namespace {

AudioClipPtr constantClip(float value, float seconds, int rate = 22050, int channels = 1) {
    // The cast cuts to whole frames before multiplying by the channels, so the last frame is
    // complete in every channel. Half a second of mono at 22050 Hz gives 11025 samples.
    return AudioClip::create("Constant", rate, channels, std::vector<float>(size_t(seconds * rate) * size_t(channels), value));
}

struct AudioTest : testing::Test {
    Engine engine;
    AudioSystem* audio = engine.addSystem<AudioSystem>(true);
    AudioMixer& mixer = AudioMixer::shared();
    // Room for 1024 stereo frames, left and right interleaved; a larger mix call would write past
    // the end.
    std::vector<float> buffer = std::vector<float>(2 * 1024);

    ~AudioTest() override { AudioListener::volume(1); }

    // The object is active, so the component is awake before these fields are set; a test that
    // needs playOnAwake has to toggle the object afterwards.
    AudioSource* source(AudioClipPtr clip, bool loop = false) {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    }
    // Largest magnitude over both channels of the next block. Not a pure query: it moves playing
    // sounds on by 1024 frames.
    float peak() {
        mixer.mix(buffer.data(), 1024);
        float p = 0;
        for (float v : buffer) p = std::max(p, std::abs(v));
        return p;
    }
};

TEST_F(AudioTest, headless_system_runs_the_null_backend_without_a_warning) {
    EXPECT_STREQ(audio->backend().backendName(), "null");
    EXPECT_FALSE(Log::capturedContains("No audio device"));
}

TEST_F(AudioTest, source_pitch_changes_its_duration) {
    struct Case {
        float pitch;
        double seconds;
    };
    // In each case seconds times pitch is 1, the clip's own length, so at 90% of the run the
    // position is 0.9 s. At pitch 2 that is 0.45 s of game time; the next 0.1 s passes the end at
    // 0.5 s.
    for (const Case& c : {Case{1, 1.0}, Case{2, 0.5}, Case{0.5f, 2.0}}) {
        AudioSource* s = source(constantClip(0.1f, 1));
        s->pitch = c.pitch;
        s->Play();
        engine.runFor(c.seconds * 0.9);
        EXPECT_TRUE(s->isPlaying()) << "pitch " << c.pitch;
        EXPECT_NEAR(s->time(), 0.9 * c.seconds * c.pitch, 0.02) << "pitch " << c.pitch;
        engine.runFor(c.seconds * 0.2);
        EXPECT_FALSE(s->isPlaying()) << "pitch " << c.pitch;
    }
}

TEST_F(AudioTest, listener_volume_0_silences_the_mixer_output_while_sources_keep_playing) {
    AudioSource* s = source(constantClip(0.5f, 1), true);
    s->Play();
    EXPECT_NEAR(peak(), 0.5f, 1e-4f);

    AudioListener::volume(0);
    const float before = s->time();
    EXPECT_EQ(peak(), 0.f);
    EXPECT_TRUE(s->isPlaying());
    // A silent listener does not stop the clock: the position still moves by the 1024 frames that
    // peak() mixed.
    EXPECT_NEAR(s->time() - before, 1024.f / AudioMixer::kSampleRate, 1e-4f);
    engine.runFor(0.5);
    EXPECT_TRUE(s->isPlaying());

    AudioListener::volume(1);
    EXPECT_NEAR(peak(), 0.5f, 1e-4f);
}

TEST_F(AudioTest, play_restarts_and_cuts_off_while_one_shots_overlay) {
    AudioSource* s = source(constantClip(0.25f, 1));
    s->Play();
    engine.runFor(0.3);
    s->Play();
    EXPECT_NEAR(s->time(), 0, 1e-6);
    // The second Play reuses the source's voice instead of adding one.
    EXPECT_EQ(mixer.activeVoices(), 1);
    EXPECT_NEAR(peak(), 0.25f, 1e-4f);

    s->PlayOneShot(constantClip(0.25f, 0.1f), 2);
    s->PlayOneShot(constantClip(0.25f, 0.1f));
    EXPECT_EQ(mixer.activeVoices(), 3);
    EXPECT_NEAR(peak(), 1.f, 1e-4f);  // 0.25 + 0.5 + 0.25
    // Outlasts the 0.1 s one-shots but not the 1 s clip, which leaves one voice.
    engine.runFor(0.2);
    EXPECT_EQ(mixer.activeVoices(), 1);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(peak(), 0.f);
}

TEST_F(AudioTest, settings_reach_a_playing_sound_at_the_end_of_the_frame) {
    AudioSource* s = source(constantClip(0.8f, 2));
    s->Play();
    s->volume = 0.5f;
    // Volume was changed after Play, so it takes a frame to reach the voice: 0.8 * 0.5 = 0.4.
    engine.frame();
    EXPECT_NEAR(peak(), 0.4f, 1e-4f);
    s->mute = true;
    engine.frame();
    EXPECT_EQ(peak(), 0.f);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, pause_holds_the_position_and_unpause_goes_on) {
    AudioSource* s = source(constantClip(0.1f, 1));
    s->Play();
    engine.runFor(0.25);
    s->Pause();
    const float held = s->time();
    engine.runFor(0.5);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), held);
    s->UnPause();
    engine.runFor(0.25);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), held + 0.25f, 0.02f);
    // Setting the time seeks. From 0.9 s only 0.1 s of the clip is left, so 0.15 s runs past the
    // end.
    s->time(0.9f);
    engine.runFor(0.15);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, clips_of_any_rate_and_layout_play_for_their_length) {
    struct Case {
        int rate, channels;
    };
    for (const Case& c : {Case{22050, 1}, Case{32000, 1}, Case{48000, 2}, Case{44100, 2}}) {
        // A tenth of a second at any rate: 48000 Hz stereo gives 9600 floats, which is 4800
        // frames.
        std::vector<float> pcm(size_t(c.rate) * size_t(c.channels) / 10);
        // Odd samples are the right channel. Opposite signs would show channels that were swapped
        // or blended.
        for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = (c.channels == 2 && i % 2) ? -0.3f : 0.3f;
        AudioSource* s = source(AudioClip::create("Tone", c.rate, c.channels, pcm));
        s->Play();
        mixer.mix(buffer.data(), 1024);
        // Samples 100 and 101 are the left and right of output frame 50; a mono clip puts the same
        // value in both.
        EXPECT_NEAR(buffer[100], 0.3f, 1e-4f);
        EXPECT_NEAR(buffer[101], c.channels == 2 ? -0.3f : 0.3f, 1e-4f);
        int frames = 1024;
        // The frame limit ends the loop if the sound never stops.
        while (s->isPlaying() && frames < 10 * 4800) {
            mixer.mix(buffer.data(), 480);
            frames += 480;
        }
        // The end is noticed only between blocks, hence a tolerance of one block. 1024 + 8 * 480 =
        // 4864 is the first count past 4800.
        EXPECT_NEAR(frames, 4800, 480) << c.rate << " Hz";
        Object::Destroy(s->gameObject());
        engine.frame();
    }
}

// Clips keep 16 bits a sample: what plays is what was made, to within one
// step of 16 bits, and louder than full scale is held at full scale.
TEST_F(AudioTest, sixteen_bit_clip_plays_the_samples_it_was_made_from_within_rounding) {
    std::vector<float> made(1024);
    // The small bump is about three 16-bit steps, so a coarser format would lose it.
    for (size_t i = 0; i < made.size(); ++i) made[i] = 0.8f * std::sin(float(i) * 0.05f) + (i % 7 == 0 ? 0.0001f : 0.f);
    made[10] = 1.5f;
    made[20] = -2.f;
    // Made at the mixer's own rate, so output frame i can be compared with sample i directly.
    AudioSource* s = source(AudioClip::create("Sine", AudioMixer::kSampleRate, 1, made));
    s->Play();
    mixer.mix(buffer.data(), 1024);
    for (size_t i = 0; i < made.size(); ++i) {
        const float expected = std::clamp(made[i], -1.f, 1.f);
        // Rounding to the nearest step is off by at most half a step; the extra 1e-6 covers float
        // arithmetic.
        ASSERT_NEAR(buffer[2 * i], expected, 0.5f / 32767.f + 1e-6f) << i;
        ASSERT_EQ(buffer[2 * i], buffer[2 * i + 1]) << i;
    }
}

TEST_F(AudioTest, disabled_source_falls_silent_and_plays_on_awake_again_when_enabled) {
    AudioSource* s = source(constantClip(0.1f, 5), true);
    s->playOnAwake = true;
    // The source woke with playOnAwake off, so it has to be enabled anew for the setting to act.
    s->gameObject()->SetActive(false);
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    s->enabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // disabled: refused with a warning
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Log::capturedContains("is disabled and cannot play"));

    AudioSource* empty = source(nullptr);
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
}

TEST_F(AudioTest, mixer_output_is_clamped_to_full_scale) {
    // Four voices add up to 3.6, well over full scale.
    for (int i = 0; i < 4; ++i) source(constantClip(0.9f, 1))->Play();
    EXPECT_FLOAT_EQ(peak(), 1.f);
}

TEST_F(AudioTest, clip_saves_as_a_wav_file) {
    test::TempDir dir;
    auto clip = constantClip(0.5f, 0.5f);
    ASSERT_TRUE(clip->saveWav(dir.path() / "tone.wav"));
    // A 44-byte header plus two bytes per mono sample: 44 + 2 * 11025 = 22094.
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "tone.wav"), 44u + 2u * size_t(clip->frames()));
    // Saving does not create a missing folder; it returns false.
    EXPECT_FALSE(clip->saveWav(dir.path() / "missing" / "tone.wav"));
    EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
    // A clip that cannot be built comes back with no frames, not as a null pointer.
    auto bad = AudioClip::create("Bad", 22050, 5, {0.1f});
    EXPECT_EQ(bad->frames(), 0);
}

TEST(AudioDeviceTest, windowed_system_falls_back_with_at_most_one_warning) {
    Engine engine;
    for (int i = 0; i < 2; ++i) {
        AudioSystem system(false);
        // The device opens in the background, so the backend name is settled only after this wait.
        system.waitForDevice();
        if (std::string_view(system.backend().backendName()) == "null") {
            int warnings = 0;
            for (const auto& l : Log::captured()) warnings += l.text == "No audio device; sound is off for this run";
            // Checked after each of the two systems, so the second one must not repeat the
            // warning. With a working device nothing is checked here.
            EXPECT_EQ(warnings, 1);
        }
    }
}

}  // namespace
