#pragma once
// Marks an object (an invisible trigger or interactable volume) in the editor's gizmo pass with a
// translucent box over its collider's world bounds; nothing in a running game.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_BoundsGizmo : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_BoundsGizmo, engine::MonoBehaviour>& c);

    engine::Color GizmoColor{1.0f, 1.0f, 1.0f, 0.4f};
    engine::Color SelectedGizmoColor{1.0f, 1.0f, 1.0f, 0.4f};
    // Looked up on first use.
    engine::Ref<engine::Collider> Collider;

    void OnDrawGizmos() override;
    void OnDrawGizmosSelected() override;

private:
    void DrawBox(engine::Color color);
};

}  // namespace fp
