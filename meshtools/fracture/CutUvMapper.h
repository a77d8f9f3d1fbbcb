#pragma once
// Tangents and texture coordinates for the cap vertices of a cut, placed on the object that
// fractures. The plane axes both planar mappers project onto live here.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace meshtools {

class CutUvMapper : public engine::MonoBehaviour {
public:
    // One tangent and one uv per cap point for each side; outputs may share contents.
    virtual void Map(const std::vector<engine::Vector3>& points, engine::Vector3 planeNormal,
                     std::vector<engine::Vector4>& tangentsA, std::vector<engine::Vector4>& tangentsB,
                     std::vector<engine::Vector2>& uvsA, std::vector<engine::Vector2>& uvsB) = 0;

protected:
    CutUvMapper() = default;
    CutUvMapper(const CutUvMapper&) = default;

    // u across the cap (falling back to forward when the normal is vertical) and v = u x n, both
    // normalised; fills the tangents (w +1 for side A, -1 for B) and answers each point's projection.
    static std::vector<engine::Vector2> ProjectOnCap(const std::vector<engine::Vector3>& points,
                                                     engine::Vector3 planeNormal,
                                                     std::vector<engine::Vector4>& tangentsA,
                                                     std::vector<engine::Vector4>& tangentsB);
};

}  // namespace meshtools
