#pragma once
// The touch UI's on/off switch.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "player/touch/fp_TouchControl.h"

namespace fp {

// An on/off switch that shows its indicator while on and reports each change.
class fp_TouchToggle : public fp_TouchControl {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_TouchToggle, fp_TouchControl>& c);

    // Reached by name, as a control's configured target.
    void Toggle();

    engine::Ref<engine::GameObject> Indicator;
    bool On = true;
};

}  // namespace fp
