#pragma once
// The first-person player's view, on a child of the player. Each frame it stands at the
// controller's smoothed position plus two position springs, turns from the accumulated pitch
// and yaw (yaw-turning the player's body too), rolls from a rotation spring, keeps out of walls,
// moves behind the player in third person and finds the point the player looks at. Each physics
// step it feeds the springs from head bob, strafe sway, earthquake, shake and impacts and eases
// the field of view. A child camera draws only the weapon layer, above the world.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Delegate.h"
#include "engine/render/Camera.h"
#include "framework/components/fp_Component.h"
#include "framework/events/fp_TargetEvent.h"
#include "framework/motion/fp_Spring.h"
#include "player/fp_FirstPersonController.h"
#include "player/fp_Uncopied.h"

namespace fp {

class fp_FirstPersonEventHandler;

class fp_FirstPersonCamera : public fp_Component {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_FirstPersonCamera, fp_Component>& c);

    using BobStepCallback = engine::Delegate<void()>;

    fp_FirstPersonCamera() = default;
    fp_FirstPersonCamera(const fp_FirstPersonCamera&) = default;

    // The first-person hub; a hub of another class throws InvalidCastException.
    fp_FirstPersonEventHandler* Player();
    // What the dead third-person camera looks at; no component marks the body, so none.
    engine::Component* LookTarget() { return nullptr; }

    float FieldOfViewOffset() const noexcept { return fieldOfViewOffset_; }
    void setFieldOfViewOffset(float value) noexcept { fieldOfViewOffset_ = value; }
    float Pitch() const noexcept { return pitch_; }
    // Above 90 is taken as a negative angle.
    void setPitch(float value) noexcept { pitch_ = value > 90.0f ? value - 360.0f : value; }
    float Yaw() const noexcept { return yaw_; }
    void setYaw(float value) noexcept { yaw_ = value; }
    engine::Vector2 Angle() const noexcept { return engine::Vector2(pitch_, yaw_); }
    void setAngle(engine::Vector2 value) noexcept {
        setPitch(value.x);
        yaw_ = value.y;
    }
    engine::Vector3 Forward();
    engine::Vector3 CollisionVector() const noexcept { return collisionVector_; }

    // Engine messages.
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void Refresh() override;

    virtual void DoCameraCollision();
    virtual void AddForce(engine::Vector3 force);
    virtual void AddForce(float x, float y, float z);
    virtual void AddForce2(engine::Vector3 force);
    void AddForce2(float x, float y, float z);
    virtual void AddRollForce(float force);
    // A push on the rotation spring, in degrees per step (pitch, yaw, roll).
    virtual void AddRotationForce(engine::Vector3 force);
    virtual void UpdateInput();
    virtual void UpdateZoom();
    virtual void Zoom();
    virtual void SnapZoom();
    void RefreshZoom();
    virtual void UpdateShakes();
    virtual void UpdateBob();
    virtual void DetectBobStep(float speed, float upBob);
    virtual void UpdateSwaying();
    virtual void UpdateEarthquake();
    virtual void UpdateSprings();
    virtual void DoBomb(engine::Vector3 positionForce, float minRollForce, float maxRollForce);
    virtual void SnapSprings();
    virtual void StopSprings();
    virtual void Snap();
    virtual void SetRotation(engine::Vector2 eulerAngles, bool stop);
    virtual void SetRotation(engine::Vector2 eulerAngles);
    virtual void SetRotation(engine::Vector2 eulerAngles, bool stop, bool reset);
    engine::Vector3 GetLookPoint();
    void Update3rdPerson();

    // Hub handlers.
    bool get_Value_IsLocal() { return true; }
    engine::Vector2 get_Value_Rotation() { return Angle(); }
    void set_Value_Rotation(engine::Vector2 value) { setAngle(value); }
    engine::Vector3 get_Value_LookPoint() { return LookPoint; }
    engine::Vector3 get_Value_CameraLookDirection();
    void Started_Dead();
    void Stopped_Dead();
    void Started_Zoom();
    bool AllowStart_Run();
    void Receive_FallImpact(float impact);
    void Receive_HeadImpact(float impact);
    void Receive_Stop() { Snap(); }
    void Receive_CameraToggleView();
    void Receive_CameraExplosionShake(float intensity);
    void Receive_CameraVerticalJolt(float intensity);

    engine::Ref<fp_FirstPersonController> Controller;
    float FieldOfView = 60.0f;
    float ZoomDuration = 0.2f;
    float ZoomEndTime = 0.0f;
    engine::Vector3 PositionOffset{0.0f, 1.75f, 0.1f};
    float PositionGroundLimit = 0.1f;
    float PositionSpringStiffness = 0.01f;
    float PositionSpringDamping = 0.25f;
    float PositionSpring2Stiffness = 0.95f;
    float PositionSpring2Damping = 0.25f;
    float FallImpactPositionFactor = 0.025f;
    int FallImpactPositionFrames = 1;
    float EarthquakePositionFactor = 1.0f;
    fp_Spring* PositionSpring() const noexcept { return positionSpring_.value.get(); }
    fp_Spring* PositionSpring2() const noexcept { return positionSpring2_.value.get(); }
    engine::Vector3 LockedPosition;
    engine::Vector2 PitchLimits{90.0f, -90.0f};
    engine::Vector2 YawLimits{-360.0f, 360.0f};
    float RotationSpringStiffness = 0.01f;
    float RotationSpringDamping = 0.25f;
    float FallImpactRollFactor = 0.025f;
    int FallImpactRollFrames = 1;
    float StrafeRollFactor = 0.01f;
    float EarthquakeRollFactor = 0.0f;
    engine::Vector3 LookPoint;
    fp_Spring* RotationSpring() const noexcept { return rotationSpring_.value.get(); }
    engine::RaycastHit LookPointHit;
    engine::Vector3 ThirdPersonOffset{0.5f, 0.1f, 0.75f};
    float ThirdPersonBlend = 0.0f;
    engine::Vector3 ThirdPersonDelta;
    float ShakeSpeed = 0.0f;
    engine::Vector3 ShakeAmplitude{10.0f, 10.0f, 0.0f};
    engine::Vector3 CurrentShake;
    engine::Vector4 BobRate{0.0f, 1.4f, 0.0f, 0.7f};
    engine::Vector4 BobAmplitude{0.0f, 0.25f, 0.0f, 0.5f};
    float BobSpeedScale = 1.0f;
    float BobMaxSpeed = 100.0f;
    bool BobRequiresGround = true;
    float LastBobSpeed = 0.0f;
    engine::Vector4 CurrentBobAmplitude;
    engine::Vector4 CurrentBobValue;
    float BobSpeed = 0.0f;
    BobStepCallback BobStep;
    float BobStepThreshold = 10.0f;
    float LastUpBob = 0.0f;
    bool BobWasRising = false;
    bool CollisionEnabled = true;
    engine::Vector3 CollisionStart;
    engine::Vector3 CollisionEnd;
    engine::RaycastHit CollisionHit;

private:
    engine::Camera* OwnCamera();

    float fieldOfViewOffset_ = 0.0f;
    float pitch_ = 0.0f;
    float yaw_ = 0.0f;
    engine::Vector3 collisionVector_;
    fp_Uncopied<std::unique_ptr<fp_Spring>> positionSpring_;
    fp_Uncopied<std::unique_ptr<fp_Spring>> positionSpring2_;
    fp_Uncopied<std::unique_ptr<fp_Spring>> rotationSpring_;
    fp_Uncopied<engine::Ref<fp_FirstPersonEventHandler>> player_;
    fp_Uncopied<engine::Ref<engine::Camera>> camera_;
    fp_Uncopied<fp_TargetEvent<float>::Callback> explosionShake_;
    fp_Uncopied<fp_TargetEvent<float>::Callback> verticalJolt_;
};

}  // namespace fp
