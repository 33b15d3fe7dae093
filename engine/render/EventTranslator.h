#pragma once

#include <cstdint>
#include <map>

#include <SDL2/SDL_events.h>
#include <glm/vec2.hpp>

#include "engine/input/Input.h"

namespace gw {

class Engine;

// Turns SDL's events into the engine's input and application events: the
// left mouse button is touch 0 (and the mouse), each finger a further touch
// (ids from 1), keys by scancode so the layout does not move WASD. Window
// coordinates (top-left origin, logical points) become drawable pixels from
// the lower-left corner of the game's area (Screen's letterbox band).
class EventTranslator {
public:
    explicit EventTranslator(Engine* engine) : engine_(engine) {}

    // Logical window size (what mouse events use) and drawable size in pixels.
    void setSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);
    void handle(const SDL_Event& e);

    static KeyCode keyCode(SDL_Scancode scancode);
    glm::vec2 toScreen(int x, int y) const;
    // A drawable pixel (lower-left origin) in the game's area.
    glm::vec2 toArea(glm::vec2 drawablePoint) const;

private:
    int touchIdFor(SDL_FingerID finger, bool allocate);
    void focus(bool focused);
    void pause(bool paused);

    Engine* engine_;
    glm::ivec2 window_{1280, 720};
    glm::ivec2 drawable_{1280, 720};
    bool leftHeld_ = false;
    bool focused_ = true;
    bool paused_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace gw
