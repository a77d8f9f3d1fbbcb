#pragma once
// Every cap vertex of both sides gets one colour.

#include "meshtools/fracture/ColorMapper.h"

namespace meshtools {

class FlatColorMapper : public ColorMapper {
public:
    static void Describe(engine::reflection::ClassBuilder<FlatColorMapper, ColorMapper>& c);

    engine::Color32 fillColor{0, 255, 255, 255};

    void Map(const std::vector<engine::Vector3>& points, engine::Vector3 planeNormal,
             std::vector<engine::Color32>& colorsA, std::vector<engine::Color32>& colorsB) override;
};

}  // namespace meshtools
