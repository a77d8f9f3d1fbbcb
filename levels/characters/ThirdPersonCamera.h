#pragma once
// Follows a ThirdPersonController from behind at a fixed distance and height. The yaw eases toward
// the character's, holds for cameraLockTimeout after the character starts or stops moving, turns
// to the opposite yaw instead of swinging round while the character walks toward the camera, and
// swings behind quickly while the snap button is held. The height eases too but does not follow
// a low jump up. The camera then looks at the character's centre and pitches up so that the
// centre never shows above headScreenLimit of the view; a limit that makes the two rays of that
// rule level (0.5) skips the pitch-up, which would divide by zero.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "levels/characters/ThirdPersonController.h"

namespace game {

class ThirdPersonCamera : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ThirdPersonCamera, engine::MonoBehaviour>& c);

    void Awake() override;
    // Editor-only aid: the line from the target to the top of its controller.
    virtual void DrawDebugLine();
    // |a - b| after wrapping each into [0, 360]: not the short way round (350 and 10 give 340).
    virtual float AngleDistance(float a, float b);
    virtual void ApplyFollow();
    void LateUpdate() override;
    // Puts the camera in place at once, also before the first frame, when the time delta is 0
    // (the smoothing then steps over one physics step's time).
    virtual void SnapBehind();
    virtual void AimAtTarget(engine::Vector3 centre);
    virtual engine::Vector3 GetCenterOffset();

    engine::Ref<engine::Transform> cameraTransform;
    engine::Ref<engine::Transform> target;
    float distance = 7.0f;
    float height = 3.0f;
    float yawSmoothTime = 0.3f;
    float yawMaxSpeed = 15.0f;
    float heightSmoothTime = 0.3f;
    float snapSmoothTime = 0.2f;
    float snapMaxSpeed = 720.0f;
    float headScreenLimit = 0.75f;
    float cameraLockTimeout = 0.2f;
    engine::Vector3 headOffset;
    engine::Vector3 centerOffset;
    float heightVelocity = 0.0f;
    float angleVelocity = 0.0f;
    bool snapping = false;
    engine::Ref<ThirdPersonController> targetController;
    float targetHeight = 100000.0f;

private:
    // ApplyFollow over a time delta of `dt`.
    void Follow(float dt);
};

}  // namespace game
