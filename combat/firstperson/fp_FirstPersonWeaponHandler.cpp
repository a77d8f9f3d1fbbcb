/*
 * Registers and answers the AutoReload attempt, passing it on to the player's Reload activity.
 */
#include "combat/firstperson/fp_FirstPersonWeaponHandler.h"

#include "framework/events/fp_PlayerEventHandler.h"

namespace fp {

void fp_FirstPersonWeaponHandler::Describe(
    engine::reflection::ClassBuilder<fp_FirstPersonWeaponHandler, fp_WeaponHandler>& c) {
    c.method("Attempt_AutoReload", &fp_FirstPersonWeaponHandler::Attempt_AutoReload);
}

bool fp_FirstPersonWeaponHandler::Attempt_AutoReload() {
    fp_PlayerEventHandler* player = Player();
    // TryStart comes last because it can start the reload; with the option off or no player it is
    // not called.
    return ReloadAutomatically && player && player->Reload->TryStart();
}

}  // namespace fp
