/*
 * Works out where a cover node hides and peeks and which way its cover faces, then answers by line
 * casts whether it shields from a threat. Refresh caches the world positions, and the tests read
 * that cache rather than the transform, so a node moved later is tested at its old place until the
 * positions are updated again.
 */
#include "ai/tactical/CoverNode.h"

#include "engine/core/Transform.h"
#include "engine/coroutines/Waits.h"
#include "engine/log/Debug.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Gizmos.h"

namespace ai {

void CoverNode::Describe(engine::reflection::ClassBuilder<CoverNode, engine::MonoBehaviour>& c) {
    using C = CoverNode;
    c.field("PeekOffset", &C::PeekOffset);
    c.field("GizmoSize", &C::GizmoSize);
    c.field("GizmosOnlyWhenSelected", &C::GizmosOnlyWhenSelected);
    c.field("ObstacleMask", &C::ObstacleMask);
    c.field("Usable", &C::Usable);
    c.field("Occupied", &C::Occupied);
    c.field("UseArc", &C::UseArc);
    c.field("Group", &C::Group);
    c.field("Arc", &C::Arc);
    c.field("Facing", &C::Facing);
    c.field("AutoFacing", &C::AutoFacing);
    c.method("Refresh", &C::Refresh);
    c.method("Disable", &C::Disable);
    c.method("ReleaseAfter", &C::ReleaseAfter);
}

// The order matters: ComputeSide reads the positions and the Facing that the two calls before it
// set.
void CoverNode::Refresh() {
    UpdatePositions();
    DetectFacing();
    ComputeSide();
}

void CoverNode::UpdatePositions() {
    const engine::Transform* t = transform();
    BasePosition = t->position();
    // The offset's x runs along forward and its z along right: (0, 1, 0.5) peeks one unit up and
    // half a unit to the right.
    PeekPosition = BasePosition + t->forward() * PeekOffset.x + t->up() * PeekOffset.y + t->right() * PeekOffset.z;
}

void CoverNode::DetectFacing() {
    if (!AutoFacing) return;
    const engine::Transform* t = transform();
    BasePosition = t->position();
    NearestHitSqr = 999999.0f;
    // Kept when no ray hits, so Facing is then the world's +Z, whatever the node's rotation.
    engine::Vector3 candidate(0.0f, 0.0f, 1.0f);
    const engine::Vector3 directions[] = {t->right(), -t->right(), -t->forward(), t->forward()};
    for (const engine::Vector3& direction : directions) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(BasePosition, direction, hit, engine::Physics::kInfinity, ObstacleMask.value))
            continue;
        engine::Debug::DrawLine(BasePosition, hit.point, engine::Color::red);
        const float distanceSqr = (hit.point - BasePosition).sqrMagnitude();
        // Strictly nearer: on a tie the earlier direction stays.
        if (distanceSqr < NearestHitSqr) {
            NearestHitSqr = distanceSqr;
            candidate = direction;
        }
    }
    Facing = candidate;
}

void CoverNode::ComputeSide() {
    engine::Vector3 h = PeekPosition - BasePosition;
    h.y = 0.0f;
    // Side is the peek offset across Facing in whole units, with its sign. For Facing (0, 0, 1)
    // the turned axis is (1, 0, 0), so a peek 1.2 along x gives 1 and one at 0.4 rounds to 0.
    const engine::Vector3 turned = engine::Quaternion::AngleAxis(90.0f, engine::Vector3::up) * Facing;
    Side = engine::Mathf::RoundToInt(engine::Vector3::Dot(h, turned));
}

bool CoverNode::IsValidAgainst(engine::Vector3 threat) const {
    if (!Usable) return false;
    ++lineCasts;
    if (!engine::Physics::Linecast(BasePosition, threat, ObstacleMask.value)) return false;
    ++lineCasts;
    return !engine::Physics::Linecast(PeekPosition, threat, ObstacleMask.value);
}


bool CoverNode::StillCovers(engine::Vector3 threat) const {
    // The vector runs from the threat to the peek point, so the refused arc lies on the side away
    // from Facing. With Facing (0, 0, 1), Arc 100 and the peek at (0, 1, 0), a threat at (0, 1,
    // -10) gives 0 degrees and fails, while one at (0, 1, 10) gives 180 and goes on to the line
    // cast.
    if (UseArc && engine::Vector3::Angle(Facing, PeekPosition - threat) <= Arc * 0.5f) return false;
    return engine::Physics::Linecast(BasePosition, threat, ObstacleMask.value);
}

void CoverNode::ReleaseAfter(float seconds) { StartCoroutine(ReleaseRoutine(seconds)); }

// Only Usable is restored; Occupied stays as it was.
engine::IEnumerator CoverNode::ReleaseRoutine(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    Usable = true;
}

void CoverNode::OnDrawGizmos() {
    if (!GizmosOnlyWhenSelected) DrawMarkers();
}

void CoverNode::OnDrawGizmosSelected() {
    if (GizmosOnlyWhenSelected) DrawMarkers();
}

void CoverNode::DrawMarkers() {
    // Brings the markers to the node's current place; Facing is not detected again here.
    UpdatePositions();
    engine::Gizmos::setColor(Occupied ? engine::Color::yellow : Usable ? engine::Color::green : engine::Color::red);
    engine::Gizmos::DrawSphere(BasePosition, GizmoSize);
    engine::Gizmos::DrawWireSphere(PeekPosition, 2.0f * GizmoSize);
    if (!UseArc) return;
    const float half = Arc * 0.5f;
    engine::Gizmos::DrawLine(PeekPosition, PeekPosition + Facing);
    engine::Gizmos::DrawLine(PeekPosition, PeekPosition + engine::Quaternion::AngleAxis(half, engine::Vector3::up) * Facing);
    engine::Gizmos::DrawLine(PeekPosition, PeekPosition + engine::Quaternion::AngleAxis(-half, engine::Vector3::up) * Facing);
}

}  // namespace ai
