#pragma once
// Projects the cap on the plane at a fixed number of uv units per local unit.

#include "meshtools/fracture/CutUvMapper.h"

namespace meshtools {

class ScaledUvMapper : public CutUvMapper {
public:
    static void Describe(engine::reflection::ClassBuilder<ScaledUvMapper, CutUvMapper>& c);

    engine::Vector2 uvScale{1.0f, 1.0f};

    void Map(const std::vector<engine::Vector3>& points, engine::Vector3 planeNormal,
             std::vector<engine::Vector4>& tangentsA, std::vector<engine::Vector4>& tangentsB,
             std::vector<engine::Vector2>& uvsA, std::vector<engine::Vector2>& uvsB) override;
};

}  // namespace meshtools
