#pragma once
// The camera a mouse tool works through: the main camera, or the engine's null-reference error.

#include "engine/render/Camera.h"

namespace meshtools {

engine::Camera& MainCameraForTool();
// The main camera's ray through the mouse position.
engine::Ray MouseRay();

}  // namespace meshtools
