/*
 * Holds a typed slot for each player event, where the template arguments fix what the event
 * carries and, for a message, what it answers. The slots pair one to one with the EventField lines
 * in Describe, in the same order, so a new event needs both a member here and a line there. Awake
 * must have built the events before a slot is used.
 */
#pragma once
// The player's hub: declares the player event table, the vocabulary every component of the
// player answers by name, binds the state-carrying activities to the states of the same name
// and sets the activities' time settings when it wakes.

#include <string>

#include "combat/impacts/fp_SurfaceType.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Value.h"
#include "engine/render/Texture.h"
#include "framework/events/fp_Activity.h"
#include "framework/events/fp_Attempt.h"
#include "framework/events/fp_Message.h"
#include "framework/events/fp_StateEventHandler.h"
#include "framework/events/fp_Value.h"
#include "inventory/interactables/fp_Interactable.h"

namespace fp {

// Adds the events and their settings only; switching and refreshing states is inherited and works
// on StateTargets and the activities' names.
class fp_PlayerEventHandler : public fp_StateEventHandler {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_PlayerEventHandler, fp_StateEventHandler>& c);

    fp_PlayerEventHandler() = default;
    // Goes through the base's copy constructor, which leaves StateTargets and the cached activity
    // order empty, so a copy has no targets until its own Awake runs.
    fp_PlayerEventHandler(const fp_PlayerEventHandler&) = default;

    // Builds the events, collects the state targets, binds the states and sets the activities'
    // time settings.
    void Awake() override;

    // The attempts taking an object take an array of values (std::vector<Value>): a name,
    // then optionally an int amount.
    using ObjectArgument = engine::reflection::Value;

    fp_EventSlot<fp_Value<bool>> IsFirstPerson;
    fp_EventSlot<fp_Value<bool>> IsLocal;
    fp_EventSlot<fp_Value<bool>> AllowRemoteFire;
    fp_EventSlot<fp_Value<float>> Health;
    fp_EventSlot<fp_Value<float>> MaxHealth;
    fp_EventSlot<fp_Value<engine::Vector3>> Position;
    fp_EventSlot<fp_Value<engine::Vector2>> Rotation;
    fp_EventSlot<fp_Value<float>> BodyYaw;
    fp_EventSlot<fp_Value<engine::Vector3>> LookPoint;
    fp_EventSlot<fp_Value<engine::Vector3>> HeadLookDirection;
    fp_EventSlot<fp_Value<engine::Vector3>> AimDirection;
    fp_EventSlot<fp_Value<engine::Vector3>> MotorThrottle;
    fp_EventSlot<fp_Value<engine::Vector2>> InputMoveVector;
    fp_EventSlot<fp_Value<float>> InputClimb;

    // RefreshActivityStates finds activities like these by a cast, so it passes on their Active
    // flags even where Awake bound no callback, as for Interact.
    fp_EventSlot<fp_Activity<>> Dead;
    fp_EventSlot<fp_Activity<>> Run;
    fp_EventSlot<fp_Activity<>> Jump;
    fp_EventSlot<fp_Activity<>> Crouch;
    fp_EventSlot<fp_Activity<>> Zoom;
    // Awake binds the start alone; the state goes off at the next RefreshActivityStates that finds
    // Active() false.
    fp_EventSlot<fp_Activity<>> Attack;
    fp_EventSlot<fp_Activity<>> Reload;
    fp_EventSlot<fp_Activity<>> Climb;
    fp_EventSlot<fp_Activity<>> Interact;
    // Carries an int, unlike the other activities, and gets time settings in Awake but no state
    // binding.
    fp_EventSlot<fp_Activity<int>> SetWeapon;
    fp_EventSlot<fp_Activity<>> OutOfControl;

    fp_EventSlot<fp_Attempt<>> Fire;
    fp_EventSlot<fp_Attempt<>> SetPrevWeapon;
    fp_EventSlot<fp_Attempt<>> SetNextWeapon;
    fp_EventSlot<fp_Attempt<std::string>> SetWeaponByName;
    fp_EventSlot<fp_Value<int>> CurrentWeaponIndex;
    fp_EventSlot<fp_Value<std::string>> CurrentWeaponName;
    fp_EventSlot<fp_Value<bool>> CurrentWeaponWielded;
    fp_EventSlot<fp_Attempt<>> AutoReload;
    fp_EventSlot<fp_Value<float>> CurrentWeaponReloadDuration;
    // With several handlers bound the last one's int is the answer; with none bound it is 0.
    fp_EventSlot<fp_Message<std::string, int>> GetItemCount;
    fp_EventSlot<fp_Attempt<>> RefillCurrentWeapon;
    fp_EventSlot<fp_Value<int>> CurrentWeaponAmmoCount;
    fp_EventSlot<fp_Value<int>> CurrentWeaponMaxAmmoCount;
    fp_EventSlot<fp_Value<int>> CurrentWeaponClipCount;
    fp_EventSlot<fp_Value<int>> CurrentWeaponType;
    fp_EventSlot<fp_Value<int>> CurrentWeaponPose;
    fp_EventSlot<fp_Attempt<ObjectArgument>> AddItem;
    fp_EventSlot<fp_Attempt<ObjectArgument>> RemoveItem;
    fp_EventSlot<fp_Attempt<>> DepleteAmmo;

    fp_EventSlot<fp_Message<engine::Vector3>> Move;
    fp_EventSlot<fp_Value<engine::Vector3>> Velocity;
    fp_EventSlot<fp_Value<float>> SlopeLimit;
    fp_EventSlot<fp_Value<float>> StepOffset;
    fp_EventSlot<fp_Value<float>> Radius;
    fp_EventSlot<fp_Value<float>> Height;
    fp_EventSlot<fp_Value<float>> FallSpeed;
    fp_EventSlot<fp_Message<float>> FallImpact;
    fp_EventSlot<fp_Message<float>> HeadImpact;
    fp_EventSlot<fp_Message<engine::Vector3>> ForceImpact;
    // The one message here without argument, so its Send starts with the NoOp handler, while the
    // typed messages start empty.
    fp_EventSlot<fp_Message<>> Stop;
    // The class itself does nothing to keep the object alive or to delete it, here or for the
    // other pointer values below.
    fp_EventSlot<fp_Value<engine::Transform*>> Platform;
    fp_EventSlot<fp_Value<fp_Interactable*>> Interactable;
    fp_EventSlot<fp_Value<bool>> CanInteract;
    fp_EventSlot<fp_Value<engine::Texture*>> GroundTexture;
    fp_EventSlot<fp_Value<fp_SurfaceType*>> SurfaceType;
};

}  // namespace fp
