#include "engine/gui/Event.h"

#include <cctype>
#include <string>

#include "engine/gui/GUISystem.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

// The engine marks navigation and function keys, and the keypad, on key events.
EventModifiers KeyFlags(KeyCode key) {
    int k = static_cast<int>(key);
    if (k >= 256 && k <= 272) return EventModifiers::Numeric;
    if (k >= 273 && k <= 296) return EventModifiers::FunctionKey;
    return EventModifiers::None;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

const char* ToString(EventType type) {
    switch (type) {
        case EventType::MouseDown:
            return "MouseDown";
        case EventType::MouseUp:
            return "MouseUp";
        case EventType::MouseMove:
            return "MouseMove";
        case EventType::MouseDrag:
            return "MouseDrag";
        case EventType::KeyDown:
            return "KeyDown";
        case EventType::KeyUp:
            return "KeyUp";
        case EventType::ScrollWheel:
            return "ScrollWheel";
        case EventType::Repaint:
            return "Repaint";
        case EventType::Layout:
            return "Layout";
        case EventType::DragUpdated:
            return "DragUpdated";
        case EventType::DragPerform:
            return "DragPerform";
        case EventType::Ignore:
            return "Ignore";
        case EventType::Used:
            return "Used";
        case EventType::ValidateCommand:
            return "ValidateCommand";
        case EventType::ExecuteCommand:
            return "ExecuteCommand";
        case EventType::DragExited:
            return "DragExited";
        case EventType::ContextClick:
            return "ContextClick";
        case EventType::MouseEnterWindow:
            return "MouseEnterWindow";
        case EventType::MouseLeaveWindow:
            return "MouseLeaveWindow";
    }
    return "Unknown";
}

Event* Event::current() { return detail::gui().pass.event; }

Event Event::KeyboardEvent(std::string_view key) {
    Event e(EventType::KeyDown);
    GUIEventAccess::setRawType(e, EventType::KeyDown);
    std::size_t i = 0;
    for (; i < key.size(); ++i) {
        char c = key[i];
        if (c == '&')
            e.modifiers |= EventModifiers::Alt;
        else if (c == '^')
            e.modifiers |= EventModifiers::Control;
        else if (c == '%')
            e.modifiers |= EventModifiers::Command;
        else if (c == '#')
            e.modifiers |= EventModifiers::Shift;
        else
            break;
    }
    std::string name(key.substr(i));
    if (name.size() == 1) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        e.keyCode = static_cast<KeyCode>(static_cast<unsigned char>(c));
        e.character = e.modifiers == EventModifiers::None ? static_cast<char32_t>(static_cast<unsigned char>(c)) : 0;
        return e;
    }
    std::string lower = Lower(name);
    struct Named {
        const char* name;
        int code;
        char32_t character;
    };
    static const Named names[] = {
        {"up", 273, 0},        {"down", 274, 0},    {"right", 275, 0},   {"left", 276, 0},     {"insert", 277, 0},
        {"home", 278, 0},      {"end", 279, 0},     {"pgup", 280, 0},    {"page up", 280, 0},  {"pgdown", 281, 0},
        {"page down", 281, 0}, {"backspace", 8, 0}, {"tab", 9, 0},       {"return", 13, 0},    {"escape", 27, 0},
        {"space", 32, U' '},   {"delete", 127, 0},  {"[enter]", 271, 0}, {"[equals]", 272, 0}, {"[+]", 270, 0},
        {"[-]", 269, 0},       {"[*]", 268, 0},     {"[/]", 267, 0},     {"[.]", 266, 0},
    };
    for (const Named& n : names) {
        if (lower == n.name) {
            e.keyCode = static_cast<KeyCode>(n.code);
            e.character = n.character;
            e.modifiers |= KeyFlags(e.keyCode);
            return e;
        }
    }
    if (lower.size() == 3 && lower[0] == '[' && lower[2] == ']' && std::isdigit(static_cast<unsigned char>(lower[1]))) {
        e.keyCode = static_cast<KeyCode>(256 + (lower[1] - '0'));
        e.modifiers |= KeyFlags(e.keyCode);
        return e;
    }
    if (lower.size() >= 2 && lower[0] == 'f') {
        int n = 0;
        bool digits = true;
        for (std::size_t k = 1; k < lower.size(); ++k) {
            if (!std::isdigit(static_cast<unsigned char>(lower[k])))
                digits = false;
            else
                n = n * 10 + (lower[k] - '0');
        }
        if (digits && n >= 1 && n <= 15) {
            e.keyCode = static_cast<KeyCode>(281 + n);
            e.modifiers |= KeyFlags(e.keyCode);
            return e;
        }
    }
    Debug::LogError("Unable to find key name that matches '" + name + "'");
    return e;
}

EventType Event::GetTypeForControl(int controlID) const {
    int hot = detail::gui().hotControl;
    if (hot != 0 && hot != controlID && isMouse()) return EventType::Ignore;
    return type;
}

void Event::Use() {
    if (type == EventType::Repaint || type == EventType::Layout)
        Debug::LogWarning(std::string("Event.Use() should not be called for events of type ") + engine::ToString(type));
    type = EventType::Used;
}

bool operator==(const Event& a, const Event& b) {
    if (a.type != b.type) return false;
    auto mods = [](EventModifiers m) { return static_cast<int>(m) & ~static_cast<int>(EventModifiers::CapsLock); };
    if (mods(a.modifiers) != mods(b.modifiers)) return false;
    if (a.isKey()) {
        if (a.keyCode == KeyCode::None && b.keyCode == KeyCode::None) return a.character == b.character;
        return a.keyCode == b.keyCode;
    }
    if (a.isMouse()) return a.mousePosition == b.mousePosition;
    return false;
}

std::string Event::ToString() const {
    std::string s = std::string("Event:") + engine::ToString(type);
    if (isKey()) {
        s += " Character:" + std::to_string(static_cast<unsigned>(character));
        s += " KeyCode:" + std::to_string(static_cast<int>(keyCode));
    } else if (isMouse() || isScrollWheel()) {
        s += " Position:" + mousePosition.ToString() + " Delta:" + delta.ToString() +
             " Button:" + std::to_string(button);
    }
    s += " Modifiers:" + std::to_string(static_cast<int>(modifiers));
    return s;
}

}  // namespace engine
