#pragma once
// The first-person player's hub: the player events plus the HUD, look input, button and camera
// events. Its fields come first in the event table. The player's components find it under
// their root; scene components take the first one in the scene.

#include <memory>
#include <string>

#include "combat/damage/fp_DamageInfo.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "framework/events/fp_PlayerEventHandler.h"

namespace fp {

class fp_FirstPersonEventHandler : public fp_PlayerEventHandler {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_FirstPersonEventHandler, fp_PlayerEventHandler>& c);

    fp_FirstPersonEventHandler() = default;
    fp_FirstPersonEventHandler(const fp_FirstPersonEventHandler&) = default;

    // Null clears the HUD's damage display.
    fp_EventSlot<fp_Message<std::shared_ptr<fp_DamageInfo>>> HudDamage;
    fp_EventSlot<fp_Message<std::string>> HudText;
    fp_EventSlot<fp_Value<engine::Texture*>> Crosshair;
    fp_EventSlot<fp_Value<engine::Texture2D*>> CurrentAmmoIcon;
    fp_EventSlot<fp_Value<engine::Vector2>> InputSmoothLook;
    fp_EventSlot<fp_Value<engine::Vector2>> InputRawLook;
    fp_EventSlot<fp_Message<std::string, bool>> InputGetButton;
    fp_EventSlot<fp_Message<std::string, bool>> InputGetButtonUp;
    fp_EventSlot<fp_Message<std::string, bool>> InputGetButtonDown;
    fp_EventSlot<fp_Value<bool>> InputAllowed;
    fp_EventSlot<fp_Value<bool>> Pause;
    fp_EventSlot<fp_Value<engine::Vector3>> CameraLookDirection;
    fp_EventSlot<fp_Message<>> CameraToggleView;
    fp_EventSlot<fp_Message<float>> CameraVerticalJolt;
    fp_EventSlot<fp_Message<float>> CameraExplosionShake;
    fp_EventSlot<fp_Value<engine::Vector3>> CameraShakeForce;
    // Argument: x horizontal strength, y vertical strength, z duration in seconds.
    fp_EventSlot<fp_Activity<engine::Vector3>> CameraShake;
    fp_EventSlot<fp_Value<std::string>> CurrentWeaponClipType;
    // A weapon name, then optionally an int amount (all when absent).
    fp_EventSlot<fp_Attempt<ObjectArgument>> AddAmmo;
};

}  // namespace fp
