#pragma once
// Event: the input or drawing event an OnGUI pass answers. Event::current() is the event of the
// running pass (null outside the GUI passes). Mouse positions are in GUI coordinates: pixels from
// the top left of the screen, made relative to the enclosing groups and GUI.matrix.
//
// Each frame the GUI runs a Layout pass, one pass for each input event of the frame, in the order
// they happened, and a Repaint pass. A key press gives a KeyDown with its key code; a typed
// character gives a KeyDown whose key code is None and whose character is the character.

#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

// The engine's numbering.
enum class EventType {
    MouseDown = 0,
    MouseUp = 1,
    MouseMove = 2,
    MouseDrag = 3,
    KeyDown = 4,
    KeyUp = 5,
    ScrollWheel = 6,
    Repaint = 7,
    Layout = 8,
    DragUpdated = 9,
    DragPerform = 10,
    Ignore = 11,
    Used = 12,
    ValidateCommand = 13,
    ExecuteCommand = 14,
    DragExited = 15,
    ContextClick = 16,
    MouseEnterWindow = 20,
    MouseLeaveWindow = 21,
};

const char* ToString(EventType type);

// Flags.
enum class EventModifiers {
    None = 0,
    Shift = 1,
    Control = 2,
    Alt = 4,
    Command = 8,
    Numeric = 16,
    CapsLock = 32,
    FunctionKey = 64,
};
constexpr EventModifiers operator|(EventModifiers a, EventModifiers b) {
    return static_cast<EventModifiers>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr EventModifiers operator&(EventModifiers a, EventModifiers b) {
    return static_cast<EventModifiers>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr EventModifiers& operator|=(EventModifiers& a, EventModifiers b) { return a = a | b; }

class Event {
public:
    Event() = default;
    explicit Event(EventType t) : type(t) {}

    // The event of the running OnGUI pass; null outside it.
    static Event* current();

    // A key event from the engine's description: optional modifier prefixes ('&' alt, '^' control,
    // '%' command, '#' shift) and a key name ("a", "return", "escape", "up", "[enter]", "f1", ...).
    // Key names that are a single character also set the character. An unknown name gives key
    // code None and an error in the log.
    static Event KeyboardEvent(std::string_view key);

    EventType type = EventType::Ignore;
    Vector2 mousePosition;
    Vector2 delta;   // mouse movement, or the scroll-wheel amount
    int button = 0;  // 0 left, 1 right, 2 middle
    EventModifiers modifiers = EventModifiers::None;
    int clickCount = 0;
    char32_t character = 0;
    KeyCode keyCode = KeyCode::None;
    std::string commandName;
    float pressure = 0.0f;
    int displayIndex = 0;

    // The type before the event was used.
    EventType rawType() const noexcept { return rawType_; }
    // The type as a control with this id should see it: mouse events belong to the control
    // holding the mouse (GUIUtility.hotControl) while one does, and read as Ignore for others.
    EventType GetTypeForControl(int controlID) const;
    // Marks the event used: later controls and passes see EventType::Used.
    void Use();

    bool shift() const noexcept { return has(EventModifiers::Shift); }
    bool control() const noexcept { return has(EventModifiers::Control); }
    bool alt() const noexcept { return has(EventModifiers::Alt); }
    bool command() const noexcept { return has(EventModifiers::Command); }
    bool capsLock() const noexcept { return has(EventModifiers::CapsLock); }
    bool numeric() const noexcept { return has(EventModifiers::Numeric); }
    bool functionKey() const noexcept { return has(EventModifiers::FunctionKey); }
    bool isKey() const noexcept { return type == EventType::KeyDown || type == EventType::KeyUp; }
    bool isMouse() const noexcept {
        return type == EventType::MouseDown || type == EventType::MouseUp || type == EventType::MouseMove ||
               type == EventType::MouseDrag || type == EventType::ContextClick;
    }
    bool isScrollWheel() const noexcept { return type == EventType::ScrollWheel; }

    // The engine's equality: same type and modifiers (caps lock ignored), and for key events the
    // same key code (or character when neither has a key code), for mouse events the same position.
    friend bool operator==(const Event& a, const Event& b);
    friend bool operator!=(const Event& a, const Event& b) { return !(a == b); }

    std::string ToString() const;

private:
    friend struct GUIEventAccess;
    bool has(EventModifiers flag) const noexcept { return (modifiers & flag) != EventModifiers::None; }

    EventType rawType_ = EventType::Ignore;
};

}  // namespace engine
