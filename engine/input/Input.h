#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"

namespace gw {

// Screen coordinates are pixels with the origin at the lower-left corner and
// y pointing up, the same for touches, the mouse and the interface.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Escape, Return, Tab, Backspace, LeftShift, RightShift, LeftControl, RightControl, LeftAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// Parses names as scenarios write them: "Escape", "Space", "A", "F3", "1", "Left".
KeyCode keyCodeFromName(std::string_view name);

// Touches, keys, the mouse, the "Horizontal"/"Vertical" axes and the "Jump"
// button. The window, tests and scenarios all feed it through the inject
// calls; queued events take effect at the start of the next frame.
class Input {
public:
    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The Android back key; Escape on the desktop.
    static bool GetBackKeyDown() { return GetKeyDown(KeyCode::Escape); }
    // With multi-touch off only the first finger down counts, as on a phone
    // that has it switched off; further fingers are ignored until it lifts.
    static bool multiTouchEnabled();
    static void multiTouchEnabled(bool on);
    // Whether keys come from a real keyboard (the desktop) rather than a
    // touch screen's soft keys; developer keys need one.
    static bool hardwareKeyboard();
    static void hardwareKeyboard(bool present);
    // Developer shortcuts answer only when the game was started with --dev-keys.
    static bool GetDevKeyDown(KeyCode key);
    static void setDevKeys(bool on);

    // "Horizontal" (A/D, left/right arrows) and "Vertical" (W/S, up/down arrows).
    // GetAxis eases towards the raw value; GetAxisRaw is -1, 0 or 1.
    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis);
    // "Jump" is Space.
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);

    static glm::vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static float mouseScrollDelta();

    // Feeding input. Touch down/move/up map to Began/Moved/Ended.
    static void injectTouchDown(int fingerId, glm::vec2 position);
    static void injectTouchMove(int fingerId, glm::vec2 position);
    static void injectTouchUp(int fingerId, glm::vec2 position);
    static void injectTouchUp(int fingerId);  // where it last was
    static void injectTouchCancel(int fingerId);
    static void injectKey(KeyCode key, bool down);
    static void injectMouseMove(glm::vec2 position);
    static void injectMouseButton(int button, bool down);
    static void injectScroll(float delta);
    // Forgets everything held, e.g. when the window loses focus.
    static void releaseAll();
    static void reset();

    // Applies queued events; the input system calls it once a frame.
    static void beginFrame(float unscaledDeltaTime);
};

// Runs Input::beginFrame at the platform-events step of the frame. Register
// it after the window, whose event pump feeds the queue.
class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;
    const char* systemName() const override { return "input"; }
    void pollEvents() override;
};

}  // namespace gw
