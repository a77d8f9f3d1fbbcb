/*
 * Draws the marker for both gizmo callbacks, which differ only in the colour they pass to Draw.
 */
#include "combat/weapons/fp_GizmoBox.h"

#include "engine/core/Transform.h"
#include "engine/render/Gizmos.h"

namespace fp {

void fp_GizmoBox::Describe(engine::reflection::ClassBuilder<fp_GizmoBox, engine::MonoBehaviour>& c) {
    c.field("GizmoColor", &fp_GizmoBox::GizmoColor);
    c.field("SelectedGizmoColor", &fp_GizmoBox::SelectedGizmoColor);
}

void fp_GizmoBox::Draw(engine::Color color) {
    // Set before drawing: the matrix carries position, rotation and scale, so the shapes below can
    // use fixed local coordinates.
    engine::Gizmos::setMatrix(transform()->localToWorldMatrix());
    engine::Gizmos::setColor(color);
    engine::Gizmos::DrawCube(engine::Vector3::zero, engine::Vector3::one);
    engine::Gizmos::setColor(engine::Color(0, 0, 0, 1));
    engine::Gizmos::DrawLine(engine::Vector3::zero, engine::Vector3::forward);
}

}  // namespace fp
