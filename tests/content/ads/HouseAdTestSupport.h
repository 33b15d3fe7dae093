#pragma once

#include <gtest/gtest.h>

#include "content/AdTable.h"
#include "engine/ads/HouseAdNetwork.h"
#include "engine/core/Core.h"
#include "engine/core/Random.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace gw::testing_ads {

// Input, the interface and the house network of the shipped ad table, on a
// 1280×720 screen with a fixed seed.
inline HouseAdNetwork* startHouseAds(Engine& engine) {
    Screen::setSize(1280, 720);
    Input::reset();
    Random::InitState(5);
    std::vector<std::string> errors;
    EXPECT_TRUE(content::AdTable::loadShared(errors));
    engine.addSystem<InputSystem>();
    engine.addSystem<UISystem>();
    return engine.addSystem<HouseAdNetwork>(content::AdTable::get().network());
}

// Presses the showing ad's close button as a finger would.
inline void tapAdClose(Engine& engine, HouseAdNetwork& net) {
    GameObject* close = net.closeButton();
    ASSERT_TRUE(close) << "no close button to press";
    const glm::vec2 p = close->GetComponent<RectTransform>()->screenCenter();
    Input::injectTouchDown(0, p);
    engine.frame();
    Input::injectTouchUp(0, p);
    engine.frame();
    engine.frame();  // the network's closed event comes a frame after the tap
}

}  // namespace gw::testing_ads
