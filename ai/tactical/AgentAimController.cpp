/*
 * Works on the pose the animation left in the bone, in LateUpdate. While aiming, it turns the bone
 * until the gun points at the target, keeps that result in lastRotation and shows a blend between
 * the animated and the aimed rotation. When not aiming, lastRotation eases towards the animation
 * from wherever the aim left it. The refining path takes several small corrections; the
 * single-step path applies the angle limits.
 */
#include "ai/tactical/AgentAimController.h"

#include "ai/tactical/AgentTargetRegistry.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"

namespace ai {

namespace {

// Degrees in (-180, 180].
float Signed(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees <= -180.0f) degrees += 360.0f;
    // 270 becomes -90, and -180 becomes 180.
    return degrees;
}

// With a limit of 90, 350 is read as -10 and kept, while 100 gives 0. Without Signed, 350 would
// count as past the limit.
float Limited(float degrees, float limit) {
    const float d = Signed(degrees);
    return d > limit || d < -limit ? 0.0f : d;
}

}  // namespace

void AgentAimController::Describe(engine::reflection::ClassBuilder<AgentAimController, engine::MonoBehaviour>& c) {
    using C = AgentAimController;
    c.field("bone", &C::bone);
    c.field("gunForward", &C::gunForward);
    c.field("target", &C::target);
    c.field("drawDebug", &C::drawDebug);
    c.field("angleLimits", &C::angleLimits);
    c.field("turnSpeed", &C::turnSpeed);
    c.field("minAimDistance", &C::minAimDistance);
    c.field("iterations", &C::iterations);
    c.field("refineAngle", &C::refineAngle);
    c.field("refine", &C::refine);
    c.field("suspended", &C::suspended);
}

void AgentAimController::Awake() {
    if (!bone) {
        engine::Debug::LogWarning("AgentAimController on '" + name() + "' has no bone; disabled", this);
        setEnabled(false);
        return;
    }
    restRotation = bone->rotation();
    // Easing starts from the bone's own pose instead of from identity.
    lastRotation = restRotation;
}

void AgentAimController::Start() {
    // Replaces the distance that was set, and is decided once, at Start.
    if (AgentTargetRegistry::LowDetailMode()) minAimDistance = kLowDetailMinAimDistance;
}

void AgentAimController::Activate() {
    if (engine::Transform* b = bone.get()) restRotation = b->rotation();
    active = true;
}

void AgentAimController::LateUpdate() {
    engine::Transform* b = bone.get();
    if (!b) return;
    const float blend = turnSpeed * engine::Time::deltaTime();
    engine::Transform* aimAt = target.get();
    engine::Transform* gun = gunForward.get();
    if (active && aimAt && gun && !suspended &&
        engine::Vector3::Distance(b->position(), aimAt->position()) > minAimDistance) {
        // Taken before the corrections turn the bone, as the final blend starts from it.
        const engine::Quaternion animated = b->rotation();
        const engine::Vector3 goal = aimAt->position();
        if (refine && !AgentTargetRegistry::LowDetailMode()) {
            // Turning the bone moves a gun held off its pivot; a few corrections close the gap.
            for (int i = 0; i < iterations; ++i) {
                const engine::Quaternion correction =
                    engine::Quaternion::FromToRotation(gun->forward(), goal - gun->position());
                b->setRotation(correction * b->rotation());
                // Tested after the correction is applied, so the last small one still counts.
                if (engine::Quaternion::Angle(engine::Quaternion::identity, correction) <= refineAngle) break;
            }
            lastRotation = b->rotation();
        } else {
            b->setRotation(engine::Quaternion::FromToRotation(gun->forward(), goal - gun->position()) * animated);
            const engine::Vector3 e = b->localEulerAngles();
            localEuler = engine::Vector3(Limited(e.x, angleLimits.x), Limited(e.y, angleLimits.y),
                                         Limited(e.z, angleLimits.z));
            b->setLocalEulerAngles(localEuler);
            // Read back after limiting, so lastRotation holds the limited pose.
            lastRotation = b->rotation();
        }
        b->setRotation(engine::Quaternion::Slerp(animated, lastRotation, blend));
        if (drawDebug) {
            engine::Debug::DrawLine(gun->position(), gun->position() + gun->forward() * 1000.0f, engine::Color::red);
            engine::Debug::DrawLine(gun->position(), goal, engine::Color::blue);
        }
        return;
    }
    // Twice the aiming blend: at turnSpeed 5 and 60 frames a second, about 0.17 per frame.
    lastRotation = engine::Quaternion::Slerp(lastRotation, b->rotation(), 2.0f * blend);
    b->setRotation(lastRotation);
}

}  // namespace ai
