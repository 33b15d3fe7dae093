#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace gw {

enum class LoadSceneMode { Single, Additive };

// A background scene load: done a frame or more after it was asked for.
class SceneLoadOperation : public AsyncOperation {
public:
    bool isDone() const override { return done; }
    float progress() const override { return done ? 1.f : progressValue; }
    bool done = false;
    float progressValue = 0;
};

// Scenes registered by name and build position, each built by a content
// function; loads take effect at the start of the next frame.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // Does a slice of the work a scene's build would otherwise wait for and
    // returns how ready it is, 0..1. A background load of the scene calls it
    // once a frame until it answers 1; its progress reads 0.9 of that, then
    // 1 for a whole frame before the scene is built.
    using Preparer = std::function<float()>;

    static void Register(std::string name, int buildIndex, Builder builder, Preparer prepare = {});
    static bool IsRegistered(std::string_view name);
    static std::string NameOfBuildIndex(int buildIndex);
    static int sceneCountInBuildSettings();
    // Every registered scene, in the order registered.
    static std::vector<std::string> registeredNames();

    // A build list entry; null when none has the name or position.
    struct Entry {
        std::string name;
        int buildIndex;
        Builder builder;
        Preparer prepare;
    };
    static const Entry* entry(std::string_view name);
    static const Entry* entry(int buildIndex);

    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Seconds a background load waits for a preparer that never gets ready
    // before it warns and loads anyway; 10 unless set. Counted on the real
    // clock (the wall clock in a window, the fixed frame times headless). A
    // setting of the running engine, so each engine starts from the default.
    static void preparationTimeLimit(double seconds);
    static double preparationTimeLimit();

    static Scene* GetActiveScene();
    static std::vector<Scene*> loadedScenes();

    // Raised after each load with the new scene and the mode.
    static Event<Scene&, LoadSceneMode>& sceneLoaded();
};

}  // namespace gw
