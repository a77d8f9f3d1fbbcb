#pragma once
// An input that fires something: a key, a named input button, or both. Buttons are asked
// through the dialogue manager's button query, so a game can route dialogue input elsewhere and
// the dialogue manager can switch it off.

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/reflection/Delegate.h"

namespace dialogue {

// A button name to whether it went down this frame.
using InputButtonDownDelegate = engine::Delegate<bool(const std::string&)>;

class InputTrigger {
public:
    engine::KeyCode key = engine::KeyCode::None;
    std::string buttonName;

    InputTrigger() = default;
    explicit InputTrigger(engine::KeyCode key) : key(key) {}
    explicit InputTrigger(std::string buttonName) : buttonName(std::move(buttonName)) {}
    InputTrigger(engine::KeyCode key, std::string buttonName) : key(key), buttonName(std::move(buttonName)) {}

    // Fired this frame: never while dialogue input is off; else the key, else the button.
    bool IsDown() const;
};

}  // namespace dialogue
