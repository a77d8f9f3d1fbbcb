#pragma once
// Turns one bone of the body (the upper body, typically) after the animation each frame so that
// the gun points at the target; switched off, it eases the bone back from where it last aimed.
// An axis of the bone's local rotation past its limit snaps to 0, not to the limit.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class AgentAimController : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AgentAimController, engine::MonoBehaviour>& c);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void SetTarget(engine::Transform* value) { target = value; }
    // Hold: aim from the bone's present rotation on. Release: stop aiming (and ease back).
    void Activate();
    void Deactivate() noexcept { active = false; }

    engine::Ref<engine::Transform> bone;
    engine::Ref<engine::Transform> gunForward;
    engine::Ref<engine::Transform> target;
    bool drawDebug = false;
    engine::Vector3 angleLimits{90.0f, 90.0f, 90.0f};
    float turnSpeed = 5.0f;
    engine::Quaternion restRotation = engine::Quaternion::identity;
    engine::Vector3 localEuler;
    bool active = false;
    float minAimDistance = 0.0f;
    engine::Quaternion lastRotation = engine::Quaternion::identity;
    int iterations = 2;
    float refineAngle = 5.0f;
    bool refine = false;
    bool suspended = false;

    // The low-detail minimum aiming distance.
    static constexpr float kLowDetailMinAimDistance = 10.0f;
};

}  // namespace ai
