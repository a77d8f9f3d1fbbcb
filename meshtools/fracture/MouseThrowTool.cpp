/*
 * On a primary button press, spawns a copy of the prefab at the mouse ray's origin and sets its
 * velocity along the ray.
 */
#include "meshtools/fracture/MouseThrowTool.h"

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/ClassBuilder.h"
#include "meshtools/fracture/ToolCamera.h"

namespace meshtools {

void MouseThrowTool::Describe(engine::reflection::ClassBuilder<MouseThrowTool, engine::MonoBehaviour>& c) {
    c.field("prefab", &MouseThrowTool::prefab);
    c.field("speed", &MouseThrowTool::speed);
}

void MouseThrowTool::Update() {
    // Without a prefab the click is ignored.
    if (!engine::Input::GetMouseButtonDown(0) || !prefab) return;
    const engine::Ray ray = MouseRay();
    engine::GameObject* thrown = engine::Object::Instantiate(prefab.get(), ray.origin, engine::Quaternion::identity);
    // A copy without a rigid body is still spawned, just given no velocity.
    if (engine::Rigidbody* body = thrown->GetComponent<engine::Rigidbody>()) body->setVelocity(ray.direction() * speed);
}

}  // namespace meshtools
