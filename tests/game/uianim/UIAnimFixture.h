#pragma once

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace gw::test {

// A 1280×720 canvas with input, the interface and the tween systems running,
// on which widgets are built switched off, configured, then switched on as a
// scene does.
struct UIAnimFixture : UIFixture {
    UIAnimFixture() {
        engine.addSystem<TweenSystem>();
        Log::setCapture(true);
        Log::clearCaptured();
    }
    ~UIAnimFixture() override { Log::setCapture(false); }

    // An inactive widget of 200×100 centred at `centre`.
    Image* widget(const std::string& name, glm::vec2 centre = {640, 360}) {
        Image* img = image(name, centre, {200, 100});
        img->gameObject()->SetActive(false);
        return img;
    }
    void tap(glm::vec2 p) {
        touchDown(0, p);
        touchUp(0, p);
    }
    static glm::vec3 scale(Component* c) { return c->transform().localScale(); }
};

}  // namespace gw::test
