/*
 * Turns a distance along a closed ring of waypoints into a position and heading, and moves a
 * target object ahead of a follower on that ring. CacheLoopGeometry builds a position table and a
 * distance table, and PositionAt, SampleAt and the curved gizmo read that snapshot rather than the
 * live waypoints. The tracker keeps one progress distance, samples the loop with it in Update, and
 * pushes it forward once the follower has passed the sampled point. That distance grows past the
 * loop's length, because the wrapping happens in PositionAt.
 */
#include "utilities/scene/WaypointLoop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Gizmos.h"
#include "engine/runtime/Time.h"
#include "utilities/UtilityNames.h"

namespace utilities {

using engine::Mathf;
using engine::Transform;
using engine::Vector3;

// ---------------------------------------------------------------------------------------------
// WaypointLoop

void WaypointLoop::Describe(engine::reflection::ClassBuilder<WaypointLoop, engine::MonoBehaviour>& c) {
    using C = WaypointLoop;
    c.field("loopList", &C::loopList);
    c.field("smoothCurve", &C::smoothCurve);
    c.field("gizmoSubdivisions", &C::gizmoSubdivisions);
    // Registered with a getter alone, unlike ProgressSample of the tracker, which also has a
    // setter.
    c.property("TotalLength", &C::TotalLength);
    c.method("SampleAt", &C::SampleAt);
    c.method("PositionAt", &C::PositionAt);
    c.method("CacheLoopGeometry", &C::CacheLoopGeometry);
}

void WaypointLoop::Awake() {
    if (loopList.waypoints.size() > 1) CacheLoopGeometry();
    pointCount_ = static_cast<int>(loopList.waypoints.size());
}

// The tables hold one entry more than there are waypoints: the last one repeats waypoint 0 and
// carries the full length. A square with sides of 10 gives distances 0, 10, 20, 30, 40, and
// positions 0 and 4 are equal.
void WaypointLoop::CacheLoopGeometry() {
    const std::size_t count = loopList.waypoints.size();
    cachedPositions_.assign(count + 1, Vector3::zero);
    cumulativeDistances_.assign(count + 1, 0.0f);
    if (count == 0) return;
    float running = 0.0f;
    for (std::size_t i = 0; i <= count; ++i) {
        const Transform* a = loopList.waypoints[i % count].get();
        const Transform* b = loopList.waypoints[(i + 1) % count].get();
        // A pair with a missing end adds no length and leaves entry i at zero, so the entry before
        // a missing waypoint is zeroed as well as its own.
        if (!a || !b) continue;
        cachedPositions_[i] = a->position();
        cumulativeDistances_[i] = running;
        running += Vector3::Distance(a->position(), b->position());
    }
    ascending_ = std::is_sorted(cumulativeDistances_.begin(), cumulativeDistances_.end());
}

// Guards the modulo and the table reads in PositionAt. The count and the tables are filled in
// separate steps, so their sizes are compared here.
bool WaypointLoop::Usable() const noexcept {
    return pointCount_ >= 2 && cumulativeDistances_.size() == static_cast<std::size_t>(pointCount_) + 1 &&
           cumulativeDistances_.back() > 0.0f;
}

Vector3 WaypointLoop::FallbackPosition() {
    if (!warned_) {
        warned_ = true;
        engine::Debug::LogWarning(names::kLoopTooShort, gameObject());
    }
    // Reads the live waypoint, since the cached tables may be empty on this path.
    if (!loopList.waypoints.empty())
        if (const Transform* first = loopList.waypoints.front().get()) return first->position();
    return transform()->position();
}

// With distances 0, 10, 20, 30, 40, both 15 and 20 give index 2, and 0 gives index 0. A distance
// above all entries gives the table's size, which the caller has to clamp.
std::size_t WaypointLoop::FindPoint(float distance) const {
    // The first index whose cumulative distance is not below the distance; a missing waypoint
    // leaves zeros in the table, where only the linear scan finds the same index.
    if (ascending_)
        return static_cast<std::size_t>(
            std::lower_bound(cumulativeDistances_.begin(), cumulativeDistances_.end(), distance) -
            cumulativeDistances_.begin());
    std::size_t point = 0;
    while (point < cumulativeDistances_.size() && cumulativeDistances_[point] < distance) ++point;
    return point;
}

Vector3 WaypointLoop::PositionAt(float distance) {
    if (!Usable()) return FallbackPosition();
    // Filled by the first usable query, so TotalLength reads 0 until a query or a gizmo draw has
    // set it.
    if (totalLength_ == 0.0f) totalLength_ = cumulativeDistances_.back();
    distance = Mathf::Repeat(distance, totalLength_);
    const int n = pointCount_;
    const int point = static_cast<int>(std::min(FindPoint(distance), cumulativeDistances_.size() - 1));
    // The point found is the end of the segment. On the square of side 10, distance 15 finds point
    // 2, so the segment runs from 1 to 2 with a blend of 0.5. Distance 0 finds point 0: the
    // segment starts at waypoint 3, and the blend from 30 down to 0 is 1, which lands on waypoint
    // 0.
    p1_ = (point - 1 + n) % n;
    // Stays unwrapped until the blend is computed. For distance 35 the end is entry 4 at 40,
    // giving a blend of 0.5; wrapped to 0 first, it would be measured against distance 0.
    p2_ = point;
    blend_ = Mathf::InverseLerp(cumulativeDistances_[static_cast<std::size_t>(p1_)],
                                cumulativeDistances_[static_cast<std::size_t>(p2_)], distance);
    if (smoothCurve) {
        p0_ = (point - 2 + n) % n;
        p3_ = (point + 1) % n;
        p2_ = p2_ % n;
        a_ = cachedPositions_[static_cast<std::size_t>(p0_)];
        b_ = cachedPositions_[static_cast<std::size_t>(p1_)];
        c_ = cachedPositions_[static_cast<std::size_t>(p2_)];
        d_ = cachedPositions_[static_cast<std::size_t>(p3_)];
        return EvaluateCatmullRom(a_, b_, c_, d_, blend_);
    }
    return Vector3::Lerp(cachedPositions_[static_cast<std::size_t>(p1_)],
                         cachedPositions_[static_cast<std::size_t>(point)], blend_);
}

LoopSample WaypointLoop::SampleAt(float distance) {
    if (!Usable()) return {FallbackPosition(), Vector3::forward};
    const Vector3 position = PositionAt(distance);
    // The heading is the chord to a point 0.1 further on. That second query wraps too, so the
    // heading carries on across the seam of the loop.
    return {position, (PositionAt(distance + 0.1f) - position).normalized()};
}

// The curve runs from p1 at t = 0 to p2 at t = 1; p0 and p3 just shape the tangents. For values 0,
// 10, 20, 30 and t = 0.5 the result is 15.
Vector3 WaypointLoop::EvaluateCatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

void WaypointLoop::OnDrawGizmos() { DrawLoopGizmos(false); }
void WaypointLoop::OnDrawGizmosSelected() { DrawLoopGizmos(true); }

void WaypointLoop::DrawLoopGizmos(bool selected) {
    loopList.loop = this;
    const std::size_t count = loopList.waypoints.size();
    if (count <= 1) return;
    pointCount_ = static_cast<int>(count);
    CacheLoopGeometry();
    // Assigned outright, because PositionAt fills the length just while it is 0 and the waypoints
    // may have been moved since the last draw.
    totalLength_ = cumulativeDistances_.back();
    engine::Gizmos::setColor(selected ? engine::Color::yellow : engine::Color(1.0f, 1.0f, 0.0f, 0.5f));
    const Transform* first = loopList.waypoints[0].get();
    if (!first) return;
    Vector3 previous = first->position();
    if (smoothCurve) {
        // A loop of no length or a subdivision count of 0 would never end the walk.
        const float step = totalLength_ / gizmoSubdivisions;
        if (!(step > 0.0f) || !std::isfinite(step)) return;
        for (float d = 0.0f; d < totalLength_; d += step) {
            const Vector3 next = PositionAt(d + 1.0f);
            engine::Gizmos::DrawLine(previous, next);
            previous = next;
        }
        engine::Gizmos::DrawLine(previous, first->position());
    } else {
        // The last pass wraps to waypoint 0 and closes the ring. A missing waypoint is bridged by
        // a line from the last one present.
        for (std::size_t n = 0; n < count; ++n) {
            const Transform* next = loopList.waypoints[(n + 1) % count].get();
            if (!next) continue;
            engine::Gizmos::DrawLine(previous, next->position());
            previous = next->position();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// WaypointLoopTracker

void WaypointLoopTracker::Describe(engine::reflection::ClassBuilder<WaypointLoopTracker, engine::MonoBehaviour>& c) {
    using C = WaypointLoopTracker;
    c.field("loop", &C::loop);
    c.field("targetLeadDistance", &C::targetLeadDistance);
    c.field("targetLeadPerSpeed", &C::targetLeadPerSpeed);
    c.field("headingLeadDistance", &C::headingLeadDistance);
    c.field("headingLeadPerSpeed", &C::headingLeadPerSpeed);
    c.field("mode", &C::mode);
    c.field("waypointReachDistance", &C::waypointReachDistance);
    c.field("target", &C::target);
    c.property("ProgressSample", &C::ProgressSample, &C::SetProgressSample);
    c.method("ResetProgress", &C::ResetProgress);
}

void WaypointLoopTracker::Start() {
    if (!target.get())
        target = engine::GameObject::Create(gameObject()->name() + std::string(names::kTargetSuffix))->transform();
    // Measured from where the object starts, so the first frame reads no speed from the origin.
    lastPosition_ = transform()->position();
    // Comes after the target is created, because in WaypointToWaypoint mode the reset moves it.
    ResetProgress();
}

void WaypointLoopTracker::ResetProgress() {
    progressDistance_ = 0.0f;
    waypointIndex_ = 0;
    if (mode != LeadMode::WaypointToWaypoint) return;
    const WaypointLoop* l = loop.get();
    if (!l || l->Waypoints().empty()) return;
    if (const Transform* first = l->Waypoints().front().get())
        target->SetPositionAndRotation(first->position(), first->rotation());
}

void WaypointLoopTracker::Update() {
    WaypointLoop& l = *loop;
    Transform* self = transform();
    const Vector3 own = self->position();
    if (mode == LeadMode::Smooth) {
        const float dt = engine::Time::deltaTime();
        // The frame time doubles as the blend factor, which smooths the speed: from 0, a move of
        // 0.5 in 0.125 s measures 4 and raises speed_ to 0.5. A frame of no time is skipped, as it
        // would divide by zero.
        if (dt > 0.0f) speed_ = Mathf::Lerp(speed_, (lastPosition_ - own).magnitude() / dt, dt);
        // With the default leads and a speed of 10, the target sits 6 ahead of the progress point
        // and takes its heading from 12 ahead.
        target->setPosition(l.SampleAt(progressDistance_ + targetLeadDistance + targetLeadPerSpeed * speed_).position);
        target->setRotation(engine::Quaternion::LookRotation(
            l.SampleAt(progressDistance_ + headingLeadDistance + headingLeadPerSpeed * speed_).direction));
        progressSample_ = l.SampleAt(progressDistance_);
        const Vector3 delta = progressSample_.position - own;
        // A negative dot product means the sampled point lies behind the object. Progress then
        // closes half the gap, so 2 units behind adds 1; it does not move back when the object
        // reverses.
        if (Vector3::Dot(delta, progressSample_.direction) < 0.0f) progressDistance_ += delta.magnitude() * 0.5f;
    } else {
        const auto& waypoints = l.Waypoints();
        // Without waypoints there is nothing to hop to; the progress still follows the loop.
        if (!waypoints.empty()) {
            const int count = static_cast<int>(waypoints.size());
            // The list may have shrunk since the last hop: an index past its end starts it again,
            // as a hop after the last waypoint does.
            if (waypointIndex_ >= count) waypointIndex_ = 0;
            // The reach is measured to the target itself, which stands on the current waypoint
            // after the first placement.
            if ((target->position() - own).magnitude() < waypointReachDistance)
                waypointIndex_ = (waypointIndex_ + 1) % count;
            if (const Transform* w = waypoints[static_cast<std::size_t>(waypointIndex_)].get())
                target->SetPositionAndRotation(w->position(), w->rotation());
        }
        progressSample_ = l.SampleAt(progressDistance_);
        const Vector3 delta = progressSample_.position - own;
        if (Vector3::Dot(delta, progressSample_.direction) < 0.0f) progressDistance_ += delta.magnitude();
    }
    // Kept up to date in both modes, so a switch to Smooth does not read the distance covered
    // meanwhile as one frame's speed.
    lastPosition_ = own;
}

void WaypointLoopTracker::OnDrawGizmos() {
    if (!engine::Application::isPlaying()) return;
    Transform* t = target.get();
    WaypointLoop* l = loop.get();
    if (!t || !l) return;
    engine::Gizmos::setColor(engine::Color::green);
    engine::Gizmos::DrawLine(transform()->position(), t->position());
    engine::Gizmos::DrawWireSphere(l->PositionAt(progressDistance_), 1.0f);
    engine::Gizmos::setColor(engine::Color::yellow);
    engine::Gizmos::DrawLine(t->position(), t->position() + t->forward());
}

}  // namespace utilities
