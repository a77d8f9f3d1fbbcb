#pragma once
// A closed route through waypoint objects and a tracker that keeps a target ahead on it.
//
// The loop caches the waypoint positions and cumulative distances once (Awake); a query wraps
// its distance into the loop's length, finds the segment by the cumulative distances and
// evaluates a Catmull-Rom curve through the neighbours (or a straight segment). A loop with
// fewer than two waypoints or no length answers waypoint 0 (its own position without one),
// heading forward, and warns once. Queries write the loop's scratch members: one at a time.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class Transform;
}

namespace utilities {

class WaypointLoop;

struct WaypointLoopList {
    engine::Ref<WaypointLoop> loop;  // set by the loop when it draws its gizmos
    std::vector<engine::Ref<engine::Transform>> waypoints;
};

struct LoopSample {
    engine::Vector3 position;
    engine::Vector3 direction;
};

class WaypointLoop : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<WaypointLoop, engine::MonoBehaviour>& c);
    void Awake() override;
    void OnDrawGizmos() override;
    void OnDrawGizmosSelected() override;

    const std::vector<engine::Ref<engine::Transform>>& Waypoints() const noexcept { return loopList.waypoints; }
    float TotalLength() const noexcept { return totalLength_; }
    LoopSample SampleAt(float distance);
    engine::Vector3 PositionAt(float distance);
    static engine::Vector3 EvaluateCatmullRom(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                              engine::Vector3 p3, float t);
    void CacheLoopGeometry();

    WaypointLoopList loopList;
    bool smoothCurve = true;
    float gizmoSubdivisions = 100.0f;

private:
    void DrawLoopGizmos(bool selected);
    // True when the caches describe a loop that can be sampled.
    bool Usable() const noexcept;
    engine::Vector3 FallbackPosition();
    std::size_t FindPoint(float distance) const;

    int pointCount_ = 0;
    std::vector<engine::Vector3> cachedPositions_;
    std::vector<float> cumulativeDistances_;
    bool ascending_ = true;  // the cumulative distances never fall (no missing waypoint)
    float totalLength_ = 0.0f;
    bool warned_ = false;

    // Scratch of the last query.
    int p0_ = 0, p1_ = 0, p2_ = 0, p3_ = 0;
    float blend_ = 0.0f;
    engine::Vector3 a_, b_, c_, d_;
};

class WaypointLoopTracker : public engine::MonoBehaviour {
public:
    enum class LeadMode : int { Smooth = 0, WaypointToWaypoint = 1 };

    static void Describe(engine::reflection::ClassBuilder<WaypointLoopTracker, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;
    void OnDrawGizmos() override;
    void ResetProgress();

    LoopSample ProgressSample() const noexcept { return progressSample_; }
    void SetProgressSample(LoopSample value) noexcept { progressSample_ = value; }
    float progressDistance() const noexcept { return progressDistance_; }
    int waypointIndex() const noexcept { return waypointIndex_; }
    float speed() const noexcept { return speed_; }

    engine::Ref<WaypointLoop> loop;
    float targetLeadDistance = 5.0f;
    float targetLeadPerSpeed = 0.1f;
    float headingLeadDistance = 10.0f;
    float headingLeadPerSpeed = 0.2f;
    LeadMode mode = LeadMode::Smooth;
    float waypointReachDistance = 4.0f;
    engine::Ref<engine::Transform> target;

private:
    LoopSample progressSample_;
    float progressDistance_ = 0.0f;
    int waypointIndex_ = 0;
    engine::Vector3 lastPosition_;
    float speed_ = 0.0f;
};

}  // namespace utilities
