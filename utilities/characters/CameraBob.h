#pragma once
// Camera motion that the first-person controllers embed and drive: a curve-driven head bob, the
// dip after a landing, and a field-of-view kick. Plain objects; their timed parts are coroutine
// bodies that the owning component starts, so they run only while it lives.

#include <optional>

#include "engine/coroutines/IEnumerator.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Transform;
}

namespace utilities {

// Speed into a bobbing local position. One curve cycle covers `curve length` base intervals of
// travel; the local z of the result is always 0.
class CurveHeadBob {
public:
    void Setup(engine::Camera* camera, float baseInterval);
    void Setup(engine::Transform* camera, float baseInterval);
    engine::Vector3 Evaluate(float speed);

    float horizontalRange = 0.33f;
    float verticalRange = 0.33f;
    engine::AnimationCurve bobCurve{engine::Keyframe(0.0f, 0.0f), engine::Keyframe(0.5f, 1.0f),
                                    engine::Keyframe(1.0f, 0.0f), engine::Keyframe(1.5f, -1.0f),
                                    engine::Keyframe(2.0f, 0.0f)};
    float verticalToHorizontalRatio = 1.0f;

    float horizontalCycle = 0.0f;
    float verticalCycle = 0.0f;

private:
    float baseInterval_ = 0.0f;
    engine::Vector3 originalCameraPosition_;
    float curveLength_ = 0.0f;
};

class LandingBob {
public:
    // Down to bobAmount over bobDuration, then back, one step per fixed update; ends at 0.
    engine::IEnumerator PlayDip();
    float Offset() const noexcept { return offset_; }

    float bobDuration = 0.0f;
    float bobAmount = 0.0f;

private:
    float offset_ = 0.0f;
};

class FovKick {
public:
    // Throws std::invalid_argument naming the camera or the curve when either is missing.
    void Setup(engine::Camera* camera);
    void ChangeCamera(engine::Camera* camera);
    // Widen and narrow the view; a kick that starts part-way continues from there.
    engine::IEnumerator RaiseFov();
    engine::IEnumerator LowerFov();

    engine::Camera* camera() const noexcept { return camera_.get(); }
    float originalFov() const noexcept { return originalFov_; }

    float fovIncrease = 3.0f;
    float timeToIncrease = 1.0f;
    float timeToDecrease = 1.0f;
    std::optional<engine::AnimationCurve> increaseCurve;

private:
    float StartTime() const;

    engine::Ref<engine::Camera> camera_;
    float originalFov_ = 0.0f;
};

}  // namespace utilities
