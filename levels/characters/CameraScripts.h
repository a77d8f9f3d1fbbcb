#pragma once
// Small scripts that place or turn their own object, mostly cameras: a fly-through camera on the
// look and move axes, a follower of a target's position, a looker at a target, a smoothed
// follower in the x-y plane and a limiter of one local rotation angle.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

// Steps per frame, not per second: a faster frame rate flies and turns faster.
class FreeFlyCamera : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FreeFlyCamera, engine::MonoBehaviour>& c);
    void Update() override;

    float lookSpeed = 15.0f;
    float flySpeed = 15.0f;
    float yaw = 0.0f;
    float pitch = 0.0f;
};

class FollowTransform : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FollowTransform, engine::MonoBehaviour>& c);
    void Awake() override;
    // After the target's own Update has moved it.
    void LateUpdate() override;

    engine::Ref<engine::Transform> target;
    bool matchForward = false;
    engine::Ref<engine::Transform> cachedTransform;
};

class LookAtTarget : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LookAtTarget, engine::MonoBehaviour>& c);
    void LateUpdate() override;

    engine::Ref<engine::Transform> target;
};

// Eases x and y toward the target's; z stays where it is.
class SmoothPlanarFollow : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SmoothPlanarFollow, engine::MonoBehaviour>& c);
    void Awake() override;
    void LateUpdate() override;

    engine::Ref<engine::Transform> target;
    float smoothTime = 0.3f;
    engine::Ref<engine::Transform> cachedTransform;
    float velocityX = 0.0f;
    float velocityY = 0.0f;
};

enum class LimitAxis : int { X = 0, Y = 1, Z = 2 };

// Keeps the local angle on one axis within [minAngle, maxAngle] of its start angle, putting it
// back on the nearer limit. The limits are compared by quaternion angle, which never exceeds 180
// degrees, so a band of 180 or more never clamps.
class RotationLimiter : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RotationLimiter, engine::MonoBehaviour>& c);
    // An axis other than 0, 1 or 2 is refused with an error and the limiter switched off.
    void Start() override;
    void LateUpdate() override;

    LimitAxis axis = LimitAxis::X;
    float minAngle = 0.0f;
    float maxAngle = 0.0f;
    engine::Ref<engine::Transform> cachedTransform;
    engine::Vector3 axisVector;
    engine::Quaternion minRotation{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion maxRotation{0.0f, 0.0f, 0.0f, 0.0f};
    float range = 0.0f;

private:
    int AxisIndex() const { return static_cast<int>(axis); }
    engine::Quaternion AboutAxis(float degrees) const;
};

}  // namespace game
