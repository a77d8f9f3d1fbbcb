/*
 * Moves a world-space plane into camera space and folds it into the third row of the projection.
 * UpdateProjection reads the camera's matrices and writes the result back; CalculateObliqueMatrix
 * works on its arguments alone.
 */
#include "levels/sequences/ObliqueClipCamera.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace game {

using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

namespace {

// 0 counts as plus, so a plane with x = 0 still picks a real corner, not the middle of an edge.
float SignOrPlus(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

}  // namespace

void ObliqueClipCamera::Describe(engine::reflection::ClassBuilder<ObliqueClipCamera, engine::MonoBehaviour>& c) {
    c.field("clipPlaneObject", &ObliqueClipCamera::clipPlaneObject);
    c.method("UpdateProjection", &ObliqueClipCamera::UpdateProjection);
    c.method("CalculateObliqueMatrix", &ObliqueClipCamera::CalculateObliqueMatrix);
}

void ObliqueClipCamera::UpdateProjection() {
    const engine::Ref<engine::Camera> camera(GetComponent<engine::Camera>());
    const Matrix4x4 projection = camera->projectionMatrix();
    const Matrix4x4 worldToCamera = camera->worldToCameraMatrix();
    const Vector3 p = worldToCamera.MultiplyPoint(clipPlaneObject->position());
    const Vector3 n = worldToCamera.MultiplyVector(Vector3::down).normalized();
    camera->setProjectionMatrix(CalculateObliqueMatrix(projection, Vector4(n.x, n.y, n.z, -Vector3::Dot(n, p))));
}

Matrix4x4 ObliqueClipCamera::CalculateObliqueMatrix(const Matrix4x4& projection, Vector4 plane) {
    const Vector4 s(SignOrPlus(plane.x), SignOrPlus(plane.y), 1.0f, 1.0f);
    const Vector4 q = projection.inverse() * s;
    // A plane through the far corner q (to rounding) would scale the row by infinity; that
    // projection stays.
    const float along = Vector4::Dot(plane, q);
    if (!std::isfinite(along) || std::abs(along) <= 1e-7f * plane.magnitude() * q.magnitude()) return projection;
    // The scale makes c . q equal 2. Row 3 times q is s.w = 1, so the new row 2 gives 2 - 1 = 1
    // there, z equal to w: the corner stays on the far plane. On the cutting plane c gives 0, so z
    // = -w, the near plane.
    const Vector4 c = plane * (2.0f / along);
    Matrix4x4 m = projection;
    for (int j = 0; j < 4; ++j) m(2, j) = c[j] - m(3, j);
    return m;
}

}  // namespace game
