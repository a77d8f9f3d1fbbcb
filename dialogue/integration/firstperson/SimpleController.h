#pragma once
// A demo third-person player without the first-person framework: walks with the engine's
// character controller, plays legacy clips for idle, forward, backward and a use action on an
// upper-body layer, pitches the camera, and at the end of a use sends the use message with its
// value to whatever is under the screen centre. Nothing moves while the game is paused.

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"

namespace dialogue {

class SmoothCameraWithBumper;

class SimpleController : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SimpleController, engine::MonoBehaviour>& c);

    // Seconds before the end of the use clip at which the use happens.
    static constexpr float UseLead = 0.3f;
    static constexpr float SpeedSmoothTime = 0.3f;
    // Below this size an axis counts as at rest.
    static constexpr float AxisDeadZone = 0.1f;
    static constexpr float FallSpeed = 20.0f;

    engine::Ref<engine::AnimationClip> idleClip;
    engine::Ref<engine::AnimationClip> runClip;  // backwards at speed -1 when there is no backClip
    engine::Ref<engine::AnimationClip> backClip;
    engine::Ref<engine::AnimationClip> upperIdleClip;  // the idle clip when none
    engine::Ref<engine::AnimationClip> useClip;
    engine::Ref<engine::Transform> upperBody;
    float runSpeed = 5.0f;
    float turnSpeed = 15.0f;   // degrees per frame at full input
    float pitchSpeed = 10.0f;  // degrees per frame at full input
    float minPitch = -60.0f;
    float maxPitch = 60.0f;
    engine::LayerMask useLayerMask{1};
    engine::Ref<engine::AudioClip> useSound;
    float useValue = 100.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void StopActions();

    float pitch() const { return pitch_; }
    bool useInProgress() const { return useInProgress_; }
    float forwardSpeed() const { return forwardSpeed_; }
    float sidewaysSpeed() const { return sidewaysSpeed_; }

protected:
    void Use();

private:
    void CrossFade(const engine::AnimationClip* clip, float speed = 1.0f);

    engine::Ref<engine::CharacterController> controller_;
    engine::Ref<SmoothCameraWithBumper> cameraFollow_;
    engine::Ref<engine::AudioSource> audio_;
    engine::Ref<engine::Animation> animation_;
    float forwardSpeed_ = 0.0f;
    float forwardVelocity_ = 0.0f;
    float sidewaysSpeed_ = 0.0f;
    float sidewaysVelocity_ = 0.0f;
    float pitch_ = 0.0f;
    engine::Quaternion cameraRotation_ = engine::Quaternion::identity;
    bool useInProgress_ = false;
    bool useDone_ = false;
    float useEndTime_ = 0.0f;
};

}  // namespace dialogue
