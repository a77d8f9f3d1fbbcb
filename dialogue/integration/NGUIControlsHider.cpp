/*
 * HideAll is bound by name and resolves each group at call time, so empty slots and groups whose
 * owner is gone are skipped.
 */
#include "dialogue/integration/NGUIControlsHider.h"

#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void NGUIControlsHider::Describe(engine::reflection::ClassBuilder<NGUIControlsHider, engine::MonoBehaviour>& c) {
    c.method("HideAll", &NGUIControlsHider::HideAll);
}

void NGUIControlsHider::HideAll() {
    for (const ControlsGroupRef& group : groups)
        if (AbstractUIControls* controls = group.get()) controls->SetActive(false);
}

}  // namespace dialogue
