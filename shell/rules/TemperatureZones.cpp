/*
 * Connects trigger volumes, pickups and a thermometer bar to the temperature controller. Zones add
 * and remove themselves in the list of whichever controller enters or leaves, and the controller
 * later reads their value when it picks the acting one. A pickup changes the temperature directly,
 * without passing through that list. The display never looks for a controller: it subscribes to
 * the class-wide change event while enabled and redraws from the value it is handed.
 */
#include "shell/rules/TemperatureZones.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "shell/rules/TemperatureController.h"

namespace game {

using namespace engine;

// ---- TemperatureZone ------------------------------------------------------------------------------

void TemperatureZone::Describe(reflection::ClassBuilder<TemperatureZone, MonoBehaviour>& c) {
    c.field("Temperature", &TemperatureZone::Temperature);
}

void TemperatureZone::OnTriggerEnter(Collider* other) {
    if (!other) return;
    // The controller has to sit on the same object as the collider; parents are not searched here.
    if (auto* controller = other->gameObject()->GetComponent<TemperatureController>()) controller->AddZone(this);
}

void TemperatureZone::OnDisable() {
    // A deactivated trigger forgets who stands in it without telling them, and tells them anew
    // when it comes back: its listings go now, so that it comes back listed once.
    if (gameObject()->activeInHierarchy()) return;
    // Removes every listing of this zone, duplicates included, where RemoveZone takes one.
    // Disabling just the component leaves the object active, so the return above keeps the
    // listings.
    for (TemperatureController* controller : Object::FindObjectsOfType<TemperatureController>())
        std::erase_if(controller->Zones, [this](const Ref<TemperatureZone>& z) { return z.get() == this; });
}

void TemperatureZone::OnTriggerExit(Collider* other) {
    if (!other) return;
    if (auto* controller = other->gameObject()->GetComponent<TemperatureController>()) controller->RemoveZone(this);
}

// ---- TemperaturePickup ----------------------------------------------------------------------------

void TemperaturePickup::Describe(reflection::ClassBuilder<TemperaturePickup, fp::fp_Pickup>& c) {
    c.field("TemperatureChange", &TemperaturePickup::TemperatureChange);
}

// The recipient is checked before anything changes, so a refusal has no effect on the temperature.
// Success is reported even when the change is zero.
bool TemperaturePickup::TryGive(fp::fp_FirstPersonEventHandler* player) {
    if (!player) return false;
    auto* controller = player->gameObject()->GetComponent<TemperatureController>();
    if (!controller) return false;
    controller->AddDelta(TemperatureChange);
    return true;
}

// ---- ThermometerDisplay ---------------------------------------------------------------------------

void ThermometerDisplay::Describe(reflection::ClassBuilder<ThermometerDisplay, MonoBehaviour>& c) {
    using C = ThermometerDisplay;
    c.field("DisplayMin", &C::DisplayMin);
    c.field("DisplayMax", &C::DisplayMax);
    c.field("ColourGradient", &C::ColourGradient);
    c.field("ProgressBar", &C::ProgressBar);
    c.field("TintWidget", &C::TintWidget);
    c.method("OnTemperatureChanged", &C::OnTemperatureChanged);
}

namespace {
// OnEnable and OnDisable both build their handler here, so the removal names the same object and
// method as the addition.
TemperatureController::ChangedHandler HandlerOf(ThermometerDisplay* display) {
    return TemperatureController::ChangedHandler::Method(display, &ThermometerDisplay::OnTemperatureChanged);
}
}  // namespace

// With limits 30 and 40, 36.6 fills 0.66 of the bar. Swapped limits reverse it: from 40 to 30 the
// same temperature gives 0.34.
float ThermometerDisplay::FillOf(float temperature) const {
    const float span = DisplayMax - DisplayMin;
    // Equal limits would divide by zero below.
    if (span == 0.0f) return temperature >= DisplayMax ? 1.0f : 0.0f;
    return Mathf::Clamp01((temperature - DisplayMin) / span);
}

void ThermometerDisplay::OnEnable() {
    // Looked up at each enabling, replacing whatever the field held before.
    ProgressBar = GetComponent<UIProgressBar>();
    TemperatureController::AddChangedHandler(HandlerOf(this));
}

// The static event outlives the display, so the handler must not stay behind in it.
void ThermometerDisplay::OnDisable() { TemperatureController::RemoveChangedHandler(HandlerOf(this)); }

void ThermometerDisplay::OnTemperatureChanged(float temperature) {
    // Both parts are needed before either is touched, so the bar never moves without its colour.
    // The error is logged at each change while one is missing.
    if (!ProgressBar || !TintWidget) {
        Debug::LogError("ThermometerDisplay on '" + gameObject()->name() + "': " +
                            (ProgressBar ? "TintWidget is not set" : "no UIProgressBar on its object") +
                            "; the temperature is not shown.",
                        this);
        return;
    }
    // One clamped fraction drives both fill and colour, so temperatures beyond the limits take the
    // gradient's end colours.
    const float t = FillOf(temperature);
    ProgressBar->setValue(t);
    TintWidget->setColor(ColourGradient.Evaluate(t));
}

}  // namespace game
