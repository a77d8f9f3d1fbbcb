#pragma once
// Point-in-triangle tests in 3D about a plane normal, without projecting to 2D.

#include "engine/math/Vector3.h"

namespace meshtools {

class TriangleTests {
public:
    // False for a degenerate triangle; points on an edge or a corner count as inside.
    static bool PointInTriangle(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b, engine::Vector3 c,
                                engine::Vector3 n);
    // About the triangle's own normal.
    static bool PointInTriangle(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b, engine::Vector3 c);
};

}  // namespace meshtools
