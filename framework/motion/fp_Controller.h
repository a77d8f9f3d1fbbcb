#pragma once
// The player's movement body: ground contact, gravity, fall start and landing impact, moving
// platforms, the velocity measured from position changes and the pushing of rigidbodies. It
// moves nothing itself: the collider subclasses size the collider and the first-person
// controller adds the motor and the actual movement. Everything reaches the rest of the player
// through the player's hub.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/ClassBuilder.h"
#include "framework/components/fp_Component.h"
#include "framework/time/fp_Timer.h"

namespace fp {

class fp_PlayerEventHandler;

class fp_Controller : public fp_Component {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_Controller, fp_Component>& c);

    // No fall recorded.
    static constexpr float kNoFall = -99999.0f;
    // Every layer but 2, 4, 22, 23, 24, 27, 29 and 30: what ground, ceiling, wall and camera casts
    // see. The touch UI's layer (24) is left out: its colliders must never block the player.
    static constexpr int kPhysicsMask = static_cast<int>(0x963FFFEBu);

    fp_Controller();
    fp_Controller(const fp_Controller& other);

    // The hub as a player hub; none without a hub. A hub of another class throws InvalidCastException.
    fp_PlayerEventHandler* Player();
    static constexpr float SkinWidth() noexcept { return 0.08f; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    virtual void StorePlatformPosition();
    virtual void UpdatePlatformRotation();
    virtual void UpdateVelocity();
    virtual void Stop();
    virtual void InitCollider() {}
    virtual void RefreshCollider() {}
    virtual void EnableCollider(bool) {}
    virtual void UpdateGround();
    virtual void UpdateGravity();
    virtual void FixedMove();
    virtual void UpdateFallImpact();
    virtual void SetPosition(engine::Vector3 position);

    void SetFallStart(float height);
    float FallDistance();

    void PushRigidbody(engine::Rigidbody* body, engine::Vector3 direction);
    void PushRigidbody(engine::Rigidbody* body, engine::Vector3 direction, engine::Vector3 point);
    void PushRigidbody(engine::Rigidbody* body, int mode, engine::Vector3 direction);
    void PushRigidbody(engine::Rigidbody* body, int mode, engine::Vector3 direction, engine::Vector3 point);

    // Hub handlers.
    void Receive_Stop();
    void Started_Crouch();
    void Stopped_Crouch();
    engine::Transform* get_Value_Platform();
    void set_Value_Platform(engine::Transform* value);
    engine::Vector3 get_Value_Position();
    void set_Value_Position(engine::Vector3 value);
    float get_Value_FallSpeed();
    void set_Value_FallSpeed(float value);
    engine::Vector3 get_Value_Velocity();
    void set_Value_Velocity(engine::Vector3 value);

    // Ground and fall data (run time).
    bool Grounded = false;
    engine::RaycastHit GroundHit;
    engine::Ref<engine::Transform> LastGroundHitTransform;
    engine::Ref<engine::Transform> GroundHitTransform;
    float FallStartHeight = kNoFall;
    float LastFallImpact = 0.0f;
    bool GroundChanged = false;
    bool JustLanded = false;

    // Inspector values.
    float GravityModifier = 0.2f;
    float FallSpeed = 0.0f;
    bool FreeFly = false;
    float PushForce = 5.0f;
    int PushForceMode = 0;
    float PushInterval = 0.1f;
    float CrouchHeightFactor = 0.5f;

    engine::Vector3 MeasuredVelocity;
    engine::Vector3 PrevPosition;
    engine::Vector3 PrevVelocity;
    float NextPushTime = 0.0f;

    engine::Ref<engine::Transform> Platform;
    engine::Vector3 PositionOnPlatform;
    float LastPlatformAngle = 0.0f;
    engine::Vector3 LastPlatformPosition;
    float PlatformYawOffset = 0.0f;

    float NormalHeight = 0.0f;
    engine::Vector3 NormalCenter;
    float CrouchHeight = 0.0f;
    engine::Vector3 CrouchCenter;

protected:
    // R of the casts: the player's Radius value.
    float PlayerRadius();
    bool JumpActive();
    // The collider takes its standing size: not crouching, or flying in the air.
    bool UseStandingSize();

private:
    void ClearPrevVelocityY();

    engine::Ref<fp_PlayerEventHandler> player_;
    fp_Timer::Callback clearPrevVelocityY_;
};

}  // namespace fp
