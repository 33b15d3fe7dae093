#pragma once

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"

namespace gw::test {

// A 1280×720 screen with input and the interface system installed, and a
// canvas (scaler at the reference resolution, raycaster) to build on.
struct UIFixture : testing::Test {
    UIFixture() {
        Screen::setSize(1280, 720);
        Input::reset();
        engine.addSystem<InputSystem>();
        ui = engine.addSystem<UISystem>();
        canvasRect = RectTransform::Create("Canvas");
        canvas = canvasRect->gameObject()->AddComponent<Canvas>();
        scaler = canvasRect->gameObject()->AddComponent<CanvasScaler>();
        raycaster = canvasRect->gameObject()->AddComponent<GraphicRaycaster>();
    }
    ~UIFixture() override { Input::reset(); }

    // An image of `size` whose centre sits at `centre` (canvas units from the
    // lower-left corner of its parent).
    Image* image(const std::string& name, glm::vec2 centre, glm::vec2 size, GameObject* parent = nullptr) {
        RectTransform* rt = RectTransform::Create(name, parent ? parent : canvasRect->gameObject());
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = size;
        rt->anchoredPosition(centre);
        return rt->gameObject()->AddComponent<Image>();
    }

    // A 400×300 masked view at the screen centre whose content hangs from the
    // view's top edge at `contentPivot`; the content is `contentSize`.
    ScrollRect* scrollView(glm::vec2 contentPivot, glm::vec2 contentSize) {
        Image* view = image("Viewport", {640, 360}, {400, 300});
        view->gameObject()->AddComponent<Mask>();
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        RectTransform* content = RectTransform::Create("Content", view->gameObject());
        content->anchorMin = content->anchorMax = content->pivot = contentPivot;
        content->sizeDelta = contentSize;
        scroll->content = Ref<RectTransform>(content);
        return scroll;
    }

    void touchDown(int finger, glm::vec2 p) {
        Input::injectTouchDown(finger, p);
        engine.frame();
    }
    void touchMove(int finger, glm::vec2 p) {
        Input::injectTouchMove(finger, p);
        engine.frame();
    }
    void touchUp(int finger, glm::vec2 p) {
        Input::injectTouchUp(finger, p);
        engine.frame();
    }

    Engine engine;
    UISystem* ui = nullptr;
    RectTransform* canvasRect = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    GraphicRaycaster* raycaster = nullptr;
};

}  // namespace gw::test
