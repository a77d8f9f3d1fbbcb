/*
 * Tests a spawn position against the obstruction layers and edits it in place: sideways until the
 * test passes, or vertically onto the ground.
 */
#include "combat/damage/fp_Placement.h"

#include "combat/damage/fp_DamageNames.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "framework/motion/fp_Controller.h"

namespace fp {

bool fp_Placement::IsObstructed(float radius, const engine::Transform* self) const {
    if (!self) return engine::Physics::CheckSphere(Position, radius, damage_names::kObstructionMask);
    for (engine::Collider* c : engine::Physics::OverlapSphere(Position, radius, damage_names::kObstructionMask))
        if (!c->transform()->IsChildOf(self)) return true;
    return false;
}

bool fp_Placement::AdjustPosition(fp_Placement& p, float radius, int attempts, const engine::Transform* self) {
    // A loop rather than the recursion it stands for: a thousand attempts stay off the stack.
    while (true) {
        // The count drops before the test, so 1000 attempts allow 999 tests, and a value of 1
        // fails without testing.
        --attempts;
        if (attempts < 1) {
            engine::Debug::LogWarning("fp_Placement: no free spot found near the spawn position; the spawn waits.");
            return false;
        }
        if (!p.IsObstructed(radius, self)) return true;
        const engine::Vector3 step = engine::Random::insideUnitSphere();
        // Steps add up, so the position can drift well beyond one unit from the start; the height
        // is left alone.
        p.Position.x += step.x;
        p.Position.z += step.z;
    }
}

void fp_Placement::SnapToGround(fp_Placement& p, float radius, float threshold) {
    if (threshold == 0.0f) return;
    engine::RaycastHit hit;
    // With a threshold of 2 at height 5, the sphere sweeps from 7 down to 3. A miss keeps the
    // position; a hit leaves it 0.05 above the contact point.
    if (engine::Physics::SphereCast(p.Position + engine::Vector3::up * threshold, radius, engine::Vector3::down, hit,
                                    threshold * 2.0f, fp_Controller::kPhysicsMask))
        p.Position.y = hit.point.y + 0.05f;
}

}  // namespace fp
