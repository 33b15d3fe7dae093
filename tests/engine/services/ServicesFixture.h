#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/device/Reachability.h"
#include "engine/net/NetworkSystem.h"
#include "engine/services/Services.h"

namespace gw::test {

// An engine with the network and the services, as the game installs them.
struct ServicesFixture : testing::Test {
    explicit ServicesFixture(ServicesConfig config = {}) { install(std::move(config)); }
    ~ServicesFixture() override { Reachability::setReachable(true); }

    void install(ServicesConfig config) {
        engine.reset();  // one engine at a time
        engine = std::make_unique<Engine>();
        engine->addSystem<NetworkSystem>();
        services = engine->addSystem<Services>(std::move(config));
    }

    // Runs frames until the task completes; false if it never does.
    bool run(const ServiceTaskPtr& task) {
        for (int i = 0; i < 5000 && !task->isDone(); ++i) {
            engine->frame();
            if (!task->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task->isDone();
    }

    std::unique_ptr<Engine> engine;
    Services* services = nullptr;
};

}  // namespace gw::test
