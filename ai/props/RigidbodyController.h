#pragma once
// A physics walker for test and demo characters: forces along the ground slope, drag braking
// when idle, a jump with a 1 s cooldown, growing extra gravity in the air, footsteps and a
// landing dip of the camera through the look component, which turns by mouse input.

#include "engine/audio/AudioClip.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class RigidbodyMouseLook : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RigidbodyMouseLook, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ApplyKick(float target, float speed);

    engine::Ref<engine::Transform> Pivot;
    engine::Vector3 PivotRest;
    int Axis = 0;
    float Sensitivity = 15.0f;
    float MinPitch = -60.0f, MaxPitch = 60.0f;
    float Pitch = 0.0f, Yaw = 0.0f;
    engine::Vector2 Smoothed;
    float Smoothing = 4.0f;
    bool FollowPivot = false;
    float Kick = 0.0f, KickTarget = 0.0f, KickSpeed = 10.0f;
    float PitchScale = 1.0f;
    float EffectiveSensitivity = 0.0f;
    engine::Quaternion RestRotation;
    static RigidbodyMouseLook* Instance;
};

class RigidbodyController : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RigidbodyController, engine::MonoBehaviour>& c);
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDestroy() override;

    virtual float JumpInput();
    virtual float HorizontalInput();
    virtual float VerticalInput();
    void PlayStep();

    float Speed = 7.0f;
    float RunSpeed = 7.0f, WalkSpeed = 4.0f;
    float MoveForce = 8.0f;
    float JumpSpeed = 5.0f;
    float StepInterval = 0.7f;
    bool Grounded = false;
    float ExtraGravity = 0.0f;
    bool JumpReady = true;
    float JumpTimer = 0.0f;
    engine::Ref<engine::AudioClip> StepClip, LandClip;
    float StepTimer = 0.0f;
    static RigidbodyController* Instance;

private:
    engine::Vector3 groundNormal_ = engine::Vector3::up;
};

}  // namespace ai
