/*
 * Projects the cap points onto the plane, finds their bounds, optionally widens these, and maps
 * them linearly onto the rectangle given by uvOffset and uvSize. Both sides receive the same uvs.
 */
#include "meshtools/fracture/FittedUvMapper.h"

#include <algorithm>
#include <cmath>

namespace meshtools {

using engine::Vector2;

void FittedUvMapper::Describe(engine::reflection::ClassBuilder<FittedUvMapper, CutUvMapper>& c) {
    c.field("uvOffset", &FittedUvMapper::uvOffset);
    c.field("uvSize", &FittedUvMapper::uvSize);
    c.field("square", &FittedUvMapper::square);
    c.field("symmetric", &FittedUvMapper::symmetric);
}

namespace {
// A zero range would divide by zero; that axis maps to 0 instead.
float Reciprocal(float range) { return range != 0.0f ? 1.0f / range : 0.0f; }
}  // namespace

void FittedUvMapper::Map(const std::vector<engine::Vector3>& points, engine::Vector3 planeNormal,
                         std::vector<engine::Vector4>& tangentsA, std::vector<engine::Vector4>& tangentsB,
                         std::vector<Vector2>& uvsA, std::vector<Vector2>& uvsB) {
    const std::vector<Vector2> projected = ProjectOnCap(points, planeNormal, tangentsA, tangentsB);
    uvsA.clear();
    // Without points there are no bounds to start from, and front() on an empty vector is
    // undefined.
    if (projected.empty()) {
        uvsB.clear();
        return;
    }
    Vector2 min = projected.front(), max = projected.front();
    for (const Vector2& q : projected) {
        min = Vector2::Min(min, q);
        max = Vector2::Max(max, q);
    }
    const Vector2 extent = max - min;
    if (square) {
        const float s = std::max(extent.x, extent.y);
        // Half the missing length goes to each end: an extent of 4 by 2 gets a pad of {0, 1}, so y
        // grows to 4 around the same centre.
        const Vector2 pad((s - extent.x) * 0.5f, (s - extent.y) * 0.5f);
        min -= pad;
        max += pad;
    }
    if (symmetric) {
        // The larger magnitude counts for both ends: -1 to 3 becomes -3 to 3, which puts the
        // origin at the middle of the rectangle.
        const float ax = std::max(std::fabs(min.x), std::fabs(max.x));
        const float ay = std::max(std::fabs(min.y), std::fabs(max.y));
        max = Vector2(ax, ay);
        min = Vector2(-ax, -ay);
    }
    const Vector2 scale(Reciprocal(max.x - min.x), Reciprocal(max.y - min.y));
    uvsA.reserve(projected.size());
    for (const Vector2& q : projected) {
        const Vector2 n((q.x - min.x) * scale.x, (q.y - min.y) * scale.y);
        uvsA.emplace_back(uvOffset.x + uvSize.x * n.x, uvOffset.y + uvSize.y * n.y);
    }
    uvsB = uvsA;
}

}  // namespace meshtools
