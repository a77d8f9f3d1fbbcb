#pragma once
// UIColorPicker: holds a chosen colour. `current` is the picker running its onChange while a
// change notifies, and otherwise the active picker (the last one enabled or changed), so that
// per-frame code can follow the colour being chosen.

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

    // Null when no picker is enabled on an active object.
    static UIColorPicker* current();

    std::vector<EventDelegate> onChange;

    Color value() const noexcept { return value_; }
    void setValue(const Color& value);

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    Color value_ = Color::white;
};

}  // namespace engine
