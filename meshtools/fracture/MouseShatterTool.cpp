/*
 * On the frame the primary button goes down, casts the mouse ray and sends the shatter message,
 * with the hit point, to the object of the collider hit.
 */
#include "meshtools/fracture/MouseShatterTool.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/fracture/ToolCamera.h"

namespace meshtools {

void MouseShatterTool::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    const engine::Ray ray = MouseRay();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit)) return;
    // An object with no handler for the message ignores the click.
    hit.collider->gameObject()->SendMessage(kShatterMessage, engine::reflection::Value(hit.point),
                                            engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace meshtools
