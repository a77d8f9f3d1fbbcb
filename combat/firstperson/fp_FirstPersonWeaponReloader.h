#pragma once
// The first-person reloader: a stepped reload plus a short gesture of weapon states and spring
// kicks after it starts. A start within the pending gesture (0.4 s of the last start) does
// nothing at all.

#include "combat/firstperson/fp_WeaponReloaderStepped.h"
#include "framework/time/fp_Timer.h"
#include "player/fp_Uncopied.h"

namespace fp {

class fp_FirstPersonWeaponReloader : public fp_WeaponReloaderStepped {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_FirstPersonWeaponReloader, fp_WeaponReloaderStepped>& c);

    void Started_Reload() override;
    void GestureStep1();
    void GestureStep2();
    void GestureStep3();
    void GestureStep4();

    fp_Uncopied<fp_Timer::Handle> ReloadGestureTimer;
};

}  // namespace fp
