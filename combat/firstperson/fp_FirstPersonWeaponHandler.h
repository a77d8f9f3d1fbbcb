#pragma once
// The first-person player's weapon handler: the weapon handler that also answers the AutoReload
// attempt, starting Reload when ReloadAutomatically is set.

#include "combat/weapons/fp_WeaponHandler.h"

namespace fp {

class fp_FirstPersonWeaponHandler : public fp_WeaponHandler {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_FirstPersonWeaponHandler, fp_WeaponHandler>& c);

    bool Attempt_AutoReload();
};

}  // namespace fp
