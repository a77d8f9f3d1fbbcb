/*
 * Flips a stored on/off state, mirrors it onto the indicator object when one is set, and then
 * calls the change listeners, which therefore see the new state already.
 */
#include "player/touch/fp_TouchToggle.h"

#include "engine/physics/BoxCollider.h"

namespace fp {

void fp_TouchToggle::Describe(engine::reflection::ClassBuilder<fp_TouchToggle, fp_TouchControl>& c) {
    c.requireComponent<engine::BoxCollider>();
    c.field("Indicator", &fp_TouchToggle::Indicator);
    c.field("On", &fp_TouchToggle::On);
    c.method("Toggle", &fp_TouchToggle::Toggle);
}

void fp_TouchToggle::Toggle() {
    On = !On;
    if (engine::GameObject* indicator = Indicator.get()) indicator->SetActive(On);
    if (!OnValueChange.empty()) OnValueChange(this);
}

}  // namespace fp
