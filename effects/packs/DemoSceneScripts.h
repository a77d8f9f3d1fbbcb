#pragma once
// The demo scenes' helpers: one orbit routine behind both orbit cameras (SmoothMouseOrbit and
// OrbitCamera), one frame counter behind both frame-rate labels (FpsCounter, refreshed each
// second, and FrameRateLabel, each half second and doubled), and the UI scale both menus use.

#include <string>

#include "effects/controller/EffectEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"

namespace effects {

// 1 below 200 dots per inch, else dpi / 200.
float DemoUiScale();

// The orbit of a camera about a target while a mouse button is held outside the menu area.
struct Orbit {
    float yaw = 0.0f, pitch = 0.0f, lastDistance = 0.0f;
    // One late update: `distance` is raised to 2, then moved by the wheel.
    void Step(engine::Transform* camera, engine::Transform* target, float& distance, float xSpeed, float ySpeed,
              float minPitch, float maxPitch);
    static float ClampAngle(float angle, float min, float max);

private:
    void Place(engine::Transform* camera, engine::Transform* target, float distance) const;
};

// Frames counted over a period; `shown` is the count of the last full period.
struct FrameCounter {
    float countdown = 0.0f;
    int frames = 0;
    float shown = 0.0f;
    void Step(float dt, float period);
};

class SmoothMouseOrbit : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SmoothMouseOrbit, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> target;
    float distance = 10.0f;
    float xSpeed = 250.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    const Orbit& orbit() const noexcept { return orbit_.value; }
    void Start() override;
    void LateUpdate() override;

private:
    NotCopied<Orbit> orbit_;
};

class OrbitCamera : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<OrbitCamera, engine::MonoBehaviour>& c);
    engine::Ref<engine::Transform> target;
    float distance = 10.0f;
    float yawSpeed = 250.0f;
    float pitchSpeed = 120.0f;
    float minPitch = -20.0f;
    float maxPitch = 80.0f;
    const Orbit& orbit() const noexcept { return orbit_.value; }
    void Start() override;
    void LateUpdate() override;

private:
    NotCopied<Orbit> orbit_;
};

class FpsCounter : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FpsCounter, engine::MonoBehaviour>& c);
    std::string text() const;
    void Update() override;
    void OnGUI() override;

private:
    NotCopied<FrameCounter> counter_;
};

class FrameRateLabel : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FrameRateLabel, engine::MonoBehaviour>& c);
    std::string text() const;
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    NotCopied<FrameCounter> counter_;
};

}  // namespace effects
