/*
 * Stretches one reload over several equal steps. Started_Reload counts the steps, sets the length
 * of the player's Reload to match and starts the coroutine that plays them. Both use the same
 * count and ReloadDuration, so activity and coroutine last about equally long.
 */
#include "combat/firstperson/fp_WeaponReloaderStepped.h"

#include <cmath>

#include "combat/firstperson/fp_FirstPersonWeapon.h"
#include "engine/animation/Animation.h"
#include "engine/coroutines/Waits.h"
#include "engine/core/Behaviour.h"
#include "framework/events/fp_PlayerEventHandler.h"
#include "inventory/items/fp_WeaponAwareInventory.h"

namespace fp {

void fp_WeaponReloaderStepped::Describe(engine::reflection::ClassBuilder<fp_WeaponReloaderStepped, fp_WeaponReloader>& c) {
    using C = fp_WeaponReloaderStepped;
    c.field("ReloadAnimation", &C::ReloadAnimation);
    c.field("ReloadEffectObject", &C::ReloadEffectObject);
    c.field("RoundsPerStep", &C::RoundsPerStep);
    c.method("Started_Reload", &C::Started_Reload);
}

engine::Behaviour* fp_WeaponReloaderStepped::ReloadEffect() const {
    engine::GameObject* go = ReloadEffectObject.get();
    return go ? go->GetComponent<engine::Behaviour>() : nullptr;
}

int fp_WeaponReloaderStepped::StepCount() {
    auto* inventory = GetComponentInParent<fp_PlayerInventory>();
    fp_Weapon* weapon = GetComponent<fp_Weapon>();
    // Also keeps a zero or negative RoundsPerStep out of the division below.
    if (!inventory || !weapon || RoundsPerStep <= 0) return 1;
    const int loaded = inventory->GetUnitCount(weapon);
    const int capacity = inventory->GetUnitCapacity(weapon);
    // Rounds up so that a partial step counts: capacity 8 with 3 loaded and 2 per step gives 5 / 2
    // = 2.5, so 3 steps. The default RoundsPerStep turns any shortage into a single step.
    const int steps = static_cast<int>(std::ceil(static_cast<double>(capacity - loaded) / static_cast<double>(RoundsPerStep)));
    return steps <= 0 ? 1 : steps;
}

void fp_WeaponReloaderStepped::Started_Reload() {
    // Without a clip nothing happens at all: no sound, no effect and no change to the reload's
    // length.
    if (!ReloadAnimation) return;
    const int steps = StepCount();
    if (fp_PlayerEventHandler* p = Player.get()) p->Reload->setAutoDuration(ReloadDuration * static_cast<float>(steps));
    StartCoroutine(ReloadSteps(steps));
}

engine::IEnumerator fp_WeaponReloaderStepped::ReloadSteps(int steps) {
    if (engine::Behaviour* effect = ReloadEffect()) effect->setEnabled(true);
    for (int i = 0; i < steps; ++i) {
        // Weapon and clip are looked up again in each step, as either may change during the wait.
        // The sound plays even when there is no animation.
        if (auto* weapon = dynamic_cast<fp_FirstPersonWeapon*>(Weapon.get()))
            if (engine::Animation* animation = weapon->ModelAnimation(); animation && ReloadAnimation)
                animation->Play(ReloadAnimation->name());
        PlaySound();
        co_await engine::WaitForSeconds(ReloadDuration);
    }
    if (engine::Behaviour* effect = ReloadEffect()) effect->setEnabled(false);
}

}  // namespace fp
