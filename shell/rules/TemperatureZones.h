#pragma once
// What joins the body temperature to the world and the screen: zones the player's temperature
// approaches while inside, a pickup adding degrees at once, and a thermometer bar whose colour
// follows a gradient.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/UIProgressBar.h"
#include "engine/widgetkit/UIWidget.h"
#include "inventory/interactables/fp_Pickup.h"

namespace game {

// A trigger volume with a temperature. Any object carrying a TemperatureController registers on
// entry (no tag test); zones nest by hierarchy, the deepest winning. A zone switched off acts
// on no one until it is switched on again.
class TemperatureZone : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TemperatureZone, engine::MonoBehaviour>& c);

    float Temperature = 36.6f;
    float getTemperature() const noexcept { return Temperature; }

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnDisable() override;
};

// A pickup of warmth: TemperatureChange degrees added to the recipient's temperature, once.
// Refused (and left in place) for a recipient without a TemperatureController.
class TemperaturePickup : public fp::fp_Pickup {
public:
    static void Describe(engine::reflection::ClassBuilder<TemperaturePickup, fp::fp_Pickup>& c);

    float TemperatureChange = 5.0f;

    bool TryGive(fp::fp_FirstPersonEventHandler* player) override;
};

// The temperature on the progress bar of its own object: DisplayMin shows empty, DisplayMax
// full, and TintWidget takes the gradient's colour at that fill. It shows nothing of its own
// until the first change after it was enabled.
class ThermometerDisplay : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ThermometerDisplay, engine::MonoBehaviour>& c);

    float DisplayMin = 0.0f;
    float DisplayMax = 0.0f;
    engine::Gradient ColourGradient;
    engine::Ref<engine::UIProgressBar> ProgressBar;
    engine::Ref<engine::UIWidget> TintWidget;

    // The bar's fill for a temperature; with DisplayMin equal to DisplayMax, full at or above
    // the value and empty below it (never NaN).
    float FillOf(float temperature) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnTemperatureChanged(float temperature);
};

}  // namespace game
