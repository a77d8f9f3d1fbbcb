/*
 * Chains a reload gesture from four timers, each step scheduling the next. Counted from the start
 * of the reload, they fire at 0.4, 0.55, 0.9 and 1.0 seconds. The weapon's two reload states act
 * as gates: a step that finds its state off ends the chain.
 */
#include "combat/firstperson/fp_FirstPersonWeaponReloader.h"

#include "combat/firstperson/fp_FirstPersonNames.h"
#include "combat/weapons/fp_Weapon.h"
#include "engine/core/GameObject.h"

namespace fp {

namespace fn = firstperson_names;

void fp_FirstPersonWeaponReloader::Describe(
    engine::reflection::ClassBuilder<fp_FirstPersonWeaponReloader, fp_WeaponReloaderStepped>& c) {
    using C = fp_FirstPersonWeaponReloader;
    c.method("Started_Reload", &C::Started_Reload);
    c.method("GestureStep1", &C::GestureStep1);
    c.method("GestureStep2", &C::GestureStep2);
    c.method("GestureStep3", &C::GestureStep3);
    c.method("GestureStep4", &C::GestureStep4);
}

void fp_FirstPersonWeaponReloader::Started_Reload() {
    // The handle covers the first timer alone. Later steps are scheduled without one, so a new
    // start is accepted again once 0.4 s have passed.
    if (ReloadGestureTimer.value.Active()) return;
    fp_WeaponReloaderStepped::Started_Reload();
    fp_Timer::In(0.4f, fp_Timer::Callback::Method(this, &fp_FirstPersonWeaponReloader::GestureStep1),
                 &ReloadGestureTimer.value);
}

void fp_FirstPersonWeaponReloader::GestureStep1() {
    fp_Weapon* weapon = Weapon.get();
    // Nothing in this class turns the first reload state on. The weapon must already be in it when
    // this timer fires, otherwise there is no gesture.
    if (!weapon || !gameObject()->activeInHierarchy() || !weapon->StateEnabled(fn::kReloadState1)) return;
    weapon->AddForce(engine::Vector3(0.0f, 0.05f, 0.0f), engine::Vector3::zero);
    fp_Timer::In(0.15f, fp_Timer::Callback::Method(this, &fp_FirstPersonWeaponReloader::GestureStep2));
}

void fp_FirstPersonWeaponReloader::GestureStep2() {
    fp_Weapon* weapon = Weapon.get();
    if (!weapon || !gameObject()->activeInHierarchy() || !weapon->StateEnabled(fn::kReloadState1)) return;
    weapon->SetState(fn::kReloadState1, false);
    weapon->SetState(fn::kReloadState2, true);
    weapon->RotationOffset.z = 0.0f;
    weapon->Refresh();
    fp_Timer::In(0.35f, fp_Timer::Callback::Method(this, &fp_FirstPersonWeaponReloader::GestureStep3));
}

void fp_FirstPersonWeaponReloader::GestureStep3() {
    fp_Weapon* weapon = Weapon.get();
    if (!weapon || !gameObject()->activeInHierarchy() || !weapon->StateEnabled(fn::kReloadState2)) return;
    weapon->AddForce(engine::Vector3(0.0f, 0.0f, -0.05f), engine::Vector3(5.0f, 0.0f, 0.0f));
    fp_Timer::In(0.1f, fp_Timer::Callback::Method(this, &fp_FirstPersonWeaponReloader::GestureStep4));
}

void fp_FirstPersonWeaponReloader::GestureStep4() {
    // Asks for a weapon but not for an active object, so the second state is also cleared on an
    // inactive weapon.
    if (fp_Weapon* weapon = Weapon.get()) weapon->SetState(fn::kReloadState2, false);
}

}  // namespace fp
