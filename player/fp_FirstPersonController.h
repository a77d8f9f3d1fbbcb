#pragma once
// Moves the first-person player. On top of the character controller's ground, gravity, fall,
// platform and push handling it adds the motor (a throttle that input accelerates and damping
// slows), jumping with a hold force, flying in free flight, outside forces with a queue of
// portions for the coming physics steps, sliding down steep ground, the out-of-control activity,
// reactions to landing, ceilings and walls, a step-down push that keeps it on slopes, a trigger
// capsule around the body and a smoothed render position advanced every frame.
//
// Throttle, forces and the move are displacements per sixtieth of a second.

#include <array>
#include <string_view>

#include "combat/impacts/fp_SurfaceType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Terrain.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture.h"
#include "framework/events/fp_TargetEvent.h"
#include "framework/motion/fp_CharacterController.h"

namespace fp {

class fp_FirstPersonController : public fp_CharacterController {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_FirstPersonController, fp_CharacterController>& c);

    static constexpr int kSoftForceFrames = 120;

    fp_FirstPersonController() = default;
    fp_FirstPersonController(const fp_FirstPersonController& other);

    // Read-only views.
    // The character controller's own velocity (the hub's Velocity is the measured one).
    engine::Vector3 Velocity();
    engine::Vector3 GroundNormal() const noexcept { return GroundHit.normal; }
    float GroundAngle() const;
    engine::Transform* GroundTransform() { return GroundHitTransform.get(); }

    // The ground speed, in units per second, that the named state's motor values balance at.
    // It switches the states while it runs and recombines them afterwards.
    float CalculateMaxSpeed(std::string_view stateName = "Default");

    // Engine messages.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    virtual void UpdateMotor();
    virtual void UpdateThrottleWalk();
    virtual void UpdateThrottleFree();
    virtual void UpdateJump();
    virtual void UpdateJumpForceWalk();
    virtual void UpdateJumpForceFree();
    virtual void UpdateSliding();
    virtual void SmoothMove();
    virtual void UpdateSlopeFactor();
    virtual void AddForceInternal(engine::Vector3 force);
    virtual void AddForce(float x, float y, float z);
    // At a time scale below 1 the force is given at once divided by the scale; at 0 it is dropped.
    virtual void AddForce(engine::Vector3 force);
    // The force divided over 1 to 120 physics steps, the first share at once.
    virtual void AddSoftForce(engine::Vector3 force, float frames);
    virtual void StopSoftForce();
    virtual void OnLanding();
    virtual void OnHeadImpact();
    virtual void OnWallImpact();
    void UpdateOutOfControl();

    void UpdateGravity() override;
    void FixedMove() override;
    void UpdateFallImpact() override;
    void StorePlatformPosition() override;
    void UpdatePlatformRotation() override;
    void SetPosition(engine::Vector3 position) override;
    void Stop() override;
    void RefreshCollider() override;
    void EnableCollider(bool enabled) override;

    // Hub handlers.
    bool AllowStart_Jump();
    void Started_Jump();
    void Stopped_Jump();
    bool AllowStart_Run();
    bool AllowStop_Crouch();
    void Receive_ForceImpact(engine::Vector3 force);
    engine::Vector3 get_Value_MotorThrottle();
    void set_Value_MotorThrottle(engine::Vector3 value);
    engine::Texture* get_Value_GroundTexture();
    fp_SurfaceType* get_Value_SurfaceType();
    bool get_Value_IsFirstPerson();
    void set_Value_IsFirstPerson(bool value);
    // A climb starts off any platform; the end of death hands control back.
    void Started_Climb();
    void Stopped_Dead();
    void ClearPlatform();
    void EndOutOfControl();

    engine::Vector3 FixedPosition;
    engine::Vector3 SmoothPosition;
    bool IsFirstPerson = true;
    bool HeadContact = false;
    engine::RaycastHit CeilingHit;
    engine::RaycastHit WallHit;
    engine::Ref<engine::Terrain> GroundTerrain;
    engine::Ref<fp_SurfaceType> GroundSurface;
    engine::Ref<engine::CapsuleCollider> Trigger;
    bool CreateTrigger = true;
    engine::Ref<engine::GameObject> TriggerObject;

    // Motor.
    float Acceleration = 0.18f;
    float Damping = 0.17f;
    float BackwardSpeed = 0.65f;
    float AirSpeed = 0.35f;
    float SlopeSpeedUp = 1.0f;
    float SlopeSpeedDown = 1.0f;
    engine::Vector3 MoveDirection;
    float SlopeFactor = 1.0f;
    engine::Vector3 Throttle;
    float AirFactor = 1.0f;
    float StepDown = 0.0f;

    // Jump.
    float JumpForce = 0.18f;
    float JumpDamping = 0.08f;
    float JumpHoldForce = 0.003f;
    float JumpHoldDamping = 0.5f;
    int JumpHoldFrames = 0;
    float JumpHoldAccumulated = 0.0f;
    bool JumpReady = true;

    // Forces and sliding.
    float ForceDamping = 0.05f;
    float SlideLimit = 30.0f;
    float Slidiness = 0.15f;
    float WallBounce = 0.0f;
    float WallFriction = 0.0f;
    engine::Vector3 ExternalForce;
    std::array<engine::Vector3, kSoftForceFrames> SoftForceFrames{};
    bool Sliding = false;
    bool SlidingFast = false;
    float SlideFallStartY = 0.0f;
    float SteepGroundSince = 0.0f;
    float SlideSpeed = 0.0f;

    // Contacts.
    engine::Vector3 PredictedPosition;
    engine::Vector3 PrevDirection;
    engine::Vector3 NewDirection;
    float ForceLost = 0.0f;
    float ImpactFactor = 0.0f;
    engine::Vector3 CapsuleBottom;
    engine::Vector3 CapsuleTop;

private:
    void BuildTrigger();
    void FitTrigger();

    fp_TargetEvent<engine::Vector3>::Callback forceCallback_;
};

}  // namespace fp
