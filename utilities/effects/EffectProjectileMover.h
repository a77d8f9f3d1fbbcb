#pragma once
// EffectProjectileMover: flies an effect from where it is toward its controller's target (or
// along the controller's move vector), finds what it hits with a ray each frame, may wobble on
// the way, and on impact spawns an impact effect, may stick to what it hit and reports the
// contact to the controller and to a decal placer on the hit object. The flight settings are the
// EffectController's, found above this object, so one controller configures the whole effect.
// It moves the controller's object or its own parent, never itself (except for the noise).
//
// An arrival and a ray hit in the same frame make one impact: the arrival. A target destroyed in
// flight is waited for, said once; a target given to the controller then is taken up.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "utilities/TargetWait.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace effects {
class EffectController;
}

namespace utilities {

enum class NoiseAxes { None = 0, XY = 1, XZ = 2, YZ = 3, XYZ = 4 };

class EffectProjectileMover : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<EffectProjectileMover, engine::MonoBehaviour>& c);

    float noiseAmplitude = 0.0f;
    float noiseFrequency = 0.0f;
    float noiseFrequencySpread = 0.0f;
    NoiseAxes noiseAxes = NoiseAxes::None;
    engine::Ref<engine::GameObject> impactEffect;
    engine::Ref<engine::GameObject> midpointObject;
    engine::AnimationCurve speedCurve;
    float speedCurveDuration = 1.0f;
    bool placeMidpointObject = false;
    bool lookAtTarget = false;
    bool attachToHitObject = false;
    bool moveControllerObject = true;
    bool noiseOnOwnTransform = false;
    bool noiseScalesWithDistance = false;
    bool raiseCollision = true;
    bool restoreParentOnDisable = false;
    // The controller has no spread of its own: radius of the random offset around the target in
    // the horizontal plane (0.001 or less: none).
    float randomMoveRadius = 0.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    effects::EffectController* controller() const noexcept { return controller_.get(); }
    engine::Vector3 targetPosition() const noexcept { return targetPosition_; }
    engine::Vector3 noiseOffset() const noexcept { return noise_; }
    bool collided() const noexcept { return collided_; }

private:
    void FindController();
    void Launch();
    void ProbeTargetCollider(engine::Vector3 direction);
    void RandomizeNoise();
    engine::Vector3 ComputeNoise() const;
    void OnImpact();

    engine::Ref<effects::EffectController> controller_;
    engine::Ref<engine::Transform> moved_;
    engine::Ref<engine::Transform> target_;
    engine::Ref<engine::Transform> self_;
    engine::Ref<engine::Transform> midpoint_;
    engine::Vector3 targetPosition_;
    engine::Vector3 startPosition_;
    engine::Vector3 parentStartPosition_;
    engine::RaycastHit hit_;
    engine::Vector3 noise_;
    engine::Vector3 previousNoise_;
    float phaseSpeed_ = 0.0f;
    float startTime_ = 0.0f;
    float angularSpeed_ = 0.0f;
    float amplitude1_ = 0.0f;
    float amplitude2_ = 0.0f;
    float phaseSign_ = 1.0f;
    float sign1_ = 1.0f;
    float sign2_ = 1.0f;
    bool collided_ = false;
    bool started_ = false;
    engine::Vector3 spread_;
    bool firstFrame_ = false;
    bool launchedAtTarget_ = false;
    TargetWait targetWait_;
};

}  // namespace utilities
