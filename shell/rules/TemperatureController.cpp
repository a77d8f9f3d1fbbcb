/*
 * Turns body temperature into a screen-effect intensity, a move towards one zone's value and a
 * damage message, in that order each frame. The zone list is filled and emptied by the zones' own
 * trigger callbacks; Update only drops dead references and reorders it in place, so the entry
 * order survives among zones of equal depth. AddDelta changes the temperature outside that frame
 * step. Both ways of changing it announce through one static delegate, while Start sets the first
 * value silently.
 */
#include "shell/rules/TemperatureController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Value.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"
#include "shell/rules/TemperatureZones.h"

namespace game {

using namespace engine;

namespace {
// The comma expression yields true whatever AddReset returns, so the registration can run as the
// initialiser of a namespace-scope constant.
const bool joinedReset = (detail::FrameHooks::AddReset(&TemperatureController::ResetStatics), true);
}  // namespace

void TemperatureController::Describe(reflection::ClassBuilder<TemperatureController, MonoBehaviour>& c) {
    using C = TemperatureController;
    c.field("Zones", &C::Zones);
    c.field("ScreenEffect", &C::ScreenEffect);
    c.field("DamageMessage", &C::DamageMessage);
    c.field("StartTemperature", &C::StartTemperature);
    c.field("CoolingRate", &C::CoolingRate);
    c.field("WarmingRate", &C::WarmingRate);
    c.field("DamageCurve", &C::DamageCurve);
    c.field("ScreenEffectCurve", &C::ScreenEffectCurve);
    c.field("MinTemperature", &C::MinTemperature);
    c.field("MaxTemperature", &C::MaxTemperature);
    c.field("Temperature", &C::Temperature);
    c.method("AddDelta", &C::AddDelta);
    c.method("ApproachTemperature", &C::ApproachTemperature);
}

void TemperatureController::AddChangedHandler(const ChangedHandler& handler) { changed_ += handler; }
void TemperatureController::RemoveChangedHandler(const ChangedHandler& handler) { changed_ -= handler; }
void TemperatureController::ResetStatics() { changed_ = ChangedHandler(); }

// The delegate belongs to the class, so handlers hear every controller and receive only the value,
// not which controller raised it.
void TemperatureController::RaiseChanged(float temperature) {
    if (changed_) changed_(temperature);
}

// A null transform also gives 0; a grandchild of a root gives 2.
int TemperatureController::HierarchyDepth(const Transform* transform) {
    int depth = 0;
    for (const Transform* t = transform ? transform->parent() : nullptr; t; t = t->parent()) ++depth;
    return depth;
}

// Duplicates are kept on purpose of the count: two entries need two exits before the zone stops
// acting.
void TemperatureController::AddZone(TemperatureZone* zone) { Zones.emplace_back(zone); }

void TemperatureController::RemoveZone(TemperatureZone* zone) {
    const auto it = std::find_if(Zones.begin(), Zones.end(), [zone](const Ref<TemperatureZone>& z) { return z.get() == zone; });
    if (it != Zones.end()) Zones.erase(it);
}

void TemperatureController::AddDelta(float delta) {
    const float old = Temperature;
    Temperature = old + delta;
    // A delta of zero, or one too small to alter the float, announces nothing.
    if (Temperature != old) RaiseChanged(Temperature);
}

void TemperatureController::ApproachTemperature(float target) {
    const float old = Temperature;
    // NaN and equal values take the cooling rate, as the comparison falls.
    const float rate = old < target ? WarmingRate : CoolingRate;
    // With old 36.6, target 0, rate 0.1 and a 0.02 s frame the factor is 0.002, giving 36.5268.
    // The clamp also pulls back what AddDelta pushed out of range: 49 comes down to 45 or less at
    // the next approach.
    Temperature = Mathf::Clamp(Mathf::Lerp(old, target, rate * Time::deltaTime()), MinTemperature, MaxTemperature);
    // Against the target, not the new value: a target outside the clamp announces every frame.
    if (old != target) RaiseChanged(Temperature);
}

void TemperatureController::Start() { Temperature = StartTemperature; }

bool TemperatureController::HasItsParts() {
    // Only the first missing part is named; the next one shows up once that is set.
    const char* missing = !ScreenEffect              ? "ScreenEffect"
                          : DamageCurve.length() == 0 ? "DamageCurve"
                          : ScreenEffectCurve.length() == 0 ? "ScreenEffectCurve"
                                                            : nullptr;
    if (!missing) {
        // Clearing the flag lets a part that goes missing again later be reported again.
        reportedMissing_ = false;
        return true;
    }
    if (!reportedMissing_)
        Debug::LogError("TemperatureController on '" + gameObject()->name() + "': " + missing +
                            " is not set; the temperature does not run.",
                        this);
    reportedMissing_ = true;
    return false;
}

void TemperatureController::Update() {
    if (!HasItsParts()) return;
    // The effect uses the temperature left by the previous frame, because the move comes further
    // down; the damage uses the moved one.
    const float intensity = ScreenEffectCurve.Evaluate(Temperature);
    ScreenEffect->setEnabled(intensity > 0.1f);
    ScreenEffect->Intensity = intensity;

    // Without a zone the temperature holds where it is and no damage is sent.
    if (Zones.empty()) return;
    // Dead references must go before the sort and the search, which dereference each entry.
    std::erase_if(Zones, [](const Ref<TemperatureZone>& z) { return !z; });
    if (Zones.empty()) return;
    // Deepest first; among equals the first entered stays first. An insertion sort: stable
    // without the buffer a library stable sort takes each frame, and the list is a few zones.
    for (std::size_t i = 1; i < Zones.size(); ++i) {
        // Depths 1, 2a, 2b become 2a, 1, 2b and then 2a, 2b, 1; the strict comparison stops 2b
        // from passing 2a.
        const int depth = HierarchyDepth(Zones[i]->transform());
        std::size_t j = i;
        while (j > 0 && HierarchyDepth(Zones[j - 1]->transform()) < depth) --j;
        // Moves entry i to place j and shifts those between back by one.
        if (j != i) std::rotate(Zones.begin() + static_cast<std::ptrdiff_t>(j), Zones.begin() + static_cast<std::ptrdiff_t>(i),
                                Zones.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
    // A zone switched off stays listed while the player is inside and acts again once switched on.
    const auto acting =
        std::find_if(Zones.begin(), Zones.end(), [](const Ref<TemperatureZone>& z) { return z->isActiveAndEnabled(); });
    if (acting == Zones.end()) return;
    ApproachTemperature((*acting)->getTemperature());

    // The curve gives damage per second: 5 at a 0.02 s frame sends 0.1.
    const float damage = DamageCurve.Evaluate(Temperature) * Time::deltaTime();
    if (damage > 0.0f) gameObject()->SendMessage(DamageMessage, reflection::Value(damage), SendMessageOptions::RequireReceiver);
}

}  // namespace game
