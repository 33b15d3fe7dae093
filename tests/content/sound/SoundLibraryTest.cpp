/*
 * Renders the library's sounds and judges them by their samples: loudness, the ends and loop
 * seams, repeatability and length. The helpers reduce a clip to one number, which the tests hold
 * against a limit. Clips fetched with `get` are cached by name for the whole process, so tests
 * share them, and the thread test at the end has to empty the cache before it can watch a clip
 * being made.
 */
#include <thread>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "content/sound/SoundLibrary.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

using namespace gw;
using gw::content::SoundLibrary;

namespace {

float peakOf(const AudioClip& c) {
    float p = 0;
    for (size_t i = 0; i < c.pcm.size(); ++i) p = std::max(p, std::abs(c.sample(i)));
    return p;
}

// The range is half open, `from` up to but not including `to`. An empty range divides by 1 and
// gives 0 instead of NaN. The sum is a double because a minute of music adds up far more small
// squares than a float can hold precisely.
float rms(const AudioClip& c, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(c.sample(i)) * c.sample(i);
    return float(std::sqrt(sum / double(std::max<size_t>(1, to - from))));
}

// The biggest step between neighbouring samples anywhere inside the clip: a
// seam at the loop point may not jump further than the music itself does.
float largestStep(const AudioClip& c) {
    float m = 0;
    for (size_t i = 1; i < c.pcm.size(); ++i) m = std::max(m, std::abs(c.sample(i) - c.sample(i - 1)));
    return m;
}

TEST(SoundLibraryTest, every_sound_renders_audible_below_full_scale_and_without_clicks) {
    test::TempDir dir;
    ASSERT_FALSE(SoundLibrary::names().empty());
    for (const auto& name : SoundLibrary::names()) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = SoundLibrary::get(name);
        ASSERT_TRUE(clip);
        ASSERT_GT(clip->frames(), 0);
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->channels, 1);
        ASSERT_TRUE(clip->saveWav(dir.path() / (name + ".wav")));
        // A plain PCM WAV header takes 44 bytes, so a larger file has samples in it too.
        EXPECT_GT(std::filesystem::file_size(dir.path() / (name + ".wav")), 44u);

        const float peak = peakOf(*clip);
        EXPECT_LT(peak, 0.99f);
        EXPECT_GT(peak, 0.2f);
        EXPECT_GT(rms(*clip, 0, clip->pcm.size()), 0.01f);
        const float first = clip->sample(0), last = clip->sample(clip->pcm.size() - 1);
        if (SoundLibrary::loops(name)) {
            // In a loop the last sample runs straight into the first, so that gap is held to the
            // clip's own largest step. The floor of 0.02 keeps a very smooth clip from failing on
            // a tiny gap.
            EXPECT_LE(std::abs(first - last), std::max(0.02f, largestStep(*clip)));
        } else {
            // A one-shot starts from silence and ends in it, so an end away from zero would be
            // heard as a click.
            EXPECT_LT(std::abs(first), 0.01f);
            EXPECT_LT(std::abs(last), 0.01f);
        }
        EXPECT_EQ(SoundLibrary::get(name), clip);  // cached
    }
}

TEST(SoundLibraryTest, rendering_is_deterministic) {
    for (const char* name : {"gunshot_rifle", "zombie_groan_2", "explosion", "ambience_ship", "level_complete_jingle"}) {
        auto a = SoundLibrary::render(name);
        auto b = SoundLibrary::render(name);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->pcm, b->pcm) << name;
    }
}

TEST(SoundLibraryTest, music_lasts_a_minute_and_changes_as_it_goes) {
    for (const char* name : {"menu_music", "gameplay_theme"}) {
        SCOPED_TRACE(name);
        auto clip = SoundLibrary::get(name);
        ASSERT_TRUE(clip);
        EXPECT_GE(clip->length(), 60.f);
        EXPECT_TRUE(SoundLibrary::loops(name));
        // Sections of different weight: the quietest eighth is clearly
        // quieter than the loudest.
        const size_t n = clip->pcm.size() / 8;
        float lo = 1e9f, hi = 0;
        for (size_t s = 0; s < 8; ++s) {
            const float r = rms(*clip, s * n, (s + 1) * n);
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
        EXPECT_GT(hi / lo, 1.2f);
    }
    for (const char* name : {"ambience_school", "ambience_ship", "ambience_station"}) EXPECT_GE(SoundLibrary::get(name)->length(), 20.f);
}

TEST(SoundLibraryTest, gun_classes_sound_different_and_unknown_names_are_reported) {
    auto pistol = SoundLibrary::get("gunshot_pistol"), sniper = SoundLibrary::get("gunshot_sniper");
    EXPECT_GT(sniper->length(), pistol->length());
    EXPECT_EQ(SoundLibrary::get("kazoo"), nullptr);
    EXPECT_TRUE(Log::capturedContains("no sound named 'kazoo'"));
    EXPECT_FALSE(SoundLibrary::loops("kazoo"));
}

}  // namespace

TEST(SoundLibraryTest, clips_asked_for_from_two_threads_at_once_are_made_once_and_shared) {
    // Earlier tests have already made this clip; without clearing, both threads would merely find
    // it ready.
    SoundLibrary::clearCache();
    AudioClipPtr a, b;
    std::thread other([&] { a = SoundLibrary::get("gameplay_theme"); });
    b = SoundLibrary::get("gameplay_theme");
    // `a` is written by the other thread and may be read only after this join.
    other.join();
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    {
        // The jthread joins when the block ends, so the lookup below may overlap the prewarming
        // and must still give the same clip.
        std::jthread warm = SoundLibrary::prewarm();
        EXPECT_EQ(SoundLibrary::get("gameplay_theme"), a);
    }
}
