#pragma once
// GeometryUtility: view frustums as planes and box tests against them.

#include <array>
#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

namespace engine {

class Camera;

class GeometryUtility {
public:
    // Left, right, bottom, top, near and far, their normals pointing into the frustum.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera* camera);
    // From a world-to-clip matrix (projection times world-to-camera).
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToProjection);
    // True when the box is inside or crosses every plane's positive side.
    static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);
};

}  // namespace engine
