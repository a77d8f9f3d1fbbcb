/*
 * Looks up the main camera afresh on each call, so the tools follow a change of camera; without
 * one, both functions throw.
 */
#include "meshtools/fracture/ToolCamera.h"

#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace meshtools {

engine::Camera& MainCameraForTool() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) throw engine::NullReferenceException("Mouse tool: there is no main camera to cast the mouse ray from.");
    return *camera;
}

engine::Ray MouseRay() { return MainCameraForTool().ScreenPointToRay(engine::Input::mousePosition()); }

}  // namespace meshtools
