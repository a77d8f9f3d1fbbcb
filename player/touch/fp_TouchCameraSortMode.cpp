/*
 * Sets orthographic transparency sorting once, at start; without a camera on the object nothing
 * happens.
 */
#include "player/touch/fp_TouchCameraSortMode.h"

#include "engine/render/Camera.h"

namespace fp {

void fp_TouchCameraSortMode::Start() {
    if (auto* camera = GetComponent<engine::Camera>())
        camera->setTransparencySortMode(engine::TransparencySortMode::Orthographic);
}

}  // namespace fp
