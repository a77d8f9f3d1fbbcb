/*
 * Gives both sides of a cut the same uvs, taken from the flat projection of the cap points and
 * scaled by uvScale; the tangents come from ProjectOnCap.
 */
#include "meshtools/fracture/ScaledUvMapper.h"

namespace meshtools {

using engine::Vector2;

void ScaledUvMapper::Describe(engine::reflection::ClassBuilder<ScaledUvMapper, CutUvMapper>& c) {
    c.field("uvScale", &ScaledUvMapper::uvScale);
}

void ScaledUvMapper::Map(const std::vector<engine::Vector3>& points, engine::Vector3 planeNormal,
                         std::vector<engine::Vector4>& tangentsA, std::vector<engine::Vector4>& tangentsB,
                         std::vector<Vector2>& uvsA, std::vector<Vector2>& uvsB) {
    const std::vector<Vector2> projected = ProjectOnCap(points, planeNormal, tangentsA, tangentsB);
    uvsA.clear();
    if (!projected.empty()) {
        Vector2 min = projected.front();
        // Measuring from the minimum starts the uvs at zero: x from -1 to 3 with scale 2 gives u
        // from 0 to 8.
        for (const Vector2& q : projected) min = Vector2::Min(min, q);
        uvsA.reserve(projected.size());
        for (const Vector2& q : projected) uvsA.emplace_back((q.x - min.x) * uvScale.x, (q.y - min.y) * uvScale.y);
    }
    uvsB = uvsA;
}

}  // namespace meshtools
