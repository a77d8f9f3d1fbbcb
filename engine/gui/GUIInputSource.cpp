/*
 * Turns the polled state of mouse and keyboard into a queue of GUI events. One gathering appends
 * drag, presses, releases and wheel, then key presses, typed characters and key releases, all
 * stamped with the same mouse position. What must survive between gatherings, the last mouse
 * position and the last left click, sits in one static state that the reset clears.
 */
#include "engine/gui/GUIInputSource.h"

#include "engine/device/Screen.h"
#include "engine/gui/TextMetrics.h"
#include "engine/input/Input.h"
#include "engine/runtime/Time.h"

namespace engine::detail {
namespace {

constexpr int kLastKey = 511;
constexpr float kDoubleClickTime = 0.3f;
constexpr float kDoubleClickDistance = 4.0f;

struct DeviceState {
    Vector2 lastMouse;
    bool hasLastMouse = false;
    // Negative means no left press has been seen yet, which rules out a repeat.
    float lastClickTime = -1.0f;
    Vector2 lastClickPosition;
    int clickCount = 0;
};

DeviceState& device() {
    static DeviceState d;
    return d;
}

bool IsMouseKey(int code) {
    return code >= static_cast<int>(KeyCode::Mouse0) && code <= static_cast<int>(KeyCode::Mouse6);
}

EventModifiers KeyFlags(KeyCode key) {
    int k = static_cast<int>(key);
    // Both ranges include their ends, so 272 is Numeric and 273 is FunctionKey.
    if (k >= 256 && k <= 272) return EventModifiers::Numeric;
    if (k >= 273 && k <= 296) return EventModifiers::FunctionKey;
    return EventModifiers::None;
}

Event KeyEvent(EventType type, KeyCode key, char32_t character, EventModifiers mods, Vector2 mouse) {
    Event e(type);
    e.keyCode = key;
    e.character = character;
    e.modifiers = mods | KeyFlags(key);
    e.mousePosition = mouse;
    return e;
}

}  // namespace

EventModifiers HeldModifiers() {
    EventModifiers m = EventModifiers::None;
    if (Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift)) m |= EventModifiers::Shift;
    if (Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl)) m |= EventModifiers::Control;
    if (Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt)) m |= EventModifiers::Alt;
    if (Input::GetKey(KeyCode::LeftCommand) || Input::GetKey(KeyCode::RightCommand)) m |= EventModifiers::Command;
    return m;
}

// Appends without clearing the vector. Calling it again while the same press is still reported
// would queue that press twice and raise its click count.
void GatherDeviceInput(std::vector<Event>& events) {
    DeviceState& d = device();
    const EventModifiers mods = HeldModifiers();
    const Vector3 m3 = Input::mousePosition();
    // Flips y to the GUI's top-left origin: on a screen 600 high, an input y of 150 becomes 450.
    const Vector2 mouse(m3.x, static_cast<float>(Screen::height()) - m3.y);
    // The first gathering has no earlier position, so it reports no movement instead of a jump.
    const Vector2 delta = d.hasLastMouse ? mouse - d.lastMouse : Vector2::zero;
    d.lastMouse = mouse;
    d.hasLastMouse = true;

    auto mouseEvent = [&](EventType type, int button) {
        Event e(type);
        e.mousePosition = mouse;
        e.button = button;
        e.modifiers = mods;
        e.delta = type == EventType::MouseDrag ? delta : Vector2::zero;
        return e;
    };
    if (delta != Vector2::zero) {
        for (int b = 0; b < 3; ++b) {
            // A button pressed just now does not drag yet, as its MouseDown is queued only below.
            // The break leaves one drag event, for the lowest held button.
            if (Input::GetMouseButton(b) && !Input::GetMouseButtonDown(b)) {
                events.push_back(mouseEvent(EventType::MouseDrag, b));
                break;
            }
        }
    }
    for (int b = 0; b < 3; ++b) {
        if (!Input::GetMouseButtonDown(b)) continue;
        Event e = mouseEvent(EventType::MouseDown, b);
        float now = Time::realtimeSinceStartup();
        // Time and distance are measured from the previous left press, not the first of the
        // series: presses on one spot at 1.0, 1.25 and 1.5 seconds count 1, 2, 3, and one at 2.0
        // starts again at 1.
        bool repeat = b == 0 && d.lastClickTime >= 0.0f && now - d.lastClickTime <= kDoubleClickTime &&
                      Vector2::Distance(mouse, d.lastClickPosition) <= kDoubleClickDistance;
        if (b == 0) {
            d.clickCount = repeat ? d.clickCount + 1 : 1;
            d.lastClickTime = now;
            d.lastClickPosition = mouse;
        }
        e.clickCount = b == 0 ? d.clickCount : 1;
        events.push_back(e);
    }
    // Releases follow presses, so a press and release seen together still arrive in click order.
    for (int b = 0; b < 3; ++b) {
        if (!Input::GetMouseButtonUp(b)) continue;
        Event e = mouseEvent(EventType::MouseUp, b);
        e.clickCount = b == 0 ? d.clickCount : 1;
        events.push_back(e);
    }
    const Vector2 scroll = Input::mouseScrollDelta();
    if (scroll != Vector2::zero) {
        // The GUI's wheel delta grows downwards, the input's upwards.
        Event e(EventType::ScrollWheel);
        e.mousePosition = mouse;
        e.delta = Vector2(scroll.x, -scroll.y);
        e.modifiers = mods;
        events.push_back(e);
    }

    for (const int code : KeysWithEdges()) {
        // Mouse buttons are skipped here since the first three were sent as mouse events above;
        // Mouse3 to Mouse6 yield no event.
        if (code > kLastKey || IsMouseKey(code)) continue;
        if (Input::GetKeyDown(static_cast<KeyCode>(code)))
            events.push_back(KeyEvent(EventType::KeyDown, static_cast<KeyCode>(code), 0, mods, mouse));
    }
    const std::string& typed = Input::inputString();
    std::size_t i = 0;
    while (i < typed.size()) {
        std::size_t len;
        char32_t c = TextMetrics::DecodeAt(typed, i, len);
        // Advances before the backspace branch can continue, or the loop would decode the same
        // character forever.
        i += len;
        if (c == U'\b') {
            // Sent only if the key loop above has not already queued this key, so one press does
            // not delete twice.
            if (!Input::GetKeyDown(KeyCode::Backspace))
                events.push_back(KeyEvent(EventType::KeyDown, KeyCode::Backspace, 0, mods, mouse));
            continue;
        }
        if (c == U'\r') c = U'\n';
        // A line break yields a Return key event and then a separate character event with no key
        // code.
        if (c == U'\n' && !Input::GetKeyDown(KeyCode::Return))
            events.push_back(KeyEvent(EventType::KeyDown, KeyCode::Return, 0, mods, mouse));
        // Shortcut modifiers do not reach typed characters.
        EventModifiers charMods = mods & EventModifiers::Shift;
        events.push_back(KeyEvent(EventType::KeyDown, KeyCode::None, c, charMods, mouse));
    }
    for (const int code : KeysWithEdges()) {
        if (code > kLastKey || IsMouseKey(code)) continue;
        if (Input::GetKeyUp(static_cast<KeyCode>(code)))
            events.push_back(KeyEvent(EventType::KeyUp, static_cast<KeyCode>(code), 0, mods, mouse));
    }
}

// Afterwards the next gathering has zero delta and the next left press counts as 1.
void ResetDeviceInput() { device() = DeviceState{}; }

}  // namespace engine::detail
