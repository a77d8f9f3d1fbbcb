#pragma once
// Keeps a rig's camera in front of walls: probes from the pivot back toward the camera and
// pulls the camera in to the nearest solid hit (quickly), letting it out again (slowly) once the
// way is clear. Bodies bearing `ignoreTag` (the player by default) never count.

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflection/ClassBuilder.h"
#include "utilities/UtilityNames.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace utilities {

// Orders ray hits nearest first.
struct HitDistanceComparer {
    bool operator()(const engine::RaycastHit& a, const engine::RaycastHit& b) const noexcept {
        return a.distance < b.distance;
    }
};

class WallClipGuard : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<WallClipGuard, engine::MonoBehaviour>& c);
    void Start() override;
    void LateUpdate() override;

    bool isProtecting() const noexcept { return isProtecting_; }
    float currentDistance() const noexcept { return currentDistance_; }
    float restDistance() const noexcept { return restDistance_; }

    float clipMoveTime = 0.05f;
    float returnTime = 0.4f;
    float probeRadius = 0.1f;
    float closestDistance = 0.5f;
    std::string ignoreTag{names::kPlayerTag};

private:
    bool Counts(const engine::Collider* collider) const;

    bool isProtecting_ = false;
    engine::Ref<engine::Transform> camera_;
    engine::Ref<engine::Transform> pivot_;
    float restDistance_ = 0.0f;
    float currentDistance_ = 0.0f;
    float distanceVelocity_ = 0.0f;
    engine::Ray probe_;
    std::vector<engine::RaycastHit> hits_;
    HitDistanceComparer comparer_;
};

}  // namespace utilities
