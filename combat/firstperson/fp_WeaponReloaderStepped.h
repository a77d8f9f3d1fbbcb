#pragma once
// Reloads in steps, as a tube-fed gun loads one shell after another: the missing rounds make a
// number of steps, the player's Reload runs that many reload durations, and the reload
// animation and sound play once per step while an effect on ReloadEffectObject is on. An
// interrupted reload still plays all its steps.
//
// Hub answers: the start of Reload, in place of the plain reloader's.

#include "combat/weapons/fp_WeaponReloader.h"
#include "engine/animation/AnimationClip.h"
#include "engine/coroutines/IEnumerator.h"

namespace fp {

class fp_WeaponReloaderStepped : public fp_WeaponReloader {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_WeaponReloaderStepped, fp_WeaponReloader>& c);

    virtual void Started_Reload();
    // Steps for the weapon's missing rounds, at least one.
    int StepCount();
    engine::IEnumerator ReloadSteps(int steps);
    // The effect switched on while the steps run: the first behaviour on ReloadEffectObject.
    engine::Behaviour* ReloadEffect() const;

    engine::Ref<engine::AnimationClip> ReloadAnimation;
    engine::Ref<engine::GameObject> ReloadEffectObject;
    int RoundsPerStep = 2147483647;
};

}  // namespace fp
