/*
 * Turns a mouse stroke into one cutting plane and sends it to the object under the stroke. Update
 * stores the press position, waits for the release, then casts rays along the stroke until one
 * hits.
 */
#include "meshtools/fracture/MouseSplitTool.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Plane.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/ClassBuilder.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/fracture/ToolCamera.h"

namespace meshtools {

using engine::Input;
using engine::Vector3;

void MouseSplitTool::Describe(engine::reflection::ClassBuilder<MouseSplitTool, engine::MonoBehaviour>& c) {
    c.field("rayCount", &MouseSplitTool::rayCount);
}

void MouseSplitTool::Update() {
    if (Input::GetMouseButtonDown(0)) {
        pressPosition_ = Input::mousePosition();
        dragging_ = true;
    }
    // A release counts only after a press seen by this component, so a stale press position is not
    // used.
    if (!(Input::GetMouseButtonUp(0) && dragging_)) return;
    releasePosition_ = Input::mousePosition();
    engine::Camera& camera = MainCameraForTool();
    const float depth = camera.nearClipPlane();
    const Vector3 from = camera.ScreenToWorldPoint(Vector3(pressPosition_.x, pressPosition_.y, depth));
    const Vector3 to = camera.ScreenToWorldPoint(Vector3(releasePosition_.x, releasePosition_.y, depth));
    const Vector3 stroke = to - from;
    // With rayCount 5 the samples lie at 0, 0.2, 0.4, 0.6 and 0.8 of the stroke; a count of zero
    // or less casts nothing.
    for (int i = 0; i < rayCount; ++i) {
        const Vector3 sample =
            pressPosition_ + (releasePosition_ - pressPosition_) * (static_cast<float>(i) / static_cast<float>(rayCount));
        const engine::Ray ray = camera.ScreenPointToRay(sample);
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(ray, hit)) continue;
        const engine::Plane plane(Vector3::Cross(stroke, ray.direction()).normalized(), hit.point);
        hit.collider->gameObject()->SendMessage(kSplitMessage, engine::reflection::Value(std::vector<engine::Plane>{plane}),
                                                engine::SendMessageOptions::DontRequireReceiver);
        // One stroke splits at most one object.
        break;
    }
    dragging_ = false;
}

}  // namespace meshtools
