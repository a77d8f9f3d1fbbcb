#pragma once
// A player-controlled rolling ball: RollingBall rolls by torque (or pushes by force) along a
// direction and jumps when ground is within a unit below; RollingBallInput reads the movement
// axes and the jump button of the virtual input relative to the main camera's heading, and
// drives the ball on every physics step.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class Transform;
}

namespace utilities {

class RollingBall : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RollingBall, engine::MonoBehaviour>& c);
    void Start() override;
    void Move(engine::Vector3 direction, bool jump);

    static constexpr float kGroundRayLength = 1.0f;

    float movePower = 5.0f;
    bool useTorque = true;
    float maxAngularVelocity = 25.0f;
    float jumpPower = 2.0f;

private:
    engine::Ref<engine::Rigidbody> body_;
};

class RollingBallInput : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RollingBallInput, engine::MonoBehaviour>& c);
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    engine::Vector3 moveDirection() const noexcept { return move_; }

private:
    engine::Ref<RollingBall> ball_;
    engine::Vector3 move_;
    engine::Ref<engine::Transform> camera_;
    engine::Vector3 camForward_;
    bool jump_ = false;
};

}  // namespace utilities
