#pragma once
// An editor marker: a unit cube and a forward line in the object's local space, in one colour
// normally and another when the object is selected.

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_GizmoBox : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_GizmoBox, engine::MonoBehaviour>& c);

    void OnDrawGizmos() override { Draw(GizmoColor); }
    void OnDrawGizmosSelected() override { Draw(SelectedGizmoColor); }

    engine::Color GizmoColor{1, 1, 1, 0.4f};
    engine::Color SelectedGizmoColor{160.0f / 255.0f, 1.0f, 100.0f / 255.0f, 100.0f / 255.0f};

private:
    void Draw(engine::Color color);
};

}  // namespace fp
