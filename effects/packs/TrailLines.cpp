/*
 * Simulates two kinds of trail as plain lists of world positions and hands them to a LineRenderer
 * every frame. In both, a point and its remaining life share one index, and in the physics trail
 * its velocity does too, so every insertion or removal must touch all the lists together. An
 * update adds points, ages and moves them, drops the expired ones and then draws through drawLine.
 * The lists run in opposite directions: the physics trail expires at the front, the noisy one at
 * the back.
 */
#include "effects/packs/TrailLines.h"

#include <string>

#include "effects/packs/BezierTrail.h"
#include "effects/packs/PackTexts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"

namespace effects {

using engine::Mathf;
using engine::Time;
using engine::Vector3;

namespace {

// Room set aside so that the lists seldom reallocate while growing; it is not a limit on the
// number of points.
constexpr std::size_t kReserved = 500;

// Hands the points to the line, smoothed when asked and there are more than two.
void drawLine(engine::LineRenderer& line, const std::vector<Vector3>& points, bool smooth,
              std::vector<Vector3>& controls, std::vector<Vector3>& drawn, bool leaveOutLast) {
    // The controls and drawn buffers belong to the caller and are filled anew at each call, which
    // saves allocating them every frame. Two points or fewer are drawn straight.
    const std::vector<Vector3>* shown = &points;
    if (smooth && points.size() > 2) {
        const int segments = BezierTrail::BuildControlPoints(points, controls);
        BezierTrail::Flatten(controls, segments, drawn);
        shown = &drawn;
    }
    const std::size_t n = shown->size();
    // The test for zero is needed because n is unsigned and n - 1 would wrap round to a huge
    // count. With smoothing, it is the last smoothed point that is left out, not the last trail
    // point.
    const std::size_t count = leaveOutLast ? (n == 0 ? 0 : n - 1) : n;
    line.SetPositions(std::span<const Vector3>(shown->data(), count));
}

// Returns null after logging when the object has no line; the trails then go on simulating and
// skip the drawing.
engine::LineRenderer* needLine(engine::MonoBehaviour& self) {
    auto* line = self.GetComponent<engine::LineRenderer>();
    if (!line) engine::Debug::LogError(std::string(PackTexts::NoLineRenderer) + self.name(), &self);
    return line;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// PhysicsTrailLine

void PhysicsTrailLine::Describe(engine::reflection::ClassBuilder<PhysicsTrailLine, engine::MonoBehaviour>& c) {
    c.field("pointLifetime", &PhysicsTrailLine::pointLifetime);
    c.field("emitTime", &PhysicsTrailLine::emitTime);
    DescribeSettings(c);
}

void PhysicsTrailLine::Start() {
    Restart();
    started_ = true;
}

// The first enabling comes before Start, which does the restart itself.
void PhysicsTrailLine::OnEnable() {
    if (started_) Restart();
}

void PhysicsTrailLine::Update() { Step(); }

void PhysicsTrailLine::Restart() {
    for (auto* list : {&points_, &velocities_}) {
        list->clear();
        list->reserve(kReserved);
    }
    lives_.clear();
    lives_.reserve(kReserved);
    emitClock_ = 0.0f;
    previous_ = start_ = transform()->position();
    line_ = engine::Ref<engine::LineRenderer>(needLine(*this));
    if (engine::LineRenderer* line = line_.value.get()) {
        line->setPositionCount(0);
        line->setStartColor(engine::Color::white);
        line->setEndColor(engine::Color::white);
    }
    points_.push_back(start_);
    // The first point is an anchor with no life of its own. The expiry scan in Step begins at
    // index 1, so this point goes only when a later one has expired.
    lives_.push_back(0.0f);
    velocities_.push_back(Vector3::zero);
    noiseOffset_ = randomNoiseOffset ? static_cast<float>(engine::Random::Range(0, 10000)) / 1000.0f : 0.0f;
}

void PhysicsTrailLine::addPoints(Vector3 position, float dt) {
    if (emitTime > 0.0001f && emitClock_ > emitTime) return;
    emitClock_ += dt;
    // An empty list offers no last point to measure from, so once Step has cleared the trail, it
    // grows again only after Restart. A spacing of zero would divide by zero below.
    if (points_.empty() || !(minVertexDistance > 0.0f)) return;
    const Vector3 last = points_.back();
    const float d = (position - last).magnitude();
    if (!(d > minVertexDistance)) return;
    const int n = static_cast<int>(d / minVertexDistance);
    const float L = lives_.back();
    for (int i = 1; i < n; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(n);
        points_.push_back(last + (position - last) * f);
        // Lives are blended from the newest point's life up to pointLifetime, so they expire one
        // after another. From a life of 0 with pointLifetime 2, the points at one third and two
        // thirds get about 0.67 and 1.33 seconds.
        lives_.push_back(L + (pointLifetime - L) * f);
        velocities_.push_back(Vector3::zero);
    }
}

void PhysicsTrailLine::Step() {
    const float dt = Time::deltaTime();
    const Vector3 position = transform()->position();
    addPoints(position, dt);

    // Already multiplied by dt, so this is a change of velocity for the frame. The force turns
    // with the object; gravity stays along world down.
    const Vector3 a = Vector3::down * gravity * dt + (transform()->rotation() * force) * dt;
    const bool turbulent = noiseStrength > 0.000001f;
    const bool attenuated = attenuationDistance > 0.01f;
    const float k = noiseStrength * dt * noiseAmplitude / 10.0f;
    const float scroll = (Time::time() + noiseOffset_) * noiseSpeed;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const Vector3 p = points_[i];
        Vector3 acc = a;
        if (turbulent) {
            const Vector3 q = p / noiseScale - Vector3::one * scroll;
            // Noise from 0 to 1 is mapped to -1 to 1, so 0.75 becomes 0.5. Each axis samples a
            // different pair of coordinates, which keeps the three pushes from being equal.
            acc.x += k * (2.0f * Mathf::PerlinNoise(q.z, q.y) - 1.0f);
            acc.y += k * (2.0f * Mathf::PerlinNoise(q.x, q.z) - 1.0f);
            acc.z += k * (2.0f * Mathf::PerlinNoise(q.y, q.x) - 1.0f);
        }
        // The curve scales the whole change, gravity and force included. A point 5 units from the
        // start with a distance of 10 reads the curve at 0.5; beyond 10 it reads the end.
        if (attenuated) acc = acc * attenuationCurve.Evaluate(Mathf::Clamp01((p - start_).magnitude() / attenuationDistance));
        velocities_[i] = velocities_[i] + acc;
    }

    // A frame without time has no speed (rather than an infinite one).
    const Vector3 moved = position - previous_;
    speed_ = dt > 0.0f ? moved.magnitude() / dt : 0.0f;
    previous_ = position;
    // Only the newest point receives a share of the mover's velocity.
    if (!velocities_.empty()) velocities_.back() = velocities_.back() + moved.normalized() * speed_ * inheritVelocity * dt;

    for (std::size_t i = 0; i < points_.size(); ++i) {
        Vector3& v = velocities_[i];
        // Drag removes a fraction per second: 0.5 with a frame of 0.02 s takes away 1 percent.
        if (drag > 0.00001f) v = v - v * drag * dt;
        if (v.magnitude() < 0.00001f) v = Vector3::zero;
        points_[i] = points_[i] + v * dt;
    }

    std::size_t expired = 0;  // the highest expired index, 0 for none
    for (std::size_t i = 1; i < lives_.size(); ++i) {
        lives_[i] -= dt;
        if (lives_[i] <= 0.0f) expired = i;
    }
    if (expired != 0) {
        // When the newest point has expired, the trail is over and all three lists are emptied.
        if (expired == points_.size() - 1) {
            points_.clear();
            lives_.clear();
            velocities_.clear();
        } else {
            // The expired point itself is kept as the new anchor. With expired = 3, entries 0 to 2
            // go and entry 3 moves to index 0, where the scan passes over it.
            const auto n = static_cast<std::ptrdiff_t>(expired);
            points_.erase(points_.begin(), points_.begin() + n);
            lives_.erase(lives_.begin(), lives_.begin() + n);
            velocities_.erase(velocities_.begin(), velocities_.begin() + n);
        }
    }
    draw();
}

void PhysicsTrailLine::draw() {
    engine::LineRenderer* line = line_.value.get();
    if (!line) return;
    line->setPositionCount(static_cast<int>(points_.size()));
    drawLine(*line, points_, smooth, controls_, drawn_, false);
}

// ---------------------------------------------------------------------------------------------
// NoisyTrailLine

void NoisyTrailLine::Describe(engine::reflection::ClassBuilder<NoisyTrailLine, engine::MonoBehaviour>& c) {
    c.field("minVertexDistance", &NoisyTrailLine::minVertexDistance);
    c.field("vertexLifetime", &NoisyTrailLine::vertexLifetime);
    c.field("destroyDelay", &NoisyTrailLine::destroyDelay);
    c.field("smoothCurves", &NoisyTrailLine::smoothCurves);
    c.field("emitWhileStill", &NoisyTrailLine::emitWhileStill);
    c.field("noiseFrequency", &NoisyTrailLine::noiseFrequency);
    c.field("noiseTimeScale", &NoisyTrailLine::noiseTimeScale);
    c.field("noiseAmplitude", &NoisyTrailLine::noiseAmplitude);
    c.field("gravity", &NoisyTrailLine::gravity);
    c.field("turbulenceStrength", &NoisyTrailLine::turbulenceStrength);
    c.field("destroyWhenDisabled", &NoisyTrailLine::destroyWhenDisabled);
}

NoisyTrailLine::NoisyTrailLine() {
    points_.reserve(kReserved);
    lives_.reserve(kReserved);
}

// Copies the settings only; points, lives, line and noise offset start afresh in the copy. A new
// setting must be added to this list by hand, or copies will get its default value.
NoisyTrailLine::NoisyTrailLine(const NoisyTrailLine& other)
    : engine::MonoBehaviour(other),
      minVertexDistance(other.minVertexDistance),
      vertexLifetime(other.vertexLifetime),
      destroyDelay(other.destroyDelay),
      smoothCurves(other.smoothCurves),
      emitWhileStill(other.emitWhileStill),
      noiseFrequency(other.noiseFrequency),
      noiseTimeScale(other.noiseTimeScale),
      noiseAmplitude(other.noiseAmplitude),
      gravity(other.gravity),
      turbulenceStrength(other.turbulenceStrength),
      destroyWhenDisabled(other.destroyWhenDisabled) {
    points_.reserve(kReserved);
    lives_.reserve(kReserved);
}

void NoisyTrailLine::OnEnable() {
    line_ = engine::Ref<engine::LineRenderer>(needLine(*this));
    // The points are world positions, so a line in local space would shift them with the object.
    if (engine::LineRenderer* line = line_.value.get()) line->setUseWorldSpace(true);
    lastDrop_ = transform()->position();
    points_.insert(points_.begin(), lastDrop_);
    lives_.insert(lives_.begin(), vertexLifetime);
    // An offset between 0 and about 10 keeps trails from wobbling in step.
    noiseOffset_ = static_cast<float>(engine::Random::Range(0, 10000000)) / 1000000.0f;
}

void NoisyTrailLine::OnDisable() {
    points_.clear();
    lives_.clear();
    if (destroyWhenDisabled) engine::Object::Destroy(gameObject(), destroyDelay);
}

void NoisyTrailLine::drop(Vector3 position) {
    lastDrop_ = position;
    points_.insert(points_.begin(), position);
    lives_.insert(lives_.begin(), vertexLifetime);
}

void NoisyTrailLine::Update() {
    const Vector3 position = transform()->position();
    // The first test measures from where the last point was dropped, the second from where that
    // point has drifted to. With emitWhileStill, a resting object therefore drops a new point once
    // the newest has drifted far enough or none is left.
    if ((position - lastDrop_).magnitude() > minVertexDistance)
        drop(position);
    else if (emitWhileStill && (points_.empty() || (position - points_.front()).magnitude() > minVertexDistance))
        drop(position);
    ageAndMove(Time::deltaTime());
    draw();
}

void NoisyTrailLine::ageAndMove(float dt) {
    const float T = noiseOffset_ + Time::timeSinceLevelLoad() * noiseTimeScale;
    std::size_t i = 0;
    for (; i < points_.size(); ++i) {
        lives_[i] -= dt;
        // New points enter at the front with a full lifetime, so with an unchanged vertexLifetime
        // the rest of the list is at least as old. The first expired point ends the loop, and
        // everything from it on is cut off below.
        if (lives_[i] <= 0.0f) break;
        Vector3& p = points_[i];
        // The added 10 and 25 keep the axes apart in the noise, so they do not sample the same
        // place for equal coordinates.
        const float x = p.x * noiseFrequency + T, y = p.y * noiseFrequency + T + 10.0f,
                    z = p.z * noiseFrequency + T + 25.0f;
        const Vector3 d(dt * (Mathf::PerlinNoise(y, z) - 0.5f) * noiseAmplitude,
                        dt * (Mathf::PerlinNoise(x, z) - 0.5f) * noiseAmplitude - dt * gravity,
                        dt * (Mathf::PerlinNoise(x, y) - 0.5f) * noiseAmplitude);
        // The strength scales the gravity drift along with the noise; at zero, points stay where
        // they were dropped.
        p = p + d * turbulenceStrength;
    }
    points_.resize(i);
    lives_.resize(i);
}

void NoisyTrailLine::draw() {
    if (engine::LineRenderer* line = line_.value.get()) drawLine(*line, points_, smoothCurves, controls_, drawn_, true);
}

}  // namespace effects
