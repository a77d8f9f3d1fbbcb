/*
 * Both gizmo hooks pass their colour to one shared routine, which fills the collider's world
 * bounds with it and draws nothing when the object has no collider.
 */
#include "inventory/interactables/fp_BoundsGizmo.h"

#include "engine/render/Gizmos.h"

namespace fp {

void fp_BoundsGizmo::Describe(engine::reflection::ClassBuilder<fp_BoundsGizmo, engine::MonoBehaviour>& c) {
    c.field("GizmoColor", &fp_BoundsGizmo::GizmoColor);
    c.field("SelectedGizmoColor", &fp_BoundsGizmo::SelectedGizmoColor);
}

void fp_BoundsGizmo::DrawBox(engine::Color color) {
    // Repeated on each draw until a collider is found, so one added later is picked up.
    if (!Collider) Collider = GetComponent<engine::Collider>();
    engine::Collider* collider = Collider.get();
    if (!collider) return;
    engine::Gizmos::setColor(color);
    engine::Gizmos::setMatrix(engine::Matrix4x4::identity);  // the bounds are in world space
    const engine::Bounds bounds = collider->bounds();
    engine::Gizmos::DrawCube(bounds.center, bounds.size());
}

void fp_BoundsGizmo::OnDrawGizmos() { DrawBox(GizmoColor); }
void fp_BoundsGizmo::OnDrawGizmosSelected() { DrawBox(SelectedGizmoColor); }

}  // namespace fp
