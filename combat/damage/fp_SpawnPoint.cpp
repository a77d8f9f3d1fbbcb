/*
 * Finds the scene's spawn points, picks one at random and turns it into a placement for a
 * respawning object. One static set of lists serves all callers; it is filled by the first lookup
 * and emptied on level load or engine reset, after which the next lookup searches again. A
 * placement is built in order: the point's position, a sideways offset, a move out of
 * obstructions, a snap to the ground, then the rotation.
 */
#include "combat/damage/fp_SpawnPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/runtime/FrameHooks.h"

namespace fp {

namespace {

// The built flag tells a search that found nothing from no search at all. The matching list is
// scratch space for the tag lookup; its raw pointers hold only for the call that filled it.
struct SpawnPointLists {
    std::vector<engine::Ref<fp_SpawnPoint>> all;
    bool built = false;
    std::vector<fp_SpawnPoint*> matching;
};

SpawnPointLists& Lists() {
    // The initializer runs once, on first use, so the reset hook is registered a single time.
    static SpawnPointLists lists = [] {
        engine::detail::FrameHooks::AddReset(&fp_SpawnPoint::ClearSpawnPoints);
        SpawnPointLists l;
        l.matching.reserve(50);
        return l;
    }();
    return lists;
}

}  // namespace

void fp_SpawnPoint::Describe(engine::reflection::ClassBuilder<fp_SpawnPoint, engine::MonoBehaviour>& c) {
    using C = fp_SpawnPoint;
    c.field("RandomDirection", &C::RandomDirection);
    c.field("Radius", &C::Radius);
    c.field("GroundSnapThreshold", &C::GroundSnapThreshold);
}

void fp_SpawnPoint::OnLevelWasLoaded(int) { ClearSpawnPoints(); }

void fp_SpawnPoint::ClearSpawnPoints() {
    SpawnPointLists& l = Lists();
    l.all.clear();
    l.built = false;
    l.matching.clear();
}

std::vector<engine::Ref<fp_SpawnPoint>>& fp_SpawnPoint::SpawnPoints() {
    SpawnPointLists& l = Lists();
    if (!l.built) {
        // Set even if the search finds nothing, so a scene without spawn points is not searched
        // again on each call.
        l.built = true;
        for (fp_SpawnPoint* p : engine::Object::FindObjectsOfType<fp_SpawnPoint>()) l.all.emplace_back(p);
    }
    return l.all;
}

fp_SpawnPoint* fp_SpawnPoint::GetRandomSpawnPoint() {
    auto& points = SpawnPoints();
    if (points.empty()) return nullptr;
    // The upper bound is exclusive, so the index stays in the list. The result is null if the
    // chosen point has since been destroyed.
    return points[engine::Random::Range(0, static_cast<int>(points.size()))].get();
}

fp_SpawnPoint* fp_SpawnPoint::GetRandomSpawnPoint(const std::string& tag) {
    auto& matching = Lists().matching;
    matching.clear();
    for (const auto& p : SpawnPoints())
        if (p && p->gameObject()->tag() == tag) matching.push_back(p.get());
    if (matching.empty()) return nullptr;
    if (matching.size() == 1) return matching[0];
    return matching[engine::Random::Range(0, static_cast<int>(matching.size()))];
}

std::shared_ptr<fp_Placement> fp_SpawnPoint::GetRandomPlacement() { return GetRandomPlacement(std::string(), 0.0f); }

std::shared_ptr<fp_Placement> fp_SpawnPoint::GetRandomPlacement(float radius) { return GetRandomPlacement(std::string(), radius); }

std::shared_ptr<fp_Placement> fp_SpawnPoint::GetRandomPlacement(const std::string& tag) { return GetRandomPlacement(tag, 0.0f); }

std::shared_ptr<fp_Placement> fp_SpawnPoint::GetRandomPlacement(const std::string& tag, float radius,
                                                                const engine::Transform* self) {
    if (SpawnPoints().empty()) return nullptr;
    fp_SpawnPoint* point = tag.empty() ? GetRandomSpawnPoint() : GetRandomSpawnPoint(tag);
    // An unmatched tag falls back to any spawn point with a warning, so a mistyped tag still gives
    // a placement.
    if (!point && !tag.empty()) {
        point = GetRandomSpawnPoint();
        engine::Debug::LogWarning("fp_SpawnPoint: no spawn point has the tag '" + tag + "'; a random one is used.");
    }
    if (!point) {
        engine::Debug::LogError(tag.empty() ? std::string("fp_SpawnPoint: the chosen spawn point no longer exists.")
                                            : "fp_SpawnPoint: the chosen spawn point (tag '" + tag + "') no longer exists.");
        return nullptr;
    }
    auto placement = std::make_shared<fp_Placement>();
    placement->Position = point->transform()->position();
    if (point->Radius > 0.0f) {
        // The height part of the offset is dropped. With Radius 4, a sample of (0.5, 0.6, -0.25)
        // moves the placement by 2 in x and -1 in z.
        const engine::Vector3 offset = engine::Random::insideUnitSphere() * point->Radius;
        placement->Position.x += offset.x;
        placement->Position.z += offset.z;
    }
    // A zero radius skips both the obstruction test and the ground snap, leaving the placement at
    // the height of the point.
    if (radius != 0.0f) {
        if (!fp_Placement::AdjustPosition(*placement, radius, 1000, self)) return nullptr;
        fp_Placement::SnapToGround(*placement, radius, point->GroundSnapThreshold);
    }
    placement->Rotation = point->RandomDirection
                              ? engine::Quaternion::Euler(engine::Vector3::up * engine::Random::Range(0.0f, 360.0f))
                              : point->transform()->rotation();
    return placement;
}

}  // namespace fp
