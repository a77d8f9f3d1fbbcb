/*
 * Reads its ammunition figures from the player's values and leaves the refill to the player's
 * RefillCurrentWeapon, so it keeps no count of its own. Awake finds the player under the root, and
 * OnEnable and OnDisable register and unregister this component there.
 */
#include "combat/weapons/fp_WeaponReloader.h"

#include "combat/weapons/fp_Weapon.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_PlayerEventHandler.h"

namespace fp {

void fp_WeaponReloader::Describe(engine::reflection::ClassBuilder<fp_WeaponReloader, engine::MonoBehaviour>& c) {
    using C = fp_WeaponReloader;
    c.field("ReloadSound", &C::ReloadSound);
    c.field("ReloadDuration", &C::ReloadDuration);
    c.method("AllowStart_Reload", &C::AllowStart_Reload);
    c.method("Started_Reload", &C::Started_Reload);
    c.method("Stopped_Reload", &C::Stopped_Reload);
    c.method("get_Value_CurrentWeaponReloadDuration", &C::get_Value_CurrentWeaponReloadDuration);
}

void fp_WeaponReloader::Awake() {
    Audio = GetComponent<engine::AudioSource>();
    Player = transform()->root()->GetComponentInChildren<fp_PlayerEventHandler>();
}

void fp_WeaponReloader::Start() { Weapon = GetComponent<fp_Weapon>(); }

void fp_WeaponReloader::OnEnable() {
    if (fp_PlayerEventHandler* p = Player.get()) p->Register(this);
}

void fp_WeaponReloader::OnDisable() {
    if (fp_PlayerEventHandler* p = Player.get()) p->Unregister(this);
}

void fp_WeaponReloader::PlaySound() {
    engine::AudioSource* audio = Audio.get();
    if (!audio || !ReloadSound) return;  // a reloader without a sound reloads silently
    // The pitch follows the time scale, so at half speed the sound plays at half pitch.
    audio->setPitch(engine::Time::timeScale());
    audio->PlayOneShot(ReloadSound.get());
}

bool fp_WeaponReloader::AllowStart_Reload() {
    fp_PlayerEventHandler* p = Player.get();
    if (!p->CurrentWeaponWielded->Get()) return false;
    const int max = p->CurrentWeaponMaxAmmoCount->Get();
    // A maximum of 0 skips the test for a full weapon and leaves the decision to the reserve. With
    // a maximum of 30, a count of 30 refuses and 29 goes on to the reserve.
    if (max != 0 && p->CurrentWeaponAmmoCount->Get() == max) return false;
    return p->CurrentWeaponClipCount->Get() > 0;
}

void fp_WeaponReloader::Started_Reload() {
    fp_PlayerEventHandler* p = Player.get();
    p->Reload->setAutoDuration(p->CurrentWeaponReloadDuration->Get());
    PlaySound();
}

// Runs however the reload ended; the result of the try is ignored.
void fp_WeaponReloader::Stopped_Reload() { Player->RefillCurrentWeapon->Try(); }

}  // namespace fp
