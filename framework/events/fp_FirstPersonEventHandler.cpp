/*
 * Publishes the first-person hub's event fields in its class description, where the hub finds them
 * when it wakes. Each text becomes the tail of the method names components bind with, so Pause is
 * answered by get_Value_Pause; a changed text leaves such methods unbound without a log entry.
 */
#include "framework/events/fp_FirstPersonEventHandler.h"

namespace fp {

void fp_FirstPersonEventHandler::Describe(
    engine::reflection::ClassBuilder<fp_FirstPersonEventHandler, fp_PlayerEventHandler>& c) {
    using H = fp_FirstPersonEventHandler;
    EventField(c, "HudDamage", &H::HudDamage);
    EventField(c, "HudText", &H::HudText);
    EventField(c, "Crosshair", &H::Crosshair);
    EventField(c, "CurrentAmmoIcon", &H::CurrentAmmoIcon);
    EventField(c, "InputSmoothLook", &H::InputSmoothLook);
    EventField(c, "InputRawLook", &H::InputRawLook);
    // Binding looks up the whole method name, so the three button events stay apart although one
    // name begins the others.
    EventField(c, "InputGetButton", &H::InputGetButton);
    EventField(c, "InputGetButtonUp", &H::InputGetButtonUp);
    EventField(c, "InputGetButtonDown", &H::InputGetButtonDown);
    EventField(c, "InputAllowed", &H::InputAllowed);
    EventField(c, "Pause", &H::Pause);
    EventField(c, "CameraLookDirection", &H::CameraLookDirection);
    EventField(c, "CameraToggleView", &H::CameraToggleView);
    EventField(c, "CameraVerticalJolt", &H::CameraVerticalJolt);
    EventField(c, "CameraExplosionShake", &H::CameraExplosionShake);
    EventField(c, "CameraShakeForce", &H::CameraShakeForce);
    EventField(c, "CameraShake", &H::CameraShake);
    EventField(c, "CurrentWeaponClipType", &H::CurrentWeaponClipType);
    EventField(c, "AddAmmo", &H::AddAmmo);
}

}  // namespace fp
