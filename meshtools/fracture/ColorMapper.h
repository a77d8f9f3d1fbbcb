#pragma once
// Colours for the cap vertices of a cut, placed on the object that fractures.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace meshtools {

class ColorMapper : public engine::MonoBehaviour {
public:
    // One colour per cap point for side A (the side the normal points to) and side B; the two
    // outputs may be equal.
    virtual void Map(const std::vector<engine::Vector3>& points, engine::Vector3 planeNormal,
                     std::vector<engine::Color32>& colorsA, std::vector<engine::Color32>& colorsB) = 0;

protected:
    ColorMapper() = default;
    ColorMapper(const ColorMapper&) = default;
};

}  // namespace meshtools
