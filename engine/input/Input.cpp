/*
 * Turns queued input events into a per-frame picture that the query functions read. The inject
 * functions only append to the queue; beginFrame clears what belonged to the last frame, applies
 * the queue in order and then eases the axes. An event injected during a frame therefore shows up
 * at the next beginFrame, and touches, keys and buttons hold still in between unless reset is
 * called. All of this lives in the one State behind st(), which InputSystem resets when it is
 * built and when it is destroyed.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <cmath>

#include "engine/core/Time.h"

namespace gw {
namespace {

// Sizes the key bitsets. KeyCode::Count is one past the last valid index, which is why injectKey
// turns it away.
constexpr size_t kKeys = size_t(KeyCode::Count);
constexpr int kMouseButtons = 3;
// How fast GetAxis moves towards the pressed direction and back to rest, per second.
constexpr float kAxisSensitivity = 3.f;
constexpr float kAxisGravity = 3.f;

// One queued input, whose kind decides which fields count. id is a finger, a key code or a mouse
// button. down is the new state of a key or button, but on a touch's end it says whether position
// was given.
struct Event {
    enum Kind { TouchDown, TouchMove, TouchUp, TouchCancel, Key, MouseMove, MouseButton, Scroll } kind;
    int id = 0;
    glm::vec2 position{0};
    bool down = false;
    float amount = 0;
};

// held and mouseHeld last until the release. pressed, released, mouseDown, mouseUp and scroll
// cover a single frame and are cleared by beginFrame.
struct State {
    std::vector<Event> queue;
    std::vector<Touch> touches;
    std::bitset<kKeys> held, pressed, released;
    std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    glm::vec2 mouse{0};
    float scroll = 0;
    float horizontal = 0, vertical = 0;
    bool devKeys = false;
    bool multiTouch = true;
    bool hardwareKeyboard = true;
};

State& st() {
    static State s;
    return s;
}

size_t idx(KeyCode k) { return size_t(k); }

// Touches that have ended are passed over, so a finger lifted and put down again within one frame
// gets a second entry while the first still reports its end. The pointer must not be kept across a
// change to the list.
Touch* findTouch(int id) {
    for (auto& t : st().touches)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

// Opposite directions cancel out to 0, while both keys of one direction together still count as 1.
float rawAxis(KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB) {
    const State& s = st();
    float v = 0;
    if (s.held[idx(negA)] || s.held[idx(negB)]) v -= 1;
    if (s.held[idx(posA)] || s.held[idx(posB)]) v += 1;
    return v;
}

// Moves value towards target by at most rate * dt and lands on it without overshooting. With dt
// 0.1 a held key takes the axis through 0.3, 0.6, 0.9 and 1. Reversing from 0.9 gives -0.3 in the
// same call.
void ease(float& value, float target, float dt) {
    // Reversing snaps through zero so a turn is not sluggish.
    if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;
    const float rate = target == 0 ? kAxisGravity : kAxisSensitivity;
    const float step = rate * dt;
    if (std::fabs(target - value) <= step) value = target;
    else value += target > value ? step : -step;
}

void apply(const Event& e) {
    State& s = st();
    switch (e.kind) {
        case Event::TouchDown: {
            // With multi-touch off, a new finger is ignored while the list holds a touch, and an
            // ended touch stays listed until the next beginFrame. A finger already tracked still
            // gets through.
            if (!s.multiTouch && !s.touches.empty() && !findTouch(e.id)) break;
            if (Touch* t = findTouch(e.id)) {  // a second down without an up: treat as a move
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                break;
            }
            s.touches.push_back({e.id, e.position, {0, 0}, TouchPhase::Began});
            break;
        }
        case Event::TouchMove:
            if (Touch* t = findTouch(e.id)) {
                // Deltas add up over the frame: moves from x 0 to 3 and then to 5 give 5. Began is
                // kept even if the finger moves in the same frame, so the start of the touch is
                // still seen.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            break;
        case Event::TouchUp:
        case Event::TouchCancel:
            if (Touch* t = findTouch(e.id)) {
                if (e.down) {  // up at a given position
                    t->deltaPosition += e.position - t->position;
                    t->position = e.position;
                }
                // The touch stays in the list with its final phase for this frame, and the next
                // beginFrame removes it.
                t->phase = e.kind == Event::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            }
            break;
        case Event::Key:
            // Edges come from a change in held, so a repeated down sets nothing. A press and
            // release in one batch set both pressed and released and leave held false, so a quick
            // tap is still noticed.
            if (e.down && !s.held[size_t(e.id)]) s.pressed[size_t(e.id)] = true;
            if (!e.down && s.held[size_t(e.id)]) s.released[size_t(e.id)] = true;
            s.held[size_t(e.id)] = e.down;
            break;
        case Event::MouseMove: s.mouse = e.position; break;
        case Event::MouseButton:
            // injectMouseButton queues any number, so the range is checked here before it indexes
            // the arrays.
            if (e.id < 0 || e.id >= kMouseButtons) break;
            if (e.down && !s.mouseHeld[size_t(e.id)]) s.mouseDown[size_t(e.id)] = true;
            if (!e.down && s.mouseHeld[size_t(e.id)]) s.mouseUp[size_t(e.id)] = true;
            s.mouseHeld[size_t(e.id)] = e.down;
            break;
        case Event::Scroll: s.scroll += e.amount; break;
    }
}

}  // namespace

KeyCode keyCodeFromName(std::string_view name) {
    std::string n;
    for (char c : name) n += char(std::tolower(static_cast<unsigned char>(c)));
    // Counts on the letters following one another in KeyCode, as the digits and F1 to F12 must
    // below: "d" becomes A + 3.
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return KeyCode(int(KeyCode::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return KeyCode(int(KeyCode::Alpha0) + (n[0] - '0'));
    if (n.size() >= 2 && n[0] == 'f') {
        // atoi gives 0 when no number follows the f, so such a name falls through to the table.
        const int f = std::atoi(n.c_str() + 1);
        if (f >= 1 && f <= 12) return KeyCode(int(KeyCode::F1) + f - 1);
    }
    static constexpr std::pair<std::string_view, KeyCode> named[] = {
        {"space", KeyCode::Space},         {"escape", KeyCode::Escape},       {"esc", KeyCode::Escape},
        {"return", KeyCode::Return},       {"enter", KeyCode::Return},        {"tab", KeyCode::Tab},
        {"backspace", KeyCode::Backspace}, {"leftshift", KeyCode::LeftShift}, {"shift", KeyCode::LeftShift},
        {"rightshift", KeyCode::RightShift}, {"leftcontrol", KeyCode::LeftControl}, {"ctrl", KeyCode::LeftControl},
        {"rightcontrol", KeyCode::RightControl}, {"leftalt", KeyCode::LeftAlt}, {"up", KeyCode::UpArrow},
        {"uparrow", KeyCode::UpArrow},     {"down", KeyCode::DownArrow},      {"downarrow", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow},      {"leftarrow", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
        {"rightarrow", KeyCode::RightArrow},
    };
    for (auto [k, code] : named)
        if (k == n) return code;
    return KeyCode::None;
}

int Input::touchCount() { return int(st().touches.size()); }
// An index outside the list, a negative one included, makes at() throw std::out_of_range.
const Touch& Input::GetTouch(int index) { return st().touches.at(size_t(index)); }
const std::vector<Touch>& Input::touches() { return st().touches; }

bool Input::GetKey(KeyCode key) { return st().held[idx(key)]; }
bool Input::GetKeyDown(KeyCode key) { return st().pressed[idx(key)]; }
bool Input::GetKeyUp(KeyCode key) { return st().released[idx(key)]; }
bool Input::GetDevKeyDown(KeyCode key) { return st().devKeys && st().hardwareKeyboard && GetKeyDown(key); }
bool Input::multiTouchEnabled() { return st().multiTouch; }
void Input::multiTouchEnabled(bool on) { st().multiTouch = on; }
bool Input::hardwareKeyboard() { return st().hardwareKeyboard; }
void Input::hardwareKeyboard(bool present) { st().hardwareKeyboard = present; }
void Input::setDevKeys(bool on) { st().devKeys = on; }

float Input::GetAxisRaw(std::string_view axis) {
    if (axis == "Horizontal") return rawAxis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
    if (axis == "Vertical") return rawAxis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
    return 0;
}

// Returns the value eased in beginFrame, whereas GetAxisRaw works from the held keys at each call.
// Unknown axis names read as 0.
float Input::GetAxis(std::string_view axis) {
    if (axis == "Horizontal") return st().horizontal;
    if (axis == "Vertical") return st().vertical;
    return 0;
}

bool Input::GetButton(std::string_view button) { return button == "Jump" && GetKey(KeyCode::Space); }
bool Input::GetButtonDown(std::string_view button) { return button == "Jump" && GetKeyDown(KeyCode::Space); }
bool Input::GetButtonUp(std::string_view button) { return button == "Jump" && GetKeyUp(KeyCode::Space); }

glm::vec2 Input::mousePosition() { return st().mouse; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < kMouseButtons && st().mouseHeld[size_t(b)]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kMouseButtons && st().mouseDown[size_t(b)]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kMouseButtons && st().mouseUp[size_t(b)]; }
float Input::mouseScrollDelta() { return st().scroll; }

void Input::injectTouchDown(int id, glm::vec2 p) { st().queue.push_back({Event::TouchDown, id, p}); }
void Input::injectTouchMove(int id, glm::vec2 p) { st().queue.push_back({Event::TouchMove, id, p}); }
void Input::injectTouchUp(int id, glm::vec2 p) { st().queue.push_back({Event::TouchUp, id, p, true}); }
void Input::injectTouchUp(int id) { st().queue.push_back({Event::TouchUp, id, {}, false}); }
void Input::injectTouchCancel(int id) { st().queue.push_back({Event::TouchCancel, id, {}, false}); }
void Input::injectKey(KeyCode key, bool down) {
    // None is what keyCodeFromName gives for an unknown name, so such a key is dropped without an
    // error.
    if (key != KeyCode::None && key != KeyCode::Count) st().queue.push_back({Event::Key, int(key), {}, down});
}
void Input::injectMouseMove(glm::vec2 p) { st().queue.push_back({Event::MouseMove, 0, p}); }
void Input::injectMouseButton(int button, bool down) { st().queue.push_back({Event::MouseButton, button, {}, down}); }
void Input::injectScroll(float delta) { st().queue.push_back({Event::Scroll, 0, {}, false, delta}); }

// Queues releases instead of clearing the state, so the next beginFrame reports them as ordinary
// key and button releases and cancelled touches. It goes by what has been applied so far, not by
// events still in the queue.
void Input::releaseAll() {
    State& s = st();
    for (size_t k = 0; k < kKeys; ++k)
        if (s.held[k]) s.queue.push_back({Event::Key, int(k), {}, false});
    for (int b = 0; b < kMouseButtons; ++b)
        if (s.mouseHeld[size_t(b)]) s.queue.push_back({Event::MouseButton, b, {}, false});
    for (const auto& t : s.touches)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            s.queue.push_back({Event::TouchCancel, t.fingerId});
}

// Besides held input and the queue, this puts the multi-touch, developer key and hardware keyboard
// switches back to their defaults.
void Input::reset() { st() = State{}; }

void Input::beginFrame(float dt) {
    State& s = st();
    // Touches that ended last frame go; the rest rest until they move.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // Must come before the events are applied, so that a move in this batch can turn Stationary
    // into Moved and start its delta from zero.
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    s.pressed.reset();
    s.released.reset();
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.scroll = 0;
    std::vector<Event> events;
    // Empties the queue before anything is applied; whatever is injected later waits for the next
    // frame.
    events.swap(s.queue);
    for (const Event& e : events) apply(e);
    // Eased after the events, so a key pressed in this batch already moves its axis this frame.
    ease(s.horizontal, GetAxisRaw("Horizontal"), dt);
    ease(s.vertical, GetAxisRaw("Vertical"), dt);
}

InputSystem::InputSystem() { Input::reset(); }
InputSystem::~InputSystem() { Input::reset(); }

void InputSystem::pollEvents() { Input::beginFrame(Time::unscaledDeltaTime()); }

}  // namespace gw
