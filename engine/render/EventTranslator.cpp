/*
 * Turns SDL events into Input calls for keys, mouse, scrolling and touches, and passes quit, focus
 * and pause on to the engine. handle() is the entry point; positions are brought to drawable
 * pixels with y up, then shifted by toArea() into the game's area. These conversions rest on the
 * sizes from setSizes(), which must be kept current when the window changes. The remembered
 * button, fingers, focus and pause state lets repeated or stray events be dropped.
 */
#include "engine/render/EventTranslator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"

namespace gw {

// At least 1 each way, so that toScreen() never divides by zero when a size of 0 is passed.
void EventTranslator::setSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    window_ = glm::max(windowSize, glm::ivec2(1));
    drawable_ = glm::max(drawableSize, glm::ivec2(1));
}

// Mouse events come in window units, which can differ from drawable pixels on dense displays. With
// a window of 800x600 and a drawable of 1600x1200, (100, 50) becomes (200, 1100) before the area
// offset.
glm::vec2 EventTranslator::toScreen(int x, int y) const {
    const glm::vec2 scale = glm::vec2(drawable_) / glm::vec2(window_);
    return toArea({float(x) * scale.x, float(drawable_.y) - float(y) * scale.y});
}

glm::vec2 EventTranslator::toArea(glm::vec2 drawablePoint) const {
    // Through the same letterbox the renderer draws in: a point on a bar lies outside the game.
    const Screen::Area a = Screen::areaFor(drawable_.x, drawable_.y, Screen::minimumAspect());
    // Nothing is clamped: with a left bar 100 pixels wide, x 40 becomes -60.
    return drawablePoint - glm::vec2(float(a.x), float(a.y));
}

// The range cases need the letters, digits 1 to 9 and F1 to F12 to be consecutive in KeyCode as
// they are in SDL. Scancodes name physical positions, so the keyboard layout does not alter the
// result.
KeyCode EventTranslator::keyCode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return KeyCode(int(KeyCode::A) + (sc - SDL_SCANCODE_A));
    // SDL orders the digit row 1..9 then 0.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return KeyCode(int(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return KeyCode(int(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;  // Android's back key
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        default: return KeyCode::None;
    }
}

// Ids start at 1 because 0 is the touch made from the left mouse button. If fingers hold 1, 2 and
// 3 and the second lifts, the next finger down gets 2. An unknown finger gives -1 unless allocate
// is set.
int EventTranslator::touchIdFor(SDL_FingerID finger, bool allocate) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The lowest id not in use, so ids stay small as fingers come and go.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
    fingers_[finger] = id;
    return id;
}

void EventTranslator::focus(bool focused) {
    // Going to the background can report the loss of focus through more than one event; the engine
    // hears of each change once.
    if (focused == focused_) return;
    focused_ = focused;
    if (!focused) {
        // Keys and buttons released elsewhere never reach us.
        Input::releaseAll();
        // A button-up that arrives after this no longer matches a held button, so it ends no
        // touch.
        leftHeld_ = false;
        // A finger still down has now lost its id, so its later motion and lift are ignored until
        // it touches again.
        fingers_.clear();
    }
    if (engine_) engine_->raiseApplicationFocus(focused);
}

void EventTranslator::pause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (engine_) engine_->raiseApplicationPause(paused);
}

void EventTranslator::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            if (engine_) engine_->requestQuit();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // a finger, already a touch
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const glm::vec2 p = toScreen(e.button.x, e.button.y);
            // SDL numbers the middle button before the right one, while Input gets 0 for left, 1
            // for right and 2 for middle.
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                             : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (button < 0) break;
            // The move goes in first, so the pointer is already in place when the button changes.
            Input::injectMouseMove(p);
            Input::injectMouseButton(button, down);
            // The left button also acts as touch 0. Comparing with leftHeld_ drops an up whose
            // down was never seen or was cleared by a loss of focus.
            if (button == 0 && down != leftHeld_) {
                leftHeld_ = down;
                if (down) Input::injectTouchDown(0, p);
                else Input::injectTouchUp(0, p);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const glm::vec2 p = toScreen(e.motion.x, e.motion.y);
            Input::injectMouseMove(p);
            if (leftHeld_) Input::injectTouchMove(0, p);
            break;
        }
        case SDL_MOUSEWHEEL:
            // SDL reports reversed values when the direction is flipped, so negating them gives
            // the same sign for both settings.
            Input::injectScroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -float(e.wheel.y) : float(e.wheel.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Normalised to the window, origin top-left.
            const glm::vec2 p = toArea({e.tfinger.x * float(drawable_.x), (1.f - e.tfinger.y) * float(drawable_.y)});
            // Only a finger going down may claim an id; motion or a lift from a finger not in the
            // map is skipped below.
            const int id = touchIdFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) Input::injectTouchDown(id, p);
            else if (e.type == SDL_FINGERMOTION) Input::injectTouchMove(id, p);
            else {
                Input::injectTouchUp(id, p);
                // The id is freed only after the lift has been sent under it.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key gives one down, not a stream of them.
            if (e.key.repeat) break;
            const KeyCode k = keyCode(e.key.keysym.scancode);
            if (k != KeyCode::None) Input::injectKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: focus(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focus(true); break;
                case SDL_WINDOWEVENT_MINIMIZED: pause(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: pause(false); break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // Focus goes before the pause on the way out and returns after it on the way in, so
            // the engine never hears of focus while still paused by this pair.
            focus(false);
            pause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            pause(false);
            focus(true);
            break;
        default: break;
    }
}

}  // namespace gw
