/*
 * Finds a subject's camera angle by searching its objects afresh on every call, and exposes the
 * field to reflection under its own name.
 */
#include "dialogue/sequencer/DefaultCameraAngle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace dialogue {

void DefaultCameraAngle::Describe(engine::reflection::ClassBuilder<DefaultCameraAngle, engine::MonoBehaviour>& c) {
    c.field("cameraAngle", &DefaultCameraAngle::cameraAngle);
}

std::string DefaultCameraAngle::AngleOf(const engine::Ref<engine::Transform>& subject) {
    const engine::Transform* live = subject.get();
    if (!live) return std::string(StandardCameraAngle);
    // The false leaves inactive objects out of the search.
    const DefaultCameraAngle* found = live->GetComponentInChildren<DefaultCameraAngle>(false);
    return found ? found->cameraAngle : std::string(StandardCameraAngle);
}

}  // namespace dialogue
