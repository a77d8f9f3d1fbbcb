/*
 * Flies a transform from its launch position to a goal and ends the flight with one impact. Start
 * looks up the controller and calls Launch, which resets the flight state and fixes start, target
 * and goal; a later enable launches again. Update moves the transform frame by frame until
 * OnImpact sets collided_, after which it does nothing until the next Launch. hit_ connects the
 * steps: the launch probe fills it for the noise scaling, and Update replaces it just before
 * OnImpact reads it.
 */
#include "utilities/effects/EffectProjectileMover.h"

#include <cmath>
#include <string>

#include "effects/controller/AppendHitMaterial.h"
#include "effects/controller/EffectController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "utilities/UtilityNames.h"

namespace utilities {

using engine::Random;
using engine::Vector3;

void EffectProjectileMover::Describe(
    engine::reflection::ClassBuilder<EffectProjectileMover, engine::MonoBehaviour>& c) {
    using C = EffectProjectileMover;
    c.field("noiseAmplitude", &C::noiseAmplitude);
    c.field("noiseFrequency", &C::noiseFrequency);
    c.field("noiseFrequencySpread", &C::noiseFrequencySpread);
    c.field("noiseAxes", &C::noiseAxes);
    c.field("impactEffect", &C::impactEffect);
    c.field("midpointObject", &C::midpointObject);
    c.field("speedCurve", &C::speedCurve);
    c.field("speedCurveDuration", &C::speedCurveDuration);
    c.field("placeMidpointObject", &C::placeMidpointObject);
    c.field("lookAtTarget", &C::lookAtTarget);
    c.field("attachToHitObject", &C::attachToHitObject);
    c.field("moveControllerObject", &C::moveControllerObject);
    c.field("noiseOnOwnTransform", &C::noiseOnOwnTransform);
    c.field("noiseScalesWithDistance", &C::noiseScalesWithDistance);
    c.field("raiseCollision", &C::raiseCollision);
    c.field("restoreParentOnDisable", &C::restoreParentOnDisable);
    c.field("randomMoveRadius", &C::randomMoveRadius);
}

void EffectProjectileMover::Start() {
    self_ = transform();
    FindController();
    if (!controller_) engine::Debug::Log(std::string(names::kMoverNoController) + gameObject()->name(), this);
    // Recorded only when the parent is what moves, the one case in which OnDisable puts it back.
    if (!moveControllerObject) parentStartPosition_ = self_->parent()->position();
    if (engine::GameObject* midpoint = midpointObject.get()) midpoint_ = midpoint->transform();
    Launch();
    // Set last, because OnEnable and OnDisable take it as the sign that the references above are
    // filled.
    started_ = true;
}

// The first enable comes before Start, when there is no controller reference yet, so that launch
// is left to Start. Later enables start a new flight.
void EffectProjectileMover::OnEnable() {
    if (started_) Launch();
}

// Launch takes its start from the current position, so putting the parent back here makes the next
// flight begin where the first one did.
void EffectProjectileMover::OnDisable() {
    if (restoreParentOnDisable && started_ && !moveControllerObject)
        if (engine::Transform* parent = self_->parent()) parent->setPosition(parentStartPosition_);
}

void EffectProjectileMover::FindController() { controller_ = effects::FindEffectController(*this); }

// Prepares one flight. The goal is a fixed point moveDistance away, either along the move vector
// or in the direction of the target, so it usually isn't the target itself: with a target 10 units
// ahead and a moveDistance of 30, the goal lies 30 units ahead.
void EffectProjectileMover::Launch() {
    firstFrame_ = false;
    hit_ = engine::RaycastHit{};
    noise_ = previousNoise_ = Vector3::zero;
    phaseSpeed_ = startTime_ = angularSpeed_ = amplitude1_ = amplitude2_ = 0.0f;
    phaseSign_ = sign1_ = sign2_ = 1.0f;
    collided_ = false;

    effects::EffectController& controller = *controller_;
    moved_ = moveControllerObject ? controller.transform() : self_->parent();
    startPosition_ = moved_->position();
    engine::GameObject* target = controller.target.get();
    target_ = target ? target->transform() : nullptr;
    // Remembers whether this flight began with a target. Update looks for a substitute only then;
    // a flight launched without one doesn't take up a target that appears later.
    launchedAtTarget_ = target != nullptr;
    targetWait_ = TargetWait();
    if (!target && !controller.useMoveVector) {
        engine::Debug::Log(std::string(names::kMoverNoTarget) + gameObject()->name(), this);
        targetWait_.Told();
    }

    spread_ = Vector3::zero;
    if (randomMoveRadius > 0.001f) {
        const engine::Vector2 c = Random::insideUnitCircle() * randomMoveRadius;
        // The offset is flat, with the circle's y used as world z. It only bends the launch
        // direction; a homing flight steers to the target's real position afterwards.
        spread_ = Vector3(c.x, 0.0f, c.y);
    }
    if (controller.useMoveVector) {
        targetPosition_ = startPosition_ + controller.moveVector * controller.moveDistance;
    } else if (target_) {
        const Vector3 direction = (target_->position() + spread_ - startPosition_).normalized();
        targetPosition_ = startPosition_ + direction * controller.moveDistance;
        ProbeTargetCollider(direction);
    }
    if (lookAtTarget) {
        if (controller.useMoveVector)
            moved_->LookAt(targetPosition_);
        else if (target_)
            moved_->LookAt(target_.get());
    }
    RandomizeNoise();
}

// Casts the launch ray against the target's own collider alone, ignoring obstacles in between. A
// miss, or a surface beyond moveDistance, leaves hit_ empty as Launch reset it.
void EffectProjectileMover::ProbeTargetCollider(Vector3 direction) {
    const engine::Collider* collider = target_->GetComponentInChildren<engine::Collider>();
    if (!collider) return;
    engine::RaycastHit hit;
    if (collider->Raycast(engine::Ray(startPosition_, direction), hit, controller_->moveDistance)) hit_ = hit;
}

// Picks new wobble values for each flight, so that repeated shots differ. It also sets startTime_,
// which Update uses as the zero point of the speed curve, so it is needed even with the noise off.
void EffectProjectileMover::RandomizeNoise() {
    phaseSpeed_ = noiseFrequency * Random::Range(1.0f, noiseFrequencySpread * 1000.0f + 1.0f) / 1000.0f - 1.0f;
    startTime_ = engine::Time::time();
    // The division follows the draw, so the result lies between noiseAmplitude / 2000 and
    // noiseAmplitude: for 2 the draw is 0.1 to 200 and the amplitude 0.001 to 2. The angular speed
    // is drawn the same way from noiseFrequency.
    amplitude1_ = Random::Range(noiseAmplitude / 20.0f, noiseAmplitude * 100.0f) / 100.0f;
    amplitude2_ = Random::Range(noiseAmplitude / 20.0f, noiseAmplitude * 100.0f) / 100.0f;
    angularSpeed_ = Random::Range(noiseFrequency / 20.0f, noiseFrequency * 100.0f) / 100.0f;
    phaseSign_ = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    sign1_ = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    sign2_ = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
}

// Returns the whole offset for this moment, not a step. Both waves are 0 at t = 0, so the wobble
// grows out of the straight path without a jump at launch.
Vector3 EffectProjectileMover::ComputeNoise() const {
    const float t = engine::Time::time() - startTime_;
    const float angle = t * angularSpeed_;
    constexpr float pi = 3.1415927f;
    float u = amplitude1_ * sign1_ * std::sin(angle);
    float v = amplitude2_ * sign2_ * std::sin(std::sin(t * phaseSpeed_) + angle + t * phaseSign_ * pi * 0.5f);
    if (noiseScalesWithDistance) {
        // With the probed point 5 units away and a moveDistance of 20 the scale is 0.25, so the
        // wobble fades as the effect closes in.
        const float scale = Vector3::Distance(moved_->position(), hit_.point) / controller_->moveDistance;
        u *= scale;
        v *= scale;
    }
    switch (noiseAxes) {
        case NoiseAxes::XY: return Vector3(u, v, 0.0f);
        case NoiseAxes::XZ: return Vector3(u, 0.0f, v);
        case NoiseAxes::YZ: return Vector3(0.0f, u, v);
        // The third axis has no wave of its own: it is the mean of the other two, mirrored by the
        // random sign.
        case NoiseAxes::XYZ: return Vector3(u, v, (u + v) * 0.5f * phaseSign_);
        case NoiseAxes::None: break;
    }
    return Vector3::zero;
}

void EffectProjectileMover::Update() {
    // Despite its name, the flag is false until the first Update after a launch has passed; that
    // Update moves nothing.
    if (!firstFrame_) {
        firstFrame_ = true;
        return;
    }
    effects::EffectController& controller = *controller_;
    if (collided_) return;
    if (!controller.useMoveVector) {
        // A replacement target restores the flight, but targetPosition_ isn't computed again: only
        // a homing flight turns toward the new one.
        if (!target_ && launchedAtTarget_)
            if (engine::GameObject* next = controller.target.get()) target_ = next->transform();
        if (!targetWait_.Follow(target_, *this, "the controller's target")) return;
    }

    engine::Transform& moved = *moved_;
    Vector3 goal = targetPosition_;
    if (!controller.useMoveVector && controller.isHomingMove) goal = target_->position();
    const Vector3 position = moved.position();
    const float distance = Vector3::Distance(position, goal);
    const float step = controller.moveSpeed * engine::Time::deltaTime();

    bool impacted = false;
    if (distance <= controller.colliderRadius) {
        // An arrival touches no surface, so OnImpact gets an empty hit instead of the one left by
        // the launch probe.
        hit_ = engine::RaycastHit{};
        OnImpact();
        impacted = true;
    }
    const Vector3 direction = (goal - position).normalized();
    engine::RaycastHit hit;
    // The ray covers this frame's step plus the radius, and no more than the way left: at speed
    // 20, a frame of 0.05 s and a radius of 0.5 it is 1 + 0.5 = 1.5 long.
    if (!impacted && engine::Physics::Raycast(position, direction, hit, std::min(step, distance) + controller.colliderRadius,
                                              controller.collisionLayers.value)) {
        hit_ = hit;
        // Stops one radius short of the surface. A hit 1.2 ahead with a radius of 0.5 puts the
        // goal 0.7 ahead, and the move below still runs in this frame to get there.
        goal = hit.point - direction * controller.colliderRadius;
        OnImpact();
    }

    if (placeMidpointObject)
        if (engine::Transform* midpoint = midpoint_.get()) midpoint->setPosition((startPosition_ + position) / 2.0f);

    Vector3 delta = Vector3::zero;
    if (noiseAxes != NoiseAxes::None) {
        noise_ = ComputeNoise();
        // The position already contains last frame's offset, so only the change is added: from 0.3
        // to 0.5 that is 0.2. Adding the full offset each frame would pile up.
        delta = noise_ - previousNoise_;
    }
    // An empty curve means constant speed. Otherwise it is read at flight time over duration: 0.5
    // s into a flight with a duration of 2 reads it at 0.25.
    const float factor = speedCurve.length() == 0
                             ? 1.0f
                             : speedCurve.Evaluate((engine::Time::time() - startTime_) / speedCurveDuration);
    const Vector3 next = Vector3::MoveTowards(position, goal, factor * controller.moveSpeed * engine::Time::deltaTime());
    if (lookAtTarget && controller.isHomingMove) moved.LookAt(next + delta);
    // Here the controller's object keeps to the straight path and only this object wobbles, in
    // local space. In the other case path and wobble go into the same transform.
    if (noiseOnOwnTransform && moveControllerObject) {
        moved.setPosition(next);
        self_->setLocalPosition(self_->localPosition() + delta);
    } else {
        moved.setPosition(next + delta);
    }
    previousNoise_ = noise_;
}

// Reads hit_, so the caller must set it first. Without a hit transform no effect is spawned and no
// decal placer is called, but the controller is still told when raiseCollision is on.
void EffectProjectileMover::OnImpact() {
    engine::Transform* hitTransform = hit_.transform();
    if (impactEffect && hitTransform) {
        const engine::Renderer* visible = hitTransform->GetComponentInChildren<engine::Renderer>();
        // Prefers the first object with a renderer at or below the hit one, since a collider often
        // sits on an invisible parent.
        engine::Transform* parent = visible ? visible->transform() : hitTransform;
        engine::GameObject* impact = engine::Object::Instantiate(impactEffect.get());
        impact->transform()->SetParent(parent);
        impact->transform()->setLocalPosition(Vector3::zero);
        engine::Ref<effects::AppendHitMaterial> overlay(impact->GetComponent<effects::AppendHitMaterial>());
        overlay->ApplyAtHit(hit_);
    }
    if (attachToHitObject) moved_->SetParent(hitTransform);
    if (raiseCollision) {
        effects::CollisionInfo info;
        info.Hit = hit_;
        controller_->HandleCollision(info);
        if (hitTransform)
            if (effects::HitDecalPlacer* decal = hitTransform->GetComponent<effects::HitDecalPlacer>())
                decal->OnCollision(info);
    }
    collided_ = true;
}

}  // namespace utilities
