/*
 * Builds two perpendicular axes in the cut plane and measures every cap point along them, as the
 * common first step for planar mappers.
 */
#include "meshtools/fracture/CutUvMapper.h"

namespace meshtools {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

std::vector<Vector2> CutUvMapper::ProjectOnCap(const std::vector<Vector3>& points, Vector3 planeNormal,
                                               std::vector<Vector4>& tangentsA, std::vector<Vector4>& tangentsB) {
    Vector3 u = Vector3::Cross(planeNormal, Vector3::up);
    // A vertical normal is parallel to up and their cross product vanishes; normalising that would
    // give no axis. Forward cannot be parallel as well.
    if (u == Vector3::zero) u = Vector3::Cross(planeNormal, Vector3::forward);
    Vector3 v = Vector3::Cross(u, planeNormal);
    u.Normalize();
    v.Normalize();
    tangentsA.assign(points.size(), Vector4(u.x, u.y, u.z, 1.0f));
    tangentsB.assign(points.size(), Vector4(u.x, u.y, u.z, -1.0f));
    std::vector<Vector2> projected;
    projected.reserve(points.size());
    for (const Vector3& p : points) projected.emplace_back(Vector3::Dot(p, u), Vector3::Dot(p, v));
    return projected;
}

}  // namespace meshtools
