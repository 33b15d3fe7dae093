#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/device/Reachability.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/net/NetworkSystem.h"
#include "engine/services/Services.h"
#include "engine/ui/UISystem.h"

namespace gw::test {

// An engine with input, the network, the services and the interface, in the
// order the game installs them, on a 1280×720 screen.
struct ServicesFixture : testing::Test {
    explicit ServicesFixture(ServicesConfig config = {}) { install(std::move(config)); }
    ~ServicesFixture() override {
        Reachability::setReachable(true);
        Input::reset();
    }

    void install(ServicesConfig config) {
        engine.reset();  // one engine at a time
        engine = std::make_unique<Engine>();
        Screen::setSize(1280, 720);
        Input::reset();
        engine->addSystem<InputSystem>();
        engine->addSystem<NetworkSystem>();
        services = engine->addSystem<Services>(std::move(config));
        engine->addSystem<UISystem>();
    }

    // Runs frames until the task completes; false if it never does.
    bool run(const ServiceTaskPtr& task) {
        for (int i = 0; i < 5000 && !task->isDone(); ++i) {
            engine->frame();
            if (!task->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task->isDone();
    }

    // A finger down and up at `p` (pixels from the lower-left corner), a frame each.
    void tap(glm::vec2 p) {
        Input::injectTouchDown(0, p);
        engine->frame();
        Input::injectTouchUp(0, p);
        engine->frame();
    }

    std::unique_ptr<Engine> engine;
    Services* services = nullptr;
};

}  // namespace gw::test
