#pragma once
// Where a spawn puts an object: a position and a rotation, with the obstruction test and the
// two operations that move a placement to a free spot and onto the ground.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace fp {

class fp_Placement {
public:
    fp_Placement() = default;
    fp_Placement(engine::Vector3 position, engine::Quaternion rotation) : Position(position), Rotation(rotation) {}
    virtual ~fp_Placement() = default;
    fp_Placement(const fp_Placement&) = default;
    fp_Placement& operator=(const fp_Placement&) = default;

    // Something on the spawn-obstruction layers (21, 28, 30) within the radius. The colliders of
    // `self` and its children never count: an object is no obstacle to its own return.
    virtual bool IsObstructed(float radius = 1.0f, const engine::Transform* self = nullptr) const;

    // Walks the position at random, at most one unit a step on the ground plane, until it is
    // free; false (with a warning) when the attempts run out.
    static bool AdjustPosition(fp_Placement& p, float radius, int attempts = 1000,
                               const engine::Transform* self = nullptr);
    // Drops the position onto the ground found within the threshold above and below it.
    static void SnapToGround(fp_Placement& p, float radius, float threshold);

    engine::Vector3 Position = engine::Vector3::zero;
    engine::Quaternion Rotation = engine::Quaternion::identity;
};

}  // namespace fp
