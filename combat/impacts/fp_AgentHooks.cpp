/*
 * Holds one alert handler and one damage handler for the whole program and forwards calls to them.
 * Handlers may be set, replaced or emptied at any time.
 */
#include "combat/impacts/fp_AgentHooks.h"

#include <utility>

#include "engine/runtime/FrameHooks.h"

namespace fp {

namespace {

struct Hooks {
    fp_AgentHooks::AlertHandler alert;
    fp_AgentHooks::DamageHandler damage;
};

// The initializer runs once, on first access, so Reset is registered a single time. AddReset must
// not call Reset immediately, as that would re-enter this initializer.
Hooks& Installed() {
    static Hooks hooks = [] {
        engine::detail::FrameHooks::AddReset(&fp_AgentHooks::Reset);
        return Hooks{};
    }();
    return hooks;
}

}  // namespace

void fp_AgentHooks::SetAlertHandler(AlertHandler handler) { Installed().alert = std::move(handler); }
void fp_AgentHooks::SetDamageHandler(DamageHandler handler) { Installed().damage = std::move(handler); }

void fp_AgentHooks::AlertAgentsInRadius(engine::Vector3 point, float radius) {
    // A copy: a handler may replace itself.
    if (AlertHandler alert = Installed().alert) alert(point, radius);
}

// False also means that no handler is set.
bool fp_AgentHooks::DamageReceiver(engine::GameObject* hitObject, engine::Transform* source, float amount) {
    if (DamageHandler damage = Installed().damage) return damage(hitObject, source, amount);
    return false;
}

// Empties the handlers but keeps the static object, so the registration is not repeated.
void fp_AgentHooks::Reset() {
    Hooks& hooks = Installed();
    hooks.alert = nullptr;
    hooks.damage = nullptr;
}

}  // namespace fp
