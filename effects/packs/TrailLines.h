#pragma once
// The two trail lines: each drops points behind its moving object into the LineRenderer on the
// same object, ages them and moves them while they live, and draws them straight or smoothed
// through BezierTrail.
//
// PhysicsTrailLine: points along the path at minVertexDistance spacing for emitTime seconds,
// drifting under gravity, a constant local force, drag, Perlin turbulence (scaled by distance
// from the start with the attenuation curve) and a share of the mover's velocity; oldest first.
//
// NoisyTrailLine: a point whenever the object has moved minVertexDistance, living vertexLifetime
// seconds under Perlin turbulence and a downward drift; newest first; the oldest drawn entry is
// left out of the line.

#include <vector>

#include "effects/controller/EffectEvents.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/LineRenderer.h"

namespace effects {

// The drift, turbulence and drawing settings of a physics trail line, which particle trails copy
// into every trail they make.
struct TrailLineSettings {
    float minVertexDistance = 0.01f;
    float gravity = 0.01f;
    engine::Vector3 force;
    float inheritVelocity = 0.0f;
    float drag = 0.01f;
    float noiseScale = 1.0f;
    float noiseSpeed = 0.5f;
    bool randomNoiseOffset = false;
    float noiseAmplitude = 2.0f;
    float noiseStrength = 0.1f;
    engine::AnimationCurve attenuationCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 1);
    float attenuationDistance = -1.0f;
    bool smooth = false;

    // Their fields, for the class description of a script that has them.
    template <class Builder>
    static void DescribeSettings(Builder& c) {
        c.field("minVertexDistance", &TrailLineSettings::minVertexDistance);
        c.field("gravity", &TrailLineSettings::gravity);
        c.field("force", &TrailLineSettings::force);
        c.field("inheritVelocity", &TrailLineSettings::inheritVelocity);
        c.field("drag", &TrailLineSettings::drag);
        c.field("noiseScale", &TrailLineSettings::noiseScale);
        c.field("noiseSpeed", &TrailLineSettings::noiseSpeed);
        c.field("randomNoiseOffset", &TrailLineSettings::randomNoiseOffset);
        c.field("noiseAmplitude", &TrailLineSettings::noiseAmplitude);
        c.field("noiseStrength", &TrailLineSettings::noiseStrength);
        c.field("attenuationCurve", &TrailLineSettings::attenuationCurve);
        c.field("attenuationDistance", &TrailLineSettings::attenuationDistance);
        c.field("smooth", &TrailLineSettings::smooth);
    }
};

class PhysicsTrailLine : public engine::MonoBehaviour, public TrailLineSettings {
public:
    static void Describe(engine::reflection::ClassBuilder<PhysicsTrailLine, engine::MonoBehaviour>& c);
    float pointLifetime = 2.0f;
    float emitTime = 2.0f;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void Restart();
    void Step();

    const std::vector<engine::Vector3>& points() const noexcept { return points_; }
    const std::vector<float>& lives() const noexcept { return lives_; }
    const std::vector<engine::Vector3>& velocities() const noexcept { return velocities_; }

private:
    void addPoints(engine::Vector3 position, float dt);
    void draw();

    NotCopied<engine::Ref<engine::LineRenderer>> line_;
    NotCopied<bool> started_;
    std::vector<engine::Vector3> points_, velocities_, controls_, drawn_;
    std::vector<float> lives_;
    float emitClock_ = 0.0f;
    engine::Vector3 previous_, start_;
    float speed_ = 0.0f;
    float noiseOffset_ = 0.0f;
};

class NoisyTrailLine : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<NoisyTrailLine, engine::MonoBehaviour>& c);
    float minVertexDistance = 0.1f;
    float vertexLifetime = 1.0f;
    float destroyDelay = 3.0f;
    bool smoothCurves = false;
    bool emitWhileStill = false;
    float noiseFrequency = 1.0f;
    float noiseTimeScale = 0.1f;
    float noiseAmplitude = 1.0f;
    float gravity = 1.0f;
    float turbulenceStrength = 1.0f;
    bool destroyWhenDisabled = false;

    NoisyTrailLine();
    NoisyTrailLine(const NoisyTrailLine& other);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Newest first.
    const std::vector<engine::Vector3>& points() const noexcept { return points_; }

private:
    void drop(engine::Vector3 position);
    void ageAndMove(float dt);
    void draw();

    NotCopied<engine::Ref<engine::LineRenderer>> line_;
    engine::Vector3 lastDrop_;
    std::vector<engine::Vector3> points_, controls_, drawn_;
    std::vector<float> lives_;
    float noiseOffset_ = 0.0f;
};

}  // namespace effects
