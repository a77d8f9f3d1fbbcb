/*
 * Describes one off-mesh link to the agents: Awake records where it starts and ends, hands the
 * marker to the registry and picks the animation name. LinkTraversalBehaviour later gets the
 * marker from the registry and reads those fields to play the crossing.
 */
#include "ai/tactical/OffMeshLinkMarker.h"

#include "ai/tactical/AgentNames.h"
#include "ai/tactical/AgentTargetRegistry.h"
#include "engine/log/Debug.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/render/Gizmos.h"

namespace ai {

void OffMeshLinkMarker::Describe(engine::reflection::ClassBuilder<OffMeshLinkMarker, engine::MonoBehaviour>& c) {
    using C = OffMeshLinkMarker;
    c.field("linkKind", &C::linkKind);
    c.field("startPosition", &C::startPosition);
    c.field("endTransform", &C::endTransform);
    c.field("animationName", &C::animationName);
    c.field("drawGizmo", &C::drawGizmo);
    c.field("gizmoRadius", &C::gizmoRadius);
}

void OffMeshLinkMarker::Awake() {
    // The start is a position fixed here, while the end stays a transform whose position is read
    // at each crossing.
    startPosition = transform()->position();
    // Without an OffMeshLink on the object, endTransform keeps the value it was given beforehand.
    if (engine::OffMeshLink* link = GetComponent<engine::OffMeshLink>()) endTransform = link->endTransform();
    if (AgentTargetRegistry* registry = AgentTargetRegistry::Instance())
        registry->AddLinkMarker(this);
    else
        engine::Debug::LogWarning("OffMeshLinkMarker: no AgentTargetRegistry in the scene; '" + name() +
                                      "' is not registered",
                                  this);
    if (linkKind == 1) animationName = names::kLinkJump;
    if (linkKind == 2) animationName = names::kLinkVault;
}

void OffMeshLinkMarker::OnDrawGizmos() {
    if (!drawGizmo) return;
    engine::Gizmos::setColor(engine::Color::blue);
    engine::Gizmos::DrawSphere(transform()->position(), gizmoRadius);
    if (engine::Transform* end = endTransform.get()) engine::Gizmos::DrawLine(transform()->position(), end->position());
}

}  // namespace ai
