/*
 * Checks that one sound manager lives across scene loads and plays music and effects through two
 * separate sources. The fixture adds an audio system to the gameplay engine and makes clips of
 * constant level, so tests can identify a sound by its clip pointer and measure loudness from the
 * mixed samples. Tests create a manager, run a frame so that Instance is set, and then play
 * through the static accessors, which must not be used before that. Listener volume is global and
 * is restored after each test.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/core/SoundManager.h"
#include "tests/game/core/GameplayFixture.h"

using namespace gw;
using gw::test::GameplayFixture;
using Page = Sounds::e_PageType;

namespace {

// Each sample is 0.5, so a playing clip has a known, steady peak wherever it is sampled. The
// vector length is seconds times sample rate, for one channel.
AudioClipPtr tone(const std::string& name, float seconds) {
    return AudioClip::create(name, AudioMixer::kSampleRate, 1, std::vector<float>(size_t(seconds * AudioMixer::kSampleRate), 0.5f));
}

struct SoundManagerTest : GameplayFixture {
    // The engine belongs to the base class, so it is already built when this initializer uses it.
    AudioSystem* audio = engine.addSystem<AudioSystem>(true);
    AudioMixer& mixer = AudioMixer::shared();
    AudioClipPtr menu = tone("menu", 2), win = tone("win", 0.5f), lose = tone("lose", 0.5f), theme = tone("theme", 2);
    AudioClipPtr click = tone("click", 0.5f), death = tone("death", 0.5f);

    ~SoundManagerTest() override { AudioListener::volume(1); }

    // A manager as a scene would hold it: the asset and two quiet sources.
    SoundManager* manager(const std::string& name = "SoundManager") {
        GameObject* go = GameObject::Create(name);
        auto* m = go->AddComponent<SoundManager>();
        m->m_SoundManager.BGClips = {menu, menu, menu, menu, win, lose};
        m->m_SoundManager.ThemeBGClips = {theme};
        m->m_SoundManager.AudioClips = {click, death};
        for (auto* slot : {&m->m_BGAudioSource, &m->m_AudioSource}) {
            auto* s = go->AddComponent<AudioSource>();
            s->playOnAwake = false;
            *slot = s;
        }
        return m;
    }
    static const Sounds& sounds() { return SoundManager::Instance->m_SoundManager; }
    static AudioSource& bg() { return *SoundManager::Instance->m_BGAudioSource; }
    static AudioSource& fx() { return *SoundManager::Instance->m_AudioSource; }
    // Mixes 512 frames of two samples each and returns the largest absolute value, so 0 means that
    // nothing can be heard.
    float peak() {
        std::vector<float> buffer(2 * 512);
        mixer.mix(buffer.data(), 512);
        float p = 0;
        for (float v : buffer) p = std::max(p, std::abs(v));
        return p;
    }
    static bool loggedError() {
        for (const auto& l : Log::captured())
            if (l.level == LogLevel::Error) return true;
        return false;
    }
};

TEST_F(SoundManagerTest, the_first_manager_survives_scene_loads_and_keeps_the_music_playing) {
    SceneManager::Register("SoundFirst", 300, [this](Scene&) { manager("First"); });
    SceneManager::Register("SoundSecond", 301, [this](Scene&) { manager("Second"); });
    SceneManager::LoadScene("SoundFirst");
    engine.frame();
    // Held as a Ref so that the checks after the next load can tell whether the object still
    // exists.
    Ref<SoundManager> first = SoundManager::Instance;
    ASSERT_TRUE(first);
    sounds().PlayBG(Page::Menu, true);

    SceneManager::LoadScene("SoundSecond");
    engine.frame();
    ASSERT_TRUE(first);
    EXPECT_EQ(SoundManager::Instance.get(), first.get());
    EXPECT_TRUE(bg().isPlaying());
    EXPECT_EQ(bg().clip, menu);
    // A later copy is marked to survive as well, but never takes over.
    SceneManager::LoadScene("SoundFirst");
    engine.frame();
    EXPECT_EQ(SoundManager::Instance.get(), first.get());
    // All three managers still exist: the first, the one from SoundSecond and the copy from
    // loading SoundFirst again.
    EXPECT_EQ(Object::FindObjectsOfType<SoundManager>().size(), 3u);
}

TEST_F(SoundManagerTest, a_gameplay_start_stops_every_sound_and_loops_theme_0) {
    buildScene();
    manager();
    engine.frame();
    // Music without looping and an effect are both running, so the start has to stop the effect
    // and also replace the clip and the loop flag.
    sounds().PlayBG(Page::Menu, false);
    sounds().PlaySound(0);
    ASSERT_TRUE(fx().isPlaying());
    start();
    EXPECT_FALSE(fx().isPlaying());
    EXPECT_TRUE(bg().isPlaying());
    EXPECT_EQ(bg().clip, theme);
    EXPECT_TRUE(bg().loop);
    // The theme lasts 2 s, so still playing after 3 s shows that it really loops.
    mixer.advance(3 * AudioMixer::kSampleRate);  // longer than the clip
    EXPECT_TRUE(bg().isPlaying());
}

TEST_F(SoundManagerTest, sound_off_silences_the_listener_while_the_music_keeps_playing) {
    manager();
    engine.frame();
    StaticVariables::_iSoundStatus(0);
    SoundManager::ApplySoundStatus();
    sounds().PlayBG(Page::Menu, true);
    // Only the listener is muted. The source keeps running, which is why switching sound on needs
    // no new PlayBG call.
    EXPECT_EQ(AudioListener::volume(), 0.f);
    EXPECT_TRUE(bg().isPlaying());
    EXPECT_EQ(peak(), 0.f);
    // Switching on makes the running music audible at once.
    StaticVariables::_iSoundStatus(1);
    SoundManager::ApplySoundStatus();
    EXPECT_EQ(AudioListener::volume(), 1.f);
    // The clip's level is 0.5, so 0.4 leaves room for small losses in the mix.
    EXPECT_GT(peak(), 0.4f);
}

TEST_F(SoundManagerTest, a_stored_switch_outside_0_and_1_is_reported_and_leaves_sound_on) {
    StaticVariables::_iSoundStatus(7);
    SoundManager::ApplySoundStatus();
    EXPECT_EQ(AudioListener::volume(), 1.f);
    EXPECT_TRUE(Log::capturedContains("SoundStatus 7"));
}

TEST_F(SoundManagerTest, a_second_click_restarts_the_click_instead_of_overlapping) {
    manager();
    engine.frame();
    sounds().PlaySound(0);
    // Plays a tenth of a second, so a time near zero after the second call can only come from a
    // restart. One active voice shows that the first click was not left running beside it.
    mixer.advance(AudioMixer::kSampleRate / 10);
    EXPECT_GT(fx().time(), 0.05f);
    sounds().PlaySound(0);
    EXPECT_LT(fx().time(), 0.01f);
    EXPECT_EQ(mixer.activeVoices(), 1);
}

TEST_F(SoundManagerTest, without_a_manager_every_call_is_skipped_quietly) {
    buildScene();
    start();  // the gameplay start asks for the theme
    // This asset belongs to no manager, so it has a clip to play but no source to play it on.
    Sounds orphan;
    orphan.AudioClips = {click};
    orphan.PlaySound(0);
    orphan.PlayBG(Page::Menu, true);
    orphan.StopAllSounds();
    EXPECT_EQ(mixer.activeVoices(), 0);
    EXPECT_FALSE(loggedError());
}

TEST_F(SoundManagerTest, a_missing_clip_is_reported_and_keeps_the_current_sound) {
    manager();
    engine.frame();
    // The list now holds click, death and an empty slot. Index 2 therefore tests a null entry,
    // while -1 and 9 lie outside the list; all three must give the same message and leave the
    // click playing.
    SoundManager::Instance->m_SoundManager.AudioClips.push_back(nullptr);
    sounds().PlaySound(0);
    for (int index : {-1, 2, 9}) {
        Log::clearCaptured();
        sounds().PlaySound(index);
        EXPECT_TRUE(Log::capturedContains("AudioClips has no clip at " + std::to_string(index))) << index;
        EXPECT_EQ(fx().clip, click) << index;
        EXPECT_TRUE(fx().isPlaying()) << index;
    }
    Log::clearCaptured();
    sounds().PlayThemeBG(3, true);
    EXPECT_TRUE(Log::capturedContains("ThemeBGClips has no clip at 3"));
    EXPECT_FALSE(bg().isPlaying());
}

}  // namespace
