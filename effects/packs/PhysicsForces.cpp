/*
 * These components push, freeze, swap or spin objects, mostly through the Rigidbody on their own
 * object; PhysicsForceCurves instead acts on the bodies it finds around it on each Update while
 * running. OnEnable puts back the starting state in several of them, so that an object can be
 * switched off and used again. Work that has to wait is either timed against the clock in Update
 * or scheduled with Invoke under a name registered in Describe.
 */
#include "effects/packs/PhysicsForces.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"

namespace effects {

using engine::Mathf;
using engine::Vector3;

void PhysicsForceCurves::Describe(engine::reflection::ClassBuilder<PhysicsForceCurves, engine::MonoBehaviour>& c) {
    using C = PhysicsForceCurves;
    c.field("radius", &C::radius);
    c.field("force", &C::force);
    c.field("forceCurve", &C::forceCurve);
    c.field("duration", &C::duration);
    c.field("curveMultiplier", &C::curveMultiplier);
    c.field("loop", &C::loop);
    c.field("destroyDistance", &C::destroyDistance);
    c.field("scaleByCurve", &C::scaleByCurve);
    c.field("scaleCurve", &C::scaleCurve);
    c.field("upwardMode", &C::upwardMode);
    c.field("dragCurve", &C::dragCurve);
    c.field("dragTime", &C::dragTime);
    c.field("dragMultiplier", &C::dragMultiplier);
    c.field("nameFilter", &C::nameFilter);
}

// Restarts the curves from 0 and drops any forceMultiplier set since the last enable.
void PhysicsForceCurves::OnEnable() {
    startTime = engine::Time::time();
    running = true;
    forceMultiplier = 1.0f;
}

void PhysicsForceCurves::Update() {
    const float e = engine::Time::time() - startTime;
    if (running) {
        // The curve is read over the share of the duration that has passed: 0.5 s into 2 s reads
        // it at 0.25.
        const float k = forceCurve.Evaluate(e / duration) * curveMultiplier;
        const Vector3 centre = transform()->position();
        // The loop goes by collider, not by body, so a body with two colliders in range is handled
        // twice.
        for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, radius)) {
            engine::Rigidbody* body = collider->attachedRigidbody();
            if (!body) continue;
            engine::GameObject* go = collider->gameObject();
            // The filter matches any part of the name, with case: "Rock" lets "BigRock" through
            // but not "bedrock". It looks at the collider's object, which may be a child of the
            // body's object.
            if (!nameFilter.empty() && go->name().find(nameFilter) == std::string::npos) continue;
            const Vector3 offset = collider->transform()->position() - centre;
            const float dist = offset.magnitude();
            Vector3 d = offset;
            // The weight falls in a line from 1 at the centre to 0 at the radius: 2 units away
            // with radius 5 gives 0.6. Distance is taken to the object's position, not its
            // surface, so it can exceed the radius and turn the weight negative.
            float w = 1.0f - dist / radius;
            // The push goes straight up and also fades over the first unit of height above the
            // centre: 0.25 up at distance 1 of radius 5 gives 0.75 * 0.8 = 0.6. Bodies one unit or
            // more above get none, while those below the centre lose nothing by height.
            if (upwardMode) {
                d = Vector3::up;
                const float h = Mathf::Clamp01(collider->transform()->position().y - centre.y);
                w = (1.0f - h) * (1.0f - dist / radius);
            }
            // A body whose shape reaches in from outside the radius gets no push the wrong way.
            w = std::max(w, 0.0f);
            // The factor applies to the current scale on each Update, so it compounds: 0.9 twice
            // leaves 0.81. A curve value of 1 keeps the size.
            if (scaleByCurve) {
                engine::Transform* ct = collider->transform();
                ct->setLocalScale(ct->localScale() * scaleCurve.Evaluate(w));
            }
            // The real distance, also in upward mode, so a large destroyDistance spares far bodies.
            if (destroyDistance > 0.0f && dist < destroyDistance) {
                // Removes the collider's own object, and the continue skips force and drag for it.
                engine::Object::Destroy(go);
                continue;
            }
            // The direction has length 1, so the strength comes from the factors alone; a negative
            // force pulls inward, or down in upward mode.
            body->AddForce(d.normalized() * (w * force * k * forceMultiplier), forceMode);
            // Drag follows its own time scale, apart from duration; a dragTime of 0 leaves the
            // body's drag alone. Angular drag is a tenth, so 5 gives 0.5.
            if (dragTime > 0.0f) {
                const float drag = dragCurve.Evaluate(e / dragTime) * dragMultiplier;
                body->setDrag(drag);
                body->setAngularDrag(drag / 10.0f);
            }
        }
    }
    // Checked after the push, so the frame that reaches the duration still applies its force. A
    // loop starts again from the present time, and without loop the component idles until the next
    // enable.
    if (e >= duration) {
        if (loop)
            startTime = engine::Time::time();
        else
            running = false;
    }
}

// ---------------------------------------------------------------------------------------------

void ForwardForce::Describe(engine::reflection::ClassBuilder<ForwardForce, engine::MonoBehaviour>& c) {
    c.field("power", &ForwardForce::power);
}

void ForwardForce::Start() { body_ = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>()); }

void ForwardForce::FixedUpdate() {
    if (engine::Rigidbody* body = body_.value.get()) body->AddForce(transform()->forward() * power, forceMode);
}

// Looks the body up itself, because the first enable comes before Start has filled body_. Clearing
// the velocity lets a reused object start without its old motion.
void ForwardForce::OnEnable() {
    if (auto* body = GetComponent<engine::Rigidbody>()) body->setVelocity(Vector3::zero);
}

// ---------------------------------------------------------------------------------------------

void RigidbodyFreezeTimer::Describe(engine::reflection::ClassBuilder<RigidbodyFreezeTimer, engine::MonoBehaviour>& c) {
    c.field("freezeDelay", &RigidbodyFreezeTimer::freezeDelay);
    // OnEnable passes this same name to Invoke, so the two strings have to change together.
    c.method("Freeze", &RigidbodyFreezeTimer::Freeze);
}

// Undoes an earlier Freeze before scheduling the next, so a reused object moves and collides again
// for freezeDelay seconds.
void RigidbodyFreezeTimer::OnEnable() {
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->setIsKinematic(false);
        body->setDetectCollisions(true);
    }
    Invoke("Freeze", freezeDelay);
}

void RigidbodyFreezeTimer::Freeze() {
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->setIsKinematic(true);
        body->setDetectCollisions(false);
    }
}

// ---------------------------------------------------------------------------------------------

void SwapToObjectOnCollision::Describe(
    engine::reflection::ClassBuilder<SwapToObjectOnCollision, engine::MonoBehaviour>& c) {
    c.field("replacement", &SwapToObjectOnCollision::replacement);
}

// The flag lets one swap happen per enable, however many contacts follow. The object itself stays
// active, hidden and held where it hit, so that a later OnEnable can restore it.
void SwapToObjectOnCollision::OnCollisionEnter(const engine::Collision&) {
    if (swapped_) return;
    swapped_ = true;
    if (engine::GameObject* r = replacement.get()) r->SetActive(true);
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->setEnabled(false);
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->setIsKinematic(true);
        body->setDetectCollisions(false);
    }
}

// Mirrors OnCollisionEnter step by step; anything added to the swap needs its reverse here.
void SwapToObjectOnCollision::OnEnable() {
    swapped_ = false;
    if (engine::GameObject* r = replacement.get()) r->SetActive(false);
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->setEnabled(true);
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->setIsKinematic(false);
        body->setDetectCollisions(true);
    }
}

// ---------------------------------------------------------------------------------------------

void SpinOnForwardAxis::Describe(engine::reflection::ClassBuilder<SpinOnForwardAxis, engine::MonoBehaviour>& c) {
    using C = SpinOnForwardAxis;
    c.field("spinSpeed", &C::spinSpeed);
    c.field("spinDuration", &C::spinDuration);
    c.field("startDelay", &C::startDelay);
    c.field("accelerationTime", &C::accelerationTime);
    c.field("stopOnCollision", &C::stopOnCollision);
    c.method("Begin", &C::Begin);
}

void SpinOnForwardAxis::Start() {
    if (stopOnCollision)
        if (EffectController* ec = effectController.get())
            ec->AddCollisionEnterHandler(
                CollisionHandler::Method(this, &SpinOnForwardAxis::OnControllerCollision, "OnControllerCollision"));
    if (startDelay > 0.0f)
        Invoke("Begin", startDelay);
    else
        Begin();
}

// Restarts the count towards spinDuration but keeps speed_, so a spin that is up to speed does not
// ramp up again.
void SpinOnForwardAxis::Begin() {
    spinning_ = true;
    elapsed_ = 0.0f;
}

// Stops the turning until Begin or the next enable; speed_ is kept and picked up from there.
void SpinOnForwardAxis::OnControllerCollision(engine::Object*, const CollisionInfo&) { spinning_ = false; }

void SpinOnForwardAxis::OnEnable() { spinning_ = true; }

void SpinOnForwardAxis::Update() {
    if (!spinning_) return;
    const float dt = engine::Time::deltaTime();
    elapsed_.value += dt;
    // A spinDuration of about 0 means no time limit.
    if (spinDuration > 0.0001f && elapsed_ >= spinDuration) return;
    // The speed climbs in equal parts: 360 over 2 s with frames of 0.5 s adds 90 a frame and gets
    // there in four. If a step overshoots, the next frame sets it back to spinSpeed.
    if (accelerationTime > 0.001f) {
        if (spinSpeed > speed_)
            speed_.value += dt / accelerationTime * spinSpeed;
        else
            speed_ = spinSpeed;
    } else {
        speed_ = spinSpeed;
    }
    transform()->Rotate(Vector3(0, 0, 1), speed_ * dt, engine::Space::Self);
}

}  // namespace effects
