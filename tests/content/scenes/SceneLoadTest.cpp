#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/content/scenes/SceneFixture.h"
#include "content/ContentCache.h"
#include "content/SoundsAsset.h"
#include "content/sound/SoundLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

using namespace gw;

namespace {

using SceneLoadTest = test::SceneFixture;

// Widget bindings and tween callbacks are resolved as they are made, so a
// wrong operation name in any builder shows as an error on its first frame.
TEST_F(SceneLoadTest, every_registered_scene_builds_without_an_error_and_every_binding_resolves) {
    const std::vector<std::string> scenes = SceneManager::registeredNames();
    ASSERT_GE(scenes.size(), 7u);
    for (const std::string& name : scenes) {
        Log::clearCaptured();
        load(name.c_str(), 1);
        engine.runFrames(2);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), name);
        for (const Log::Line& line : Log::captured())
            EXPECT_LT(int(line.level), int(LogLevel::Error)) << name << ": " << line.text;
    }
}

TEST_F(SceneLoadTest, a_scene_without_fog_shows_the_default_look_after_a_fogged_one) {
    for (const char* fogged : {"RenderTest", "Haunted Ship"}) {
        for (const char* plain : {"Startup"}) {
            load(fogged, 1);
            ASSERT_TRUE(RenderSettings::fog) << fogged;
            ASSERT_NE(RenderSettings::ambientLight, RenderSettings::defaultAmbientLight) << fogged;
            load(plain, 1);
            EXPECT_FALSE(RenderSettings::fog) << fogged << " then " << plain;
            EXPECT_EQ(RenderSettings::fogColor, RenderSettings::defaultFogColor) << fogged << " then " << plain;
            EXPECT_EQ(RenderSettings::fogStartDistance, RenderSettings::defaultFogStartDistance) << plain;
            EXPECT_EQ(RenderSettings::fogEndDistance, RenderSettings::defaultFogEndDistance) << plain;
            EXPECT_EQ(RenderSettings::ambientLight, RenderSettings::defaultAmbientLight) << fogged << " then " << plain;
        }
    }
}

std::vector<MeshRenderer*> renderers() {
    std::vector<MeshRenderer*> out;
    for (MeshRenderer* r : Object::FindObjectsOfType<MeshRenderer>(true))
        if (r->material()) out.push_back(r);
    return out;
}

TEST_F(SceneLoadTest, a_new_run_makes_its_content_afresh_and_never_sees_a_material_an_earlier_run_changed) {
    const Color stray{0.123f, 0.456f, 0.789f, 1};
    {
        content::ContentCache earlierRun;
        load("Haunted School", 1);
        std::set<const Material*> distinct;
        for (MeshRenderer* r : renderers()) {
            distinct.insert(r->material().get());
            r->material()->color = stray;
        }
        ASSERT_FALSE(distinct.empty());
        EXPECT_LT(distinct.size(), renderers().size());  // shared within the run
        EXPECT_GT(earlierRun.size(), 0u);
    }
    load("Haunted School", 1);
    for (MeshRenderer* r : renderers()) EXPECT_NE(r->material()->color, stray) << r->gameObject()->name;
}

// The menu's loading bar reads a background load of the level: it moves while
// the level's sounds are made (a clip a frame), is full on the menu's last
// frame, and the level then builds without making a clip of its own.
TEST_F(SceneLoadTest, a_background_load_of_a_level_makes_its_sounds_first_and_its_progress_rises_to_full) {
    load("0_Menu", 1);
    content::SoundLibrary::clearCache();
    auto op = SceneManager::LoadSceneAsync("Haunted School");
    std::vector<float> progress;
    std::vector<std::string> madeWhenFull;
    for (int frame = 0; frame < 200 && !op->isDone(); ++frame) {
        engine.frame();
        if (op->isDone()) break;
        progress.push_back(op->progress());
        ASSERT_EQ(SceneManager::GetActiveScene()->name(), "0_Menu");
        if (op->progress() == 1.f && madeWhenFull.empty())
            for (const std::string& n : content::SoundLibrary::names())
                if (content::SoundLibrary::ready(n)) madeWhenFull.push_back(n);
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Haunted School");
    // A clip a frame: as many steps as clips, each no lower than the last.
    EXPECT_GE(progress.size(), content::SoundsAsset::gameplayClips("Haunted School").size());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LT(progress.front(), 0.1f);
    EXPECT_EQ(progress.back(), 1.f);
    EXPECT_LT(progress[progress.size() - 2], 1.f);  // full for one frame only
    // Playing on makes nothing the preparation left out.
    engine.runFrames(120);
    std::vector<std::string> madeNow;
    for (const std::string& n : content::SoundLibrary::names())
        if (content::SoundLibrary::ready(n)) madeNow.push_back(n);
    EXPECT_EQ(madeNow, madeWhenFull);
    EXPECT_FALSE(content::SoundLibrary::ready("ambience_ship"));
}

// A level keeps its own place's ambience bed only; going back to a place
// makes its bed again, sample for sample.
TEST_F(SceneLoadTest, a_level_keeps_only_its_own_ambience_and_a_bed_made_again_is_the_same) {
    auto bedOf = [] {
        auto* bed = GameObject::Find("Ambience")->GetComponent<AudioSource>();
        return bed ? bed->clip : nullptr;
    };
    load("Haunted School", 1);
    const AudioClipPtr school = bedOf();
    ASSERT_TRUE(school);
    EXPECT_EQ(school->name, "ambience_school");
    load("Haunted Ship", 2);
    ASSERT_TRUE(bedOf());
    EXPECT_EQ(bedOf()->name, "ambience_ship");
    EXPECT_FALSE(content::SoundLibrary::ready("ambience_school"));
    load("Haunted School", 1);
    ASSERT_TRUE(bedOf());
    EXPECT_NE(bedOf(), school);  // made again, not kept
    EXPECT_EQ(bedOf()->pcm, school->pcm);
    EXPECT_FALSE(content::SoundLibrary::ready("ambience_ship"));
    EXPECT_FALSE(content::SoundLibrary::ready("ambience_station"));
}

TEST(ContentCacheTest, what_a_maker_makes_of_another_kind_is_kept_and_so_is_the_maker_s_own) {
    // Kinds first used here, so the inner one adds a shelf while the outer is being made.
    struct Outer { int value; };
    struct Inner { int value; };
    content::ContentCache cache;
    auto outer = content::ContentCache::get<Outer>("outer", [] {
        auto inner = content::ContentCache::get<Inner>("inner", [] { return std::make_shared<Inner>(Inner{2}); });
        return std::make_shared<Outer>(Outer{inner->value + 1});
    });
    EXPECT_EQ(outer->value, 3);
    EXPECT_EQ(content::ContentCache::get<Outer>("outer", [] { return std::make_shared<Outer>(Outer{0}); }), outer);
    EXPECT_EQ(content::ContentCache::get<Inner>("inner", [] { return std::make_shared<Inner>(Inner{0}); })->value, 2);
}

}  // namespace
