/*
 * Publishes the player's event slots to reflection and, on waking, ties activities to component
 * states. The base's Awake has to run first, since it builds the events read from the slots and
 * collects the targets that the callbacks will switch. Nine activities then get state callbacks,
 * eight for start and stop and one for start alone, and five receive time settings.
 */
#include "framework/events/fp_PlayerEventHandler.h"

namespace fp {

// The strings matter beyond reflection: OrderActivities pairs an event with its field by comparing
// EventName() with the field name, so an activity whose name differs from its string here is left
// out of RefreshActivityStates.
void fp_PlayerEventHandler::Describe(engine::reflection::ClassBuilder<fp_PlayerEventHandler, fp_StateEventHandler>& c) {
    using H = fp_PlayerEventHandler;
    EventField(c, "IsFirstPerson", &H::IsFirstPerson);
    EventField(c, "IsLocal", &H::IsLocal);
    EventField(c, "AllowRemoteFire", &H::AllowRemoteFire);
    EventField(c, "Health", &H::Health);
    EventField(c, "MaxHealth", &H::MaxHealth);
    EventField(c, "Position", &H::Position);
    EventField(c, "Rotation", &H::Rotation);
    EventField(c, "BodyYaw", &H::BodyYaw);
    EventField(c, "LookPoint", &H::LookPoint);
    EventField(c, "HeadLookDirection", &H::HeadLookDirection);
    EventField(c, "AimDirection", &H::AimDirection);
    EventField(c, "MotorThrottle", &H::MotorThrottle);
    EventField(c, "InputMoveVector", &H::InputMoveVector);
    EventField(c, "InputClimb", &H::InputClimb);
    EventField(c, "Dead", &H::Dead);
    EventField(c, "Run", &H::Run);
    EventField(c, "Jump", &H::Jump);
    EventField(c, "Crouch", &H::Crouch);
    EventField(c, "Zoom", &H::Zoom);
    EventField(c, "Attack", &H::Attack);
    EventField(c, "Reload", &H::Reload);
    EventField(c, "Climb", &H::Climb);
    EventField(c, "Interact", &H::Interact);
    EventField(c, "SetWeapon", &H::SetWeapon);
    EventField(c, "OutOfControl", &H::OutOfControl);
    EventField(c, "Fire", &H::Fire);
    EventField(c, "SetPrevWeapon", &H::SetPrevWeapon);
    EventField(c, "SetNextWeapon", &H::SetNextWeapon);
    EventField(c, "SetWeaponByName", &H::SetWeaponByName);
    EventField(c, "CurrentWeaponIndex", &H::CurrentWeaponIndex);
    EventField(c, "CurrentWeaponName", &H::CurrentWeaponName);
    EventField(c, "CurrentWeaponWielded", &H::CurrentWeaponWielded);
    EventField(c, "AutoReload", &H::AutoReload);
    EventField(c, "CurrentWeaponReloadDuration", &H::CurrentWeaponReloadDuration);
    EventField(c, "GetItemCount", &H::GetItemCount);
    EventField(c, "RefillCurrentWeapon", &H::RefillCurrentWeapon);
    EventField(c, "CurrentWeaponAmmoCount", &H::CurrentWeaponAmmoCount);
    EventField(c, "CurrentWeaponMaxAmmoCount", &H::CurrentWeaponMaxAmmoCount);
    EventField(c, "CurrentWeaponClipCount", &H::CurrentWeaponClipCount);
    EventField(c, "CurrentWeaponType", &H::CurrentWeaponType);
    EventField(c, "CurrentWeaponPose", &H::CurrentWeaponPose);
    EventField(c, "AddItem", &H::AddItem);
    EventField(c, "RemoveItem", &H::RemoveItem);
    EventField(c, "DepleteAmmo", &H::DepleteAmmo);
    EventField(c, "Move", &H::Move);
    EventField(c, "Velocity", &H::Velocity);
    EventField(c, "SlopeLimit", &H::SlopeLimit);
    EventField(c, "StepOffset", &H::StepOffset);
    EventField(c, "Radius", &H::Radius);
    EventField(c, "Height", &H::Height);
    EventField(c, "FallSpeed", &H::FallSpeed);
    EventField(c, "FallImpact", &H::FallImpact);
    EventField(c, "HeadImpact", &H::HeadImpact);
    EventField(c, "ForceImpact", &H::ForceImpact);
    EventField(c, "Stop", &H::Stop);
    EventField(c, "Platform", &H::Platform);
    EventField(c, "Interactable", &H::Interactable);
    EventField(c, "CanInteract", &H::CanInteract);
    EventField(c, "GroundTexture", &H::GroundTexture);
    EventField(c, "SurfaceType", &H::SurfaceType);
}

void fp_PlayerEventHandler::Awake() {
    fp_StateEventHandler::Awake();
    // Without an initialized event table nothing is bound and no time is set; the state targets
    // have been collected by then all the same.
    if (!Initialized()) return;

    // Interact and SetWeapon are absent, so starting them switches no state through these
    // bindings. A null pointer in the list is refused by BindState: two logged errors, one per
    // call below, and the loop goes on.
    fp_Activity<>* stateActivities[] = {Run.get(),    Jump.get(), Crouch.get(), Zoom.get(),
                                        Reload.get(), Dead.get(), Climb.get(),  OutOfControl.get()};
    for (fp_Activity<>* activity : stateActivities) {
        BindStateToActivityOnStart(activity);
        BindStateToActivityOnStop(activity);
    }
    // Only switched on here; RefreshActivityStates switches it off.
    BindStateToActivityOnStart(Attack.get());

    // Each slot is tested first, so a missing event loses only its own setting. SetWeapon gets
    // two: an automatic duration of 1.0 here and a minimum pause of 0.2 at the end.
    if (SetWeapon) SetWeapon->setAutoDuration(1.0f);
    if (Reload) Reload->setAutoDuration(1.0f);
    if (Zoom) Zoom->setMinDuration(0.2f);
    if (Crouch) Crouch->setMinDuration(0.5f);
    if (Jump) Jump->setMinPause(0.0f);
    if (SetWeapon) SetWeapon->setMinPause(0.2f);
}

}  // namespace fp
