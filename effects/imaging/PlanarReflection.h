#pragma once
// The mirror math both waters share: the reflection matrix of a plane, a clip plane in a
// camera's space, and a projection made oblique to it.

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace effects::PlanarReflection {

// The plane is (n, d): points p with dot(n, p) + d = 0.
engine::Matrix4x4 ReflectionMatrix(engine::Vector4 plane);
// The plane through point + normal × clipOffset, in the space of worldToCamera; side ±1 picks the half kept.
engine::Vector4 CameraSpacePlane(const engine::Matrix4x4& worldToCamera, engine::Vector3 point, engine::Vector3 normal,
                                 float side, float clipOffset);
// The projection whose near plane is the camera-space plane.
engine::Matrix4x4 Oblique(engine::Matrix4x4 projection, engine::Vector4 plane);

}  // namespace effects::PlanarReflection
