/*
 * Turns injected input into per-frame snapshots that the Input queries read. InputInjection mostly
 * writes pending values: physical key state with edge counts, mouse movement, text and fingers.
 * BeginFrame, hooked to the start of the frame, latches them into the current values, then derives
 * touches, the simulated mouse and last the axes, which depend on the earlier steps. Injected keys
 * and movement therefore show up only from the next frame start and stay constant within a frame.
 * Everything lives in the one InputState behind state(), which also registers the hooks on first
 * use.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/input/InputInjection.h"
#include "engine/input/InputSettings.h"
#include "engine/log/Debug.h"
#include "engine/runtime/ApplicationMessages.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

constexpr int kKeyCount = 512;  // every key code is below this
constexpr int kMouseButtons = 7;

// A key or button: what was injected since the last frame, and what the current frame reads.
struct Switch {
    // The injected state right now; held is its copy from the last latch, so the two can differ
    // between an injection and the next frame.
    bool physical = false;
    int presses = 0;
    int releases = 0;
    bool held = false;
    bool down = false;
    bool up = false;

    // A press while already pressed is ignored, so repeated presses without a release give one
    // down edge.
    void press() {
        if (physical) return;
        physical = true;
        ++presses;
    }
    void release() {
        if (!physical) return;
        physical = false;
        ++releases;
    }
    // Edges are counted rather than compared, so a tap between two frames is not lost: physical
    // ends false with presses 1 and releases 1, giving held false but down and up both true for
    // that frame. The next latch finds both counts at 0 and clears the edges.
    void latch() {
        held = physical;
        down = presses > 0;
        up = releases > 0;
        presses = releases = 0;
    }
};

// A finger from BeginTouch until it has been reported as finished. The flags gather what happened
// since the last frame, and UpdateTouches turns them into one phase per frame.
struct Finger {
    int id;
    Vector2 position;
    Vector2 reported;  // position in the previous frame
    int tapCount;
    bool began = true;
    bool moved = false;
    bool ended = false;
    bool canceled = false;
    bool gone = false;  // reported as ended; removed at the next frame
    // Real time at which the finger was last reported as begun or moved; Touch::deltaTime counts
    // from here.
    float lastChange = 0.0f;
};

// Runtime side of one set-up axis, matched to InputSettings::axes() by index.
struct AxisState {
    float value = 0.0f;  // smoothed
    float raw = 0.0f;
    // The keys of the axis's positive, alternative positive, negative and alternative negative
    // buttons, looked up by name once per set-up rather than every frame.
    std::array<std::optional<KeyCode>, 4> keys;
};

struct InputState {
    std::array<Switch, kKeyCount> keys;
    // Only keys injected since the last frame or with an edge in this one change at a frame's
    // start: the latch and the GUI's key events visit those alone.
    std::vector<std::uint16_t> injectedKeys;
    // True exactly for the codes in injectedKeys, so a key injected several times in a frame is
    // listed once without a search.
    std::array<bool, kKeyCount> injectedListed{};
    // Keys whose down or up is set in this frame. They need another latch at the next frame even
    // without new injections, or their edges would stay on.
    std::vector<std::uint16_t> edgeKeys;  // by key code
    std::map<std::string, Switch, std::less<>> buttons;    // injected named buttons
    std::map<std::string, float, std::less<>> axisValues;  // injected raw axis values

    // The pending values gather injections between frames. The position carries over, while delta,
    // scroll and text start again from empty after each BeginFrame.
    Vector3 pendingMouse;
    Vector2 pendingDelta;
    Vector2 pendingScroll;
    std::string pendingText;

    Vector3 mouse;
    Vector2 mouseDelta;
    Vector2 scroll;
    std::string text;

    std::vector<Finger> fingers;
    std::vector<Touch> touches;

    std::vector<AxisState> axes;
    // Set-up revision that axes was built from.
    int axesRevision = -1;

    // What the simulated mouse adds to button 0 this frame.
    bool touchMouseHeld = false;
    bool touchMouseDown = false;
    bool touchMouseUp = false;

    Vector3 acceleration;
    bool multiTouch = true;
    bool touchSupported = true;
    bool mousePresent = true;
    bool simulateMouse = true;
    // Set by ResetInputAxes: keys, buttons and axes read as idle until the next BeginFrame clears
    // it.
    bool resetThisFrame = false;
};

InputState& state();

void BeginFrame();

// Replaces the whole state, pending injections included. The registered flag lives outside
// InputState, so the hooks are not added a second time.
void ResetInput() { state() = InputState(); }

// The hooks are added on the first call, so no frame is latched before something here has been
// used. The flag is set ahead of the registration calls, so a nested call could not register
// again.
InputState& state() {
    static InputState s;
    static bool registered = false;
    if (!registered) {
        registered = true;
        detail::FrameHooks::AddReset(&ResetInput);
        detail::FrameHooks::Add(detail::FramePhase::FrameStart, &BeginFrame, -100);
    }
    return s;
}

// Code 0 and negative codes are refused as well as those from 512 up, which keeps the array index
// in KeySwitch in range.
bool ValidKey(KeyCode key) {
    const int code = static_cast<int>(key);
    return code > 0 && code < kKeyCount;
}

Switch* KeySwitch(KeyCode key) { return ValidKey(key) ? &state().keys[static_cast<std::size_t>(key)] : nullptr; }

// Indexes without a check, so callers must have validated the key first, as PressKey and
// ReleaseKey do through KeySwitch.
void NoteInjected(KeyCode key) {
    InputState& s = state();
    const auto code = static_cast<std::size_t>(key);
    if (s.injectedListed[code]) return;
    s.injectedListed[code] = true;
    s.injectedKeys.push_back(static_cast<std::uint16_t>(code));
}

// Latches each changing key exactly once. Two groups need it: keys with an edge in the old frame,
// whose edge must end, and keys injected since then.
void LatchKeys() {
    InputState& s = state();
    // A key with an edge now has no injection counted yet, or it would be listed twice.
    std::vector<std::uint16_t> changing;
    // The swap takes last frame's edge list and leaves s.edgeKeys empty, to be refilled below with
    // the new edges.
    changing.swap(s.edgeKeys);
    for (std::uint16_t code : s.injectedKeys) {
        const Switch& k = s.keys[code];
        // A key pressed in the last frame and released since is in both lists. Latching it twice
        // would find the counts already at 0 the second time and wipe out the up edge.
        if (!k.down && !k.up) changing.push_back(code);
        s.injectedListed[code] = false;
    }
    s.injectedKeys.clear();
    for (std::uint16_t code : changing) {
        Switch& k = s.keys[code];
        k.latch();
        if (k.down || k.up) s.edgeKeys.push_back(code);
    }
    // The list is gathered in injection order; sorting gives readers a fixed order by key code.
    std::sort(s.edgeKeys.begin(), s.edgeKeys.end());
}

// Relies on the mouse button codes following Mouse0 without gaps. The callers check the button's
// range.
KeyCode MouseKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }

// A key named in the set-up, held or with an edge this frame.
enum class Edge { Held, Down, Up };

// Common end point of the key, mouse button and set-up button queries. Invalid keys read as false,
// and for Mouse0 the simulated touch mouse is added to the real switch, so either one is enough.
bool KeyIs(KeyCode key, Edge edge) {
    InputState& s = state();
    if (s.resetThisFrame) return false;
    const Switch* k = KeySwitch(key);
    if (!k) return false;
    bool value = edge == Edge::Held ? k->held : edge == Edge::Down ? k->down : k->up;
    if (key == KeyCode::Mouse0)
        value = value || (edge == Edge::Held   ? s.touchMouseHeld
                          : edge == Edge::Down ? s.touchMouseDown
                                               : s.touchMouseUp);
    return value;
}

// An empty or unknown name is quietly false, since set-up axes may leave buttons blank; NamedKey
// is the variant that logs.
bool NamedKeyIs(const std::string& name, Edge edge) {
    if (name.empty()) return false;
    const std::optional<KeyCode> key = KeyCodeFromInputName(name);
    return key && KeyIs(*key, edge);
}

// Rebuilds the axis states when the set-up's revision or axis count has changed, so that index i
// means the same axis in both lists. A rebuild puts all smoothed values back to 0.
void RefreshAxes() {
    InputState& s = state();
    if (s.axesRevision == InputSettings::revision() && s.axes.size() == InputSettings::axes().size()) return;
    const std::vector<InputAxis>& axes = InputSettings::axes();
    s.axes.assign(axes.size(), AxisState());
    for (std::size_t i = 0; i < axes.size(); ++i)
        s.axes[i].keys = {KeyCodeFromInputName(axes[i].positiveButton), KeyCodeFromInputName(axes[i].altPositiveButton),
                          KeyCodeFromInputName(axes[i].negativeButton), KeyCodeFromInputName(axes[i].altNegativeButton)};
    s.axesRevision = InputSettings::revision();
}

// Steps by at most maxDelta and lands on the target instead of passing it: from 0.9 towards 1 with
// a step of 0.3 the result is 1, not 1.2.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float InjectedAxis(const std::string& name) {
    const auto& values = state().axisValues;
    const auto it = values.find(name);
    return it == values.end() ? 0.0f : it->second;
}

// Must run after keys, mouse movement, scroll and touches are updated for the frame, because it
// reads all of them.
void UpdateAxes(float dt) {
    InputState& s = state();
    RefreshAxes();
    const std::vector<InputAxis>& axes = InputSettings::axes();
    for (std::size_t i = 0; i < axes.size(); ++i) {
        const InputAxis& a = axes[i];
        AxisState& st = s.axes[i];
        switch (a.type) {
            case AxisType::KeyOrMouseButton: {
                auto held = [](const std::optional<KeyCode>& key) { return key && KeyIs(*key, Edge::Held); };
                const bool positive = held(st.keys[0]) || held(st.keys[1]);
                const bool negative = held(st.keys[2]) || held(st.keys[3]);
                float target = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
                // Keys come first. With none held, or with both directions cancelling out, the
                // injected value is used, limited to -1 to 1.
                if (target == 0.0f) target = std::clamp(InjectedAxis(a.name), -1.0f, 1.0f);
                if (target != 0.0f) {
                    // With snap, a reversal starts from 0 instead of first running back. At value
                    // 0.6, target -1 and a step of 0.3, the result is -0.3 with snap and 0.3
                    // without.
                    if (a.snap && st.value != 0.0f && (st.value > 0.0f) != (target > 0.0f)) st.value = 0.0f;
                    st.value = MoveTowards(st.value, target, a.sensitivity * dt);
                } else {
                    // No target: the value falls back to 0 at the gravity rate, which is separate
                    // from the sensitivity used for the rise.
                    st.value = MoveTowards(st.value, 0.0f, a.gravity * dt);
                }
                st.raw = target;
                break;
            }
            case AxisType::MouseMovement: {
                const float movement = a.axis == 0   ? s.mouseDelta.x
                                       : a.axis == 1 ? s.mouseDelta.y
                                       : a.axis == 2 ? s.scroll.y
                                                     : 0.0f;
                // Movement is already a per-frame amount, so it is not multiplied by dt. An
                // injected value counts only in a frame without movement and is not scaled by
                // sensitivity.
                st.raw = movement != 0.0f ? movement * a.sensitivity : InjectedAxis(a.name);
                st.value = st.raw;
                break;
            }
            case AxisType::JoystickAxis:
                st.raw = InjectedAxis(a.name) * a.sensitivity;
                st.value = st.raw;
                break;
        }
    }
}

// Builds this frame's touch list from the fingers, then lets the first touch act as the mouse.
// Fingers reported as finished last frame are removed first, so each final phase is visible for
// one frame.
void UpdateTouches(float now) {
    InputState& s = state();
    std::erase_if(s.fingers, [](const Finger& f) { return f.gone; });
    s.touches.clear();
    for (Finger& f : s.fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = t.rawPosition = f.position;
        t.tapCount = f.tapCount;
        if (f.began) {
            // A touch that began is reported as begun first, even when it already ended.
            t.phase = TouchPhase::Began;
            t.deltaPosition = Vector2::zero;
            // Only began is cleared. If ended or canceled is already set, it stays, and the next
            // frame reports that phase; a quick tap thus takes two frames.
            f.began = false;
            f.lastChange = now;
        } else {
            // Measured from the last reported position, so several moves between frames add up to
            // one delta.
            t.deltaPosition = Vector2(f.position.x - f.reported.x, f.position.y - f.reported.y);
            t.deltaTime = now - f.lastChange;
            if (f.ended || f.canceled) {
                t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
                f.gone = true;
            } else if (f.moved) {
                t.phase = TouchPhase::Moved;
                f.lastChange = now;
            } else {
                t.phase = TouchPhase::Stationary;
            }
        }
        f.moved = false;
        f.reported = f.position;
        s.touches.push_back(t);
        // With multi-touch off only the oldest finger is reported. The others keep their flags and
        // wait, so one of them still starts with Began once it comes to the front.
        if (!s.multiTouch) break;
    }
    s.touchMouseHeld = s.touchMouseDown = s.touchMouseUp = false;
    if (s.simulateMouse && !s.touches.empty()) {
        const Touch& first = s.touches.front();
        const bool finished = first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled;
        s.touchMouseDown = first.phase == TouchPhase::Began;
        s.touchMouseUp = finished;
        s.touchMouseHeld = !finished;
        // Overrides the injected position for this frame only; pendingMouse is left alone, so the
        // mouse returns to it once there are no touches.
        s.mouse = Vector3(first.position);
    }
}

void BeginFrame() {
    InputState& s = state();
    // Cleared before anything else, because KeyIs answers false while it is set and UpdateAxes
    // would then see no held keys.
    s.resetThisFrame = false;
    LatchKeys();
    // Named buttons have no change list like the keys; all of them are latched every frame.
    for (auto& [name, b] : s.buttons) b.latch();
    s.mouse = s.pendingMouse;
    s.mouseDelta = s.pendingDelta;
    s.scroll = s.pendingScroll;
    s.text = std::move(s.pendingText);
    s.pendingDelta = Vector2::zero;
    s.pendingScroll = Vector2::zero;
    // A moved-from string has an unspecified value, so it is cleared explicitly before new text is
    // appended.
    s.pendingText.clear();
    // Has to follow the assignment of s.mouse, which the simulated mouse may overwrite, and
    // precede UpdateAxes, which may read the simulated button through KeyIs.
    UpdateTouches(Time::realtimeSinceStartup());
    UpdateAxes(Time::unscaledDeltaTime());
}

// A button is the union of an injected button and every set-up axis of that name, whatever the
// axis type; one active source makes it true. A name found in neither place logs an error and
// reads as false.
bool ButtonIs(std::string_view name, Edge edge) {
    InputState& s = state();
    RefreshAxes();
    const auto injected = s.buttons.find(name);
    bool defined = injected != s.buttons.end();
    bool value = false;
    // The injected switch needs its own reset check, while the set-up keys get theirs inside
    // KeyIs.
    if (defined && !s.resetThisFrame)
        value = edge == Edge::Held   ? injected->second.held
                : edge == Edge::Down ? injected->second.down
                                     : injected->second.up;
    for (const InputAxis& a : InputSettings::axes()) {
        if (a.name != name) continue;
        defined = true;
        value = value || NamedKeyIs(a.positiveButton, edge) || NamedKeyIs(a.negativeButton, edge) ||
                NamedKeyIs(a.altPositiveButton, edge) || NamedKeyIs(a.altNegativeButton, edge);
    }
    if (!defined) {
        Debug::LogError("Input Button " + std::string(name) +
                        " is not setup. To change the input settings use: Edit -> Settings -> Input");
        return false;
    }
    return value;
}

// Several axes may share a name, and the value of largest magnitude wins: 0.4 and -0.7 give -0.7.
// On a tie the earlier axis is kept.
float AxisValue(std::string_view name, bool raw) {
    InputState& s = state();
    RefreshAxes();
    const std::vector<InputAxis>& axes = InputSettings::axes();
    bool defined = false;
    float best = 0.0f;
    for (std::size_t i = 0; i < axes.size(); ++i) {
        const InputAxis& a = axes[i];
        if (a.name != name) continue;
        defined = true;
        float v = raw ? s.axes[i].raw : s.axes[i].value;
        // The dead zone applies to the smoothed value alone; the raw one is returned even when
        // tiny.
        if (!raw && std::fabs(v) < a.dead) v = 0.0f;
        if (a.invert) v = -v;
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    if (!defined) {
        Debug::LogError("Input Axis " + std::string(name) +
                        " is not setup. To change the input settings use: Edit -> Settings -> Input");
        return 0.0f;
    }
    // Checked last, so an undefined axis is still logged during a reset frame.
    return s.resetThisFrame ? 0.0f : best;
}

std::optional<KeyCode> NamedKey(std::string_view name) {
    const std::optional<KeyCode> key = KeyCodeFromInputName(name);
    if (!key) Debug::LogError("Input Key named: " + std::string(name) + " is unknown");
    return key;
}

bool ValidMouseButton(int button) {
    if (button >= 0 && button < kMouseButtons) return true;
    Debug::LogError("Invalid mouse button index " + std::to_string(button) + " (0 to 6).");
    return false;
}

// Finds only fingers still touching. An id can therefore be used again while its ended finger
// waits to be reported. The pointer goes into a vector and is invalid once a finger is added or
// removed.
Finger* FindFinger(int id) {
    for (Finger& f : state().fingers)
        if (f.id == id && !f.ended && !f.canceled && !f.gone) return &f;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Queries

bool Input::GetKey(KeyCode key) { return KeyIs(key, Edge::Held); }
bool Input::GetKeyDown(KeyCode key) { return KeyIs(key, Edge::Down); }
bool Input::GetKeyUp(KeyCode key) { return KeyIs(key, Edge::Up); }

// The name is looked up on every call, and an unknown one logs an error each time and reads as
// false.
bool Input::GetKey(std::string_view name) {
    const auto key = NamedKey(name);
    return key && KeyIs(*key, Edge::Held);
}

bool Input::GetKeyDown(std::string_view name) {
    const auto key = NamedKey(name);
    return key && KeyIs(*key, Edge::Down);
}

bool Input::GetKeyUp(std::string_view name) {
    const auto key = NamedKey(name);
    return key && KeyIs(*key, Edge::Up);
}

// Scans the whole key array, which includes the mouse buttons; named buttons and axes do not
// count.
bool Input::anyKey() {
    InputState& s = state();
    if (s.resetThisFrame) return false;
    if (s.touchMouseHeld) return true;
    return std::any_of(s.keys.begin(), s.keys.end(), [](const Switch& k) { return k.held; });
}

bool Input::anyKeyDown() {
    InputState& s = state();
    if (s.resetThisFrame) return false;
    if (s.touchMouseDown) return true;
    return std::any_of(s.keys.begin(), s.keys.end(), [](const Switch& k) { return k.down; });
}

// Refers to the live state: the next frame start replaces the text, so copy it to keep it longer.
const std::string& Input::inputString() { return state().text; }

bool Input::GetMouseButton(int button) { return ValidMouseButton(button) && KeyIs(MouseKey(button), Edge::Held); }
bool Input::GetMouseButtonDown(int button) { return ValidMouseButton(button) && KeyIs(MouseKey(button), Edge::Down); }
bool Input::GetMouseButtonUp(int button) { return ValidMouseButton(button) && KeyIs(MouseKey(button), Edge::Up); }
Vector3 Input::mousePosition() { return state().mouse; }
Vector2 Input::mouseScrollDelta() { return state().scroll; }
bool Input::mousePresent() { return state().mousePresent; }

bool Input::GetButton(std::string_view name) { return ButtonIs(name, Edge::Held); }
bool Input::GetButtonDown(std::string_view name) { return ButtonIs(name, Edge::Down); }
bool Input::GetButtonUp(std::string_view name) { return ButtonIs(name, Edge::Up); }
float Input::GetAxis(std::string_view name) { return AxisValue(name, false); }
float Input::GetAxisRaw(std::string_view name) { return AxisValue(name, true); }

// Silences keys, buttons and axes for the rest of the frame. Physical states stay, so a key still
// pressed reads as held again next frame, and its smoothed axis climbs from 0. Mouse position,
// text and touches are not affected.
void Input::ResetInputAxes() {
    InputState& s = state();
    s.resetThisFrame = true;
    for (AxisState& a : s.axes) a.value = a.raw = 0.0f;
}

int Input::touchCount() { return static_cast<int>(state().touches.size()); }

// Returns a copy, and throws std::out_of_range for an index outside 0 to touchCount - 1.
Touch Input::GetTouch(int index) {
    const auto& touches = state().touches;
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw std::out_of_range("Input.GetTouch: index " + std::to_string(index) + " is out of bounds (touchCount " +
                                std::to_string(touches.size()) + ").");
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return state().touches; }
bool Input::multiTouchEnabled() { return state().multiTouch; }
// Takes effect when the touches are next built, not on the current list.
void Input::setMultiTouchEnabled(bool value) { state().multiTouch = value; }
bool Input::touchSupported() { return state().touchSupported; }
bool Input::simulateMouseWithTouches() { return state().simulateMouse; }
void Input::setSimulateMouseWithTouches(bool value) { state().simulateMouse = value; }
Vector3 Input::acceleration() { return state().acceleration; }

// ---------------------------------------------------------------------------------------------
// Injection

void InputInjection::PressKey(KeyCode key) {
    if (Switch* k = KeySwitch(key)) {
        k->press();
        // Without this the key would not be visited by LatchKeys, and the press would go unseen.
        NoteInjected(key);
    }
}

void InputInjection::ReleaseKey(KeyCode key) {
    if (Switch* k = KeySwitch(key)) {
        k->release();
        NoteInjected(key);
    }
}

// Both edges land in the same frame. If the key is already pressed, the press is ignored and only
// the up edge results.
void InputInjection::TapKey(KeyCode key) {
    PressKey(key);
    ReleaseKey(key);
}

void InputInjection::PressMouseButton(int button) {
    if (ValidMouseButton(button)) PressKey(MouseKey(button));
}

void InputInjection::ReleaseMouseButton(int button) {
    if (ValidMouseButton(button)) ReleaseKey(MouseKey(button));
}

// The delta adds up across calls: from x 10 to 30 and then 20 gives 20 - 10 = 10, the net movement
// of the frame. The given z is dropped.
void InputInjection::SetMousePosition(const Vector3& position) {
    InputState& s = state();
    s.pendingDelta.x += position.x - s.pendingMouse.x;
    s.pendingDelta.y += position.y - s.pendingMouse.y;
    s.pendingMouse = Vector3(position.x, position.y, 0.0f);
}

void InputInjection::MoveMouse(const Vector2& delta) {
    InputState& s = state();
    s.pendingDelta.x += delta.x;
    s.pendingDelta.y += delta.y;
    s.pendingMouse.x += delta.x;
    s.pendingMouse.y += delta.y;
}

void InputInjection::ScrollMouse(const Vector2& delta) {
    InputState& s = state();
    s.pendingScroll.x += delta.x;
    s.pendingScroll.y += delta.y;
}

void InputInjection::TypeText(std::string_view text) { state().pendingText += text; }

// The first press creates the button, which from then on counts as defined in ButtonIs until the
// state is reset.
void InputInjection::PressButton(std::string_view name) {
    auto& buttons = state().buttons;
    auto it = buttons.find(name);
    if (it == buttons.end()) it = buttons.emplace(std::string(name), Switch()).first;
    it->second.press();
}

// Releasing an unknown name does nothing and does not define the button.
void InputInjection::ReleaseButton(std::string_view name) {
    auto& buttons = state().buttons;
    if (const auto it = buttons.find(name); it != buttons.end()) it->second.release();
}

// The value persists across frames until changed. Zero removes the entry, which reads the same
// because InjectedAxis returns 0 for a missing name.
void InputInjection::SetAxisRaw(std::string_view name, float value) {
    auto& values = state().axisValues;
    if (value == 0.0f) {
        if (const auto it = values.find(name); it != values.end()) values.erase(it);
        return;
    }
    values.insert_or_assign(std::string(name), value);
}

void InputInjection::BeginTouch(int fingerId, const Vector2& position, int tapCount) {
    InputState& s = state();
    if (FindFinger(fingerId)) {
        Debug::LogWarning("InputInjection: finger " + std::to_string(fingerId) + " is already touching.");
        return;
    }
    // The position doubles as the reported one, and a tap count below 1 is raised to 1.
    Finger f{fingerId, position, position, std::max(tapCount, 1)};
    s.fingers.push_back(f);
}

void InputInjection::MoveTouch(int fingerId, const Vector2& position) {
    Finger* f = FindFinger(fingerId);
    if (!f) {
        Debug::LogWarning("InputInjection: finger " + std::to_string(fingerId) + " is not touching.");
        return;
    }
    // An unchanged position leaves moved unset, so the finger is reported as Stationary.
    if (f->position.x == position.x && f->position.y == position.y) return;
    f->position = position;
    f->moved = true;
}

// Only marks the finger; it stays listed until UpdateTouches has reported its end.
void InputInjection::EndTouch(int fingerId) {
    if (Finger* f = FindFinger(fingerId))
        f->ended = true;
    else
        Debug::LogWarning("InputInjection: finger " + std::to_string(fingerId) + " is not touching.");
}

void InputInjection::CancelTouch(int fingerId) {
    if (Finger* f = FindFinger(fingerId))
        f->canceled = true;
    else
        Debug::LogWarning("InputInjection: finger " + std::to_string(fingerId) + " is not touching.");
}

namespace {

// Gone without an Ended or Canceled phase: the fingers simply stop being reported.
void DropFingers() {
    // They are erased at the next frame start; until then the current touch list still shows them.
    for (Finger& f : state().fingers) f.gone = true;
}

}  // namespace

// Only losing focus drops the fingers, but the message is queued either way. Pressed keys stay
// pressed.
void InputInjection::SetApplicationFocus(bool focused) {
    if (!focused) DropFingers();
    detail::QueueApplicationMessage(detail::ApplicationMessage::Focus, focused);
}

void InputInjection::SetApplicationPause(bool paused) {
    if (paused) DropFingers();
    detail::QueueApplicationMessage(detail::ApplicationMessage::Pause, paused);
}

// This and the next two setters write the current value directly, so queries see it at once,
// without waiting for a frame.
void InputInjection::SetAcceleration(const Vector3& acceleration) { state().acceleration = acceleration; }
void InputInjection::SetTouchSupported(bool value) { state().touchSupported = value; }
void InputInjection::SetMousePresent(bool value) { state().mousePresent = value; }

// Lets go of everything as ordinary releases, so the next frame shows up edges and Ended touches
// rather than a silent reset.
void InputInjection::ReleaseAll() {
    InputState& s = state();
    for (int code = 1; code < kKeyCount; ++code)
        if (s.keys[static_cast<std::size_t>(code)].physical) InputInjection::ReleaseKey(static_cast<KeyCode>(code));
    // Direct releases suffice here because BeginFrame latches every named button; keys have to go
    // through ReleaseKey to be listed.
    for (auto& [name, b] : s.buttons) b.release();
    s.axisValues.clear();
    for (Finger& f : s.fingers)
        if (!f.ended && !f.canceled && !f.gone) f.ended = true;
}

}  // namespace engine

namespace engine::detail {

// In ascending key code order and rewritten at each frame start. It covers real switches only: the
// button simulated by touches is not in it, and ResetInputAxes does not empty it.
const std::vector<std::uint16_t>& KeysWithEdges() { return state().edgeKeys; }

}  // namespace engine::detail
