#pragma once
// Fits the cap's projection on the plane into one rectangle of uv space.

#include "meshtools/fracture/CutUvMapper.h"

namespace meshtools {

class FittedUvMapper : public CutUvMapper {
public:
    static void Describe(engine::reflection::ClassBuilder<FittedUvMapper, CutUvMapper>& c);

    engine::Vector2 uvOffset{0.0f, 0.0f};
    engine::Vector2 uvSize{1.0f, 1.0f};
    // Widen the shorter side of the bounds to a square, keeping them centred.
    bool square = false;
    // Bounds symmetric about the projected local origin.
    bool symmetric = false;

    // An axis on which every point projects alike maps to 0 there.
    void Map(const std::vector<engine::Vector3>& points, engine::Vector3 planeNormal,
             std::vector<engine::Vector4>& tangentsA, std::vector<engine::Vector4>& tangentsB,
             std::vector<engine::Vector2>& uvsA, std::vector<engine::Vector2>& uvsB) override;
};

}  // namespace meshtools
