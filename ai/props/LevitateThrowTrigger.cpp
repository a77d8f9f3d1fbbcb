/*
 * Gathers rigid bodies into a list and plays a timed sequence of forces on them after a tagged
 * collider enters. Start fills the list through Collect, which hands each find to Append.
 * OnTriggerEnter latches Triggered and starts Sequence, a coroutine that saves each body's
 * damping, holds the bodies at hover points, throws them and restores them. The list has to be
 * complete before the trigger fires, and the four events mark the stages for outside listeners.
 */
#include "ai/props/LevitateThrowTrigger.h"

#include <algorithm>

#include "ai/creature/CreatureNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Time.h"

namespace ai {

using engine::Rigidbody;
using engine::Vector3;

LevitateThrowTrigger::LevitateThrowTrigger() : TriggerTag(creature_names::kPlayerTag) {}

void LevitateThrowTrigger::Describe(
    engine::reflection::ClassBuilder<LevitateThrowTrigger, engine::MonoBehaviour>& c) {
    using C = LevitateThrowTrigger;
    c.field("CollectOnStart", &C::CollectOnStart);
    c.field("Layers", &C::Layers);
    c.field("TriggerTag", &C::TriggerTag);
    c.field("StartDelay", &C::StartDelay);
    c.field("HoverTime", &C::HoverTime);
}

void LevitateThrowTrigger::Start() {
    // Adds to whatever Bodies already holds, so bodies set by hand stay listed. Those that wander
    // into the area later are not picked up.
    if (CollectOnStart) Collect();
}

void LevitateThrowTrigger::Append(Rigidbody* body) {
    // A body with two colliders in the area is listed once: twice, its saved drag would be the
    // hover drag and it would never get its own back.
    const bool listed = std::any_of(Bodies.begin(), Bodies.end(), [body](const engine::Ref<Rigidbody>& b) { return b.get() == body; });
    if (!listed) Bodies.emplace_back(body);
}

void LevitateThrowTrigger::Collect() {
    // An assigned Area wins over the collider on this object. With neither, both casts below give
    // null and the error branch is taken.
    engine::Collider* shape = Area.get() ? Area.get() : GetComponent<engine::Collider>();
    const engine::Transform* t = shape ? shape->transform() : transform();
    std::vector<engine::Collider*> found;
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(shape)) {
        // A sphere stays a sphere under uneven scale, so the largest axis counts: radius 2 with
        // scale (1, 3, 1) searches 6 units.
        const Vector3 s = t->localScale();
        const float radius = sphere->radius() * std::max({s.x, s.y, s.z});
        found = engine::Physics::OverlapSphere(t->TransformPoint(sphere->center()), radius, Layers);
    } else if (const auto* box = dynamic_cast<const engine::BoxCollider*>(shape)) {
        // The overlap query takes half extents: size (2, 4, 2) with scale (3, 1, 1) becomes (3, 2,
        // 1), turned by the area's rotation.
        const Vector3 half = Vector3::Scale(box->size() * 0.5f, t->localScale());
        found = engine::Physics::OverlapBox(t->TransformPoint(box->center()), half, t->rotation(), Layers);
    } else {
        engine::Debug::LogError("LevitateThrowTrigger on '" + gameObject()->name() +
                                "': the area must be a sphere or box collider; no bodies collected");
        return;
    }
    // Only the collider's own object is searched for a body, so static scenery and colliders on
    // child objects without one are passed over.
    for (engine::Collider* c : found)
        if (Rigidbody* body = c->gameObject()->GetComponent<Rigidbody>()) Append(body);
}

void LevitateThrowTrigger::OnTriggerEnter(engine::Collider* other) {
    // The latch is set before the coroutine starts and is not cleared here, so later entries
    // cannot start a second sequence over the same bodies.
    if (Triggered || !other || !other->gameObject()->CompareTag(TriggerTag)) return;
    Triggered = true;
    StartCoroutine(Sequence(engine::Ref<engine::Transform>(other->transform())));
}

// The intruder is held as a Ref because it may be destroyed during the seconds before the throw.
engine::IEnumerator LevitateThrowTrigger::Sequence(engine::Ref<engine::Transform> intruder) {
    struct Saved {
        Vector3 hover;
        float drag = 0.0f, angularDrag = 0.0f;
    };
    // Entries match Bodies by index, so the list must keep its size and order until the sequence
    // ends. Destroyed bodies are skipped, not removed, which keeps the indices aligned.
    std::vector<Saved> saved(Bodies.size());
    Started.Invoke();
    co_await engine::WaitForSeconds(StartDelay);

    Lifted.Invoke();
    for (std::size_t i = 0; i < Bodies.size(); ++i) {
        Rigidbody* body = Bodies[i].get();
        if (!body) continue;
        body->setUseGravity(false);
        // The hover point is fixed once, LiftMin to LiftMax above where the body lies now. The
        // damping has to be read before the hover values overwrite it.
        saved[i].hover = body->position() + Vector3::up * engine::Random::Range(LiftMin, LiftMax);
        saved[i].drag = body->drag();
        saved[i].angularDrag = body->angularDrag();
        body->setDrag(HoverDrag);
        body->setAngularDrag(HoverAngularDrag);
    }
    for (const engine::Ref<Rigidbody>& ref : Bodies) {
        Rigidbody* body = ref.get();
        if (!body) continue;
        // Turning the right vector by a random rotation gives a random spin axis; the second
        // random value sets the strength.
        const engine::Quaternion spin = engine::Quaternion::Euler(
            engine::Random::Range(0.0f, 360.0f), engine::Random::Range(0.0f, 360.0f), engine::Random::Range(0.0f, 360.0f));
        body->AddTorque(spin * Vector3::right * engine::Random::Range(SpinMin, SpinMax), engine::ForceMode::Force);
    }
    // The end time is taken after the lift, so StartDelay does not shorten the hover. Each frame
    // pulls a body in proportion to its distance: 1.5 units below its point at gain 3 adds 4.5 to
    // its upward velocity.
    for (const float end = engine::Time::time() + HoverTime; engine::Time::time() < end;) {
        for (std::size_t i = 0; i < Bodies.size(); ++i)
            if (Rigidbody* body = Bodies[i].get())
                body->AddForce((saved[i].hover - body->position()) * HoverGain, engine::ForceMode::VelocityChange);
        co_await nullptr;
    }

    Thrown.Invoke();
    const engine::Transform* target = intruder.get();
    // If the intruder is gone, the bodies fly at a point above the trap itself.
    const Vector3 aim = (target ? target->position() : transform()->position()) + Vector3::up * AimHeight;
    // The direction is not normalised, so distant bodies are thrown faster: from 4 units away the
    // added speed is 20 to 40 with the default range.
    for (const engine::Ref<Rigidbody>& ref : Bodies)
        if (Rigidbody* body = ref.get())
            body->AddForce((aim - body->position()) * engine::Random::Range(ThrowMin, ThrowMax),
                           engine::ForceMode::VelocityChange);
    // Hover damping and weightlessness last through the flight and end only after this wait.
    co_await engine::WaitForSeconds(RecoverDelay);

    for (std::size_t i = 0; i < Bodies.size(); ++i) {
        Rigidbody* body = Bodies[i].get();
        if (!body) continue;
        body->setDrag(saved[i].drag);
        body->setAngularDrag(saved[i].angularDrag);
        body->setUseGravity(true);
    }
    Finished.Invoke();
}

}  // namespace ai
