/*
 * Runs a scan, aim and fire loop. Update keeps one scan timer pending, its callback sets or drops
 * Target, and AimAndFire acts on each frame that has one. Awake has to come first, because it
 * caches the transform and shooter and binds the callback that the timer calls.
 */
#include "inventory/interactables/fp_Turret.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "framework/utility/fp_3DUtility.h"

namespace fp {

using engine::Vector3;

void fp_Turret::Describe(engine::reflection::ClassBuilder<fp_Turret, engine::MonoBehaviour>& c) {
    using C = fp_Turret;
    c.field("SearchRadius", &C::SearchRadius);
    c.field("RotationSpeed", &C::RotationSpeed);
    c.field("ScanInterval", &C::ScanInterval);
    c.field("FireAngle", &C::FireAngle);
    c.method("ScanForTarget", &C::ScanForTarget);
}

void fp_Turret::Awake() {
    shooter_ = GetComponent<fp_Shooter>();
    transform_ = transform();
    scan_.value = fp_Timer::Callback::Method(this, &fp_Turret::ScanForTarget);
}

void fp_Turret::Update() {
    // A changed ScanInterval takes effect when the next timer is started, not on the one already
    // running.
    if (!ScanTimer.value.Active()) fp_Timer::In(ScanInterval, scan_.value, &ScanTimer.value);
    if (Target) AimAndFire();
}

void fp_Turret::ScanForTarget() { Target = Target ? nullptr : FindTarget(); }

engine::Transform* fp_Turret::FindTarget() {
    const Vector3 origin = transform_->position();
    for (engine::Collider* candidate : engine::Physics::OverlapSphere(origin, SearchRadius, kTargetMask)) {
        engine::RaycastHit hit;
        // The line ends one unit above the candidate's origin. Hitting nothing, or the candidate
        // itself, counts as a free view.
        if (engine::Physics::Linecast(origin, candidate->transform()->position() + Vector3(0, 1, 0), hit) &&
            hit.collider.get() != candidate)
            continue;  // the view is blocked
        return candidate->transform();
    }
    return nullptr;
}

void fp_Turret::AimAndFire() {
    engine::Transform* target = Target.get();
    engine::Transform* own = transform_.get();
    engine::Collider* body = target->GetComponent<engine::Collider>();
    const Vector3 aimPoint = body ? body->bounds().center : target->position();
    const Vector3 direction = aimPoint - own->position();
    // The turn per frame is capped: 50 degrees per second at 0.02 s allows 1 degree.
    own->setRotation(engine::Quaternion::RotateTowards(own->rotation(), engine::Quaternion::LookRotation(direction),
                                                       engine::Time::deltaTime() * RotationSpeed));
    // Measured after the turn, so a shot can follow in the frame that brings the target within
    // FireAngle.
    const float angle = fp_3DUtility::LookAtAngle(own->position(), own->forward(), target->position());
    if (std::fabs(angle) < FireAngle)
        if (fp_Shooter* shooter = shooter_.get()) shooter->TryFire();
}

}  // namespace fp
