/*
 * Lets the user drag a rigid body with the left mouse button. Update watches the button and
 * remembers the body, the grabbed point and its distance; FixedUpdate then pulls that point
 * towards the mouse in each physics step until the button is released.
 */
#include "meshtools/fracture/MouseForceTool.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Time.h"
#include "meshtools/fracture/ToolCamera.h"

namespace meshtools {

using engine::Input;
using engine::Vector3;

void MouseForceTool::Describe(engine::reflection::ClassBuilder<MouseForceTool, engine::MonoBehaviour>& c) {
    c.field("strength", &MouseForceTool::strength);
}

void MouseForceTool::Update() {
    if (!grabbed_ && Input::GetMouseButtonDown(0)) {
        const engine::Ray ray = MouseRay();
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(ray, hit))
            if (engine::Rigidbody* body = hit.rigidbody()) {
                grabbed_ = body;
                // Kept in the body's local space, so the point follows the body as it moves and
                // turns.
                anchor_ = body->transform()->InverseTransformPoint(hit.point);
                grabDistance_ = hit.distance;
            }
    }
    if (grabbed_ && Input::GetMouseButtonUp(0)) grabbed_ = nullptr;
}

void MouseForceTool::FixedUpdate() {
    engine::Rigidbody* body = grabbed_.get();
    if (!body) return;
    const Vector3 mouse = Input::mousePosition();
    const Vector3 target = MainCameraForTool().ScreenToWorldPoint(Vector3(mouse.x, mouse.y, grabDistance_));
    const Vector3 anchor = body->transform()->TransformPoint(anchor_);
    engine::Debug::DrawLine(target, anchor, engine::Color::red);
    // The pull grows with the offset, like a spring. Strength 10, offset 2 and a step of 0.02 give
    // an impulse of 0.4, the same as a force of 20 over that step.
    body->AddForceAtPosition((target - anchor) * (strength * engine::Time::fixedDeltaTime()), anchor,
                             engine::ForceMode::Impulse);
}

}  // namespace meshtools
