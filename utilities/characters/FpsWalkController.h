#pragma once
// A first-person walker on the engine's CharacterController: walk or run speed, a jump, extra
// gravity in the air, footsteps along a step cycle, a curve head bob and a landing dip of the
// main camera, and the mouse look. Input comes through the virtual input layer.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflection/ClassBuilder.h"
#include "utilities/characters/CameraBob.h"
#include "utilities/characters/MouseLookHelper.h"

namespace engine {
class AudioSource;
class Camera;
}  // namespace engine

namespace utilities {

class FpsWalkController : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FpsWalkController, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    engine::Vector3 moveDirection() const noexcept { return moveDir_; }
    engine::Vector2 input() const noexcept { return input_; }
    float stepCycle() const noexcept { return stepCycle_; }
    bool jumping() const noexcept { return jumping_; }
    // Taken at the end of Start; none when Start stopped early.
    engine::AudioSource* audioSource() const noexcept { return audio_.get(); }

    bool walking = false;
    float walkSpeed = 0.0f;
    float runSpeed = 0.0f;
    float runStepLengthen = 0.0f;
    float jumpSpeed = 0.0f;
    float stickToGroundForce = 0.0f;
    float gravityMultiplier = 0.0f;
    MouseLookHelper mouseLook;
    FovKick fovKick;
    bool useHeadBob = false;
    CurveHeadBob headBob;
    LandingBob landingBob;
    float stepInterval = 0.0f;
    std::vector<engine::Ref<engine::AudioClip>> footstepSounds;
    engine::Ref<engine::AudioClip> jumpSound;
    engine::Ref<engine::AudioClip> landSound;

private:
    float ReadInput();
    float StrideSpeed(float speed) const;
    void ProgressStepCycle(float speed);
    void PlayFootstep();
    void PlaySound(engine::AudioClip* clip);
    void UpdateCameraPosition(float speed);

    engine::Ref<engine::Camera> camera_;
    bool jump_ = false;
    engine::Vector2 input_;
    engine::Vector3 moveDir_;
    engine::Ref<engine::CharacterController> controller_;
    engine::CollisionFlags collisionFlags_ = engine::CollisionFlags::None;
    bool previouslyGrounded_ = false;
    engine::Vector3 originalCameraPosition_;
    float stepCycle_ = 0.0f;
    float nextStep_ = 0.0f;
    bool jumping_ = false;
    engine::Ref<engine::AudioSource> audio_;
};

}  // namespace utilities
