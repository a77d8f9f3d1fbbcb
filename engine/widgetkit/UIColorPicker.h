#pragma once
// UIColorPicker: holds a chosen colour; setting a different one runs onChange with `current`
// pointing at the picker (the only time `current` is set).

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/widgetkit/EventDelegate.h"

namespace engine {

class UIColorPicker : public MonoBehaviour {
public:
    static void Describe(reflection::ClassBuilder<UIColorPicker, MonoBehaviour>& c);
    UIColorPicker() = default;
    UIColorPicker(const UIColorPicker&) = default;

    static UIColorPicker* current();

    std::vector<EventDelegate> onChange;

    Color value() const noexcept { return value_; }
    void setValue(const Color& value);

private:
    Color value_ = Color::white;
};

}  // namespace engine
