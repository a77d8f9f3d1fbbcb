/*
 * Gives each cap point the same configured colour on both sides, replacing what the lists held;
 * positions and normal play no part.
 */
#include "meshtools/fracture/FlatColorMapper.h"

namespace meshtools {

void FlatColorMapper::Describe(engine::reflection::ClassBuilder<FlatColorMapper, ColorMapper>& c) {
    c.field("fillColor", &FlatColorMapper::fillColor);
}

void FlatColorMapper::Map(const std::vector<engine::Vector3>& points, engine::Vector3,
                          std::vector<engine::Color32>& colorsA, std::vector<engine::Color32>& colorsB) {
    colorsA.assign(points.size(), fillColor);
    colorsB = colorsA;
}

}  // namespace meshtools
