/*
 * Publishes three tuning values and sets the light's intensity from them each frame.
 */
#include "inventory/interactables/fp_LightPulse.h"

#include <cmath>

#include "engine/runtime/Time.h"

namespace fp {

void fp_LightPulse::Describe(engine::reflection::ClassBuilder<fp_LightPulse, engine::MonoBehaviour>& c) {
    c.field("MinIntensity", &fp_LightPulse::MinIntensity);
    c.field("MaxIntensity", &fp_LightPulse::MaxIntensity);
    c.field("Rate", &fp_LightPulse::Rate);
}

void fp_LightPulse::Update() {
    // With 2, 5 and a cosine of -0.5 this gives 2 + 1.5 = 3.5.
    if (engine::Light* light = light_.get())
        light->setIntensity(MinIntensity + std::fabs(std::cos(engine::Time::time() * Rate) * (MaxIntensity - MinIntensity)));
}

}  // namespace fp
