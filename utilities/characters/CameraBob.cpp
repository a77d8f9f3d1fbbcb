/*
 * Computes camera positions and view angles over time for controllers that own these objects. The
 * head bob is polled: Setup stores the resting position and the curve length, then Evaluate
 * returns a position and advances the phase. The landing dip and the view kick are coroutine
 * bodies; the dip leaves its current value in a member for the owner to read between waits, while
 * the kick writes to the camera itself. The kick measures from the field of view stored in Setup,
 * so Setup comes first.
 */
#include "utilities/characters/CameraBob.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/coroutines/Waits.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "utilities/UtilityNames.h"

namespace utilities {

using engine::Vector3;

void CurveHeadBob::Setup(engine::Camera* camera, float baseInterval) {
    Setup(camera ? camera->transform() : nullptr, baseInterval);
}

void CurveHeadBob::Setup(engine::Transform* camera, float baseInterval) {
    baseInterval_ = baseInterval;
    if (camera) originalCameraPosition_ = camera->localPosition();
    const auto& keys = bobCurve.keys();
    // The time of the last key is the length of one cycle. It is read here once, so a curve
    // changed later needs another Setup.
    curveLength_ = keys.empty() ? 0.0f : keys.back().time;
}

// The position is worked out before the cycles advance, so the first call shows phase 0. A second
// call in the same frame would advance the phase twice.
Vector3 CurveHeadBob::Evaluate(float speed) {
    const float x = originalCameraPosition_.x + bobCurve.Evaluate(horizontalCycle) * horizontalRange;
    const float y = originalCameraPosition_.y + bobCurve.Evaluate(verticalCycle) * verticalRange;
    // A base interval of 0 would send the cycles to infinity and the camera to NaN: stand still.
    if (baseInterval_ > 0.0f) {
        // Speed 5 over 0.02 s with a base interval of 5 adds 0.02, so a curve of length 2 repeats
        // after 10 units of travel.
        const float step = speed * engine::Time::deltaTime() / baseInterval_;
        horizontalCycle += step;
        verticalCycle += step * verticalToHorizontalRatio;
    }
    // Subtracting instead of resetting keeps the overshoot: with length 2, a cycle of 2.05 goes on
    // from 0.05.
    if (horizontalCycle > curveLength_) horizontalCycle -= curveLength_;
    if (verticalCycle > curveLength_) verticalCycle -= curveLength_;
    return Vector3(x, y, 0.0f);
}

engine::IEnumerator LandingBob::PlayDip() {
    float t = 0.0f;
    while (t < bobDuration) {
        offset_ = engine::Mathf::Lerp(0.0f, bobAmount, t / bobDuration);
        t += engine::Time::deltaTime();
        co_await engine::WaitForFixedUpdate{};
    }
    t = 0.0f;
    while (t < bobDuration) {
        offset_ = engine::Mathf::Lerp(bobAmount, 0.0f, t / bobDuration);
        t += engine::Time::deltaTime();
        co_await engine::WaitForFixedUpdate{};
    }
    // The loop's last value stops short of 0, so the rest position is set outright. A duration of
    // 0 skips both loops and their divisions and ends here at once.
    offset_ = 0.0f;
}

void FovKick::Setup(engine::Camera* camera) {
    if (!camera) throw std::invalid_argument(std::string(names::kFovKickNoCamera));
    // Both checks come before the first assignment, so a throw leaves the earlier camera and field
    // of view in place.
    if (!increaseCurve) throw std::invalid_argument(std::string(names::kFovKickNoCurve));
    camera_ = camera;
    originalFov_ = camera->fieldOfView();
}

// The stored original field of view stays that of the camera given to Setup.
void FovKick::ChangeCamera(engine::Camera* camera) { camera_ = camera; }

// A fraction of the increase, compared with seconds as the kick always has.
float FovKick::StartTime() const {
    const engine::Camera* camera = camera_.get();
    if (!camera || fovIncrease == 0.0f) return 0.0f;
    // With an original view of 60, an increase of 3 and a current view of 61.5 the result is 0.5.
    return std::fabs((camera->fieldOfView() - originalFov_) / fovIncrease);
}

engine::IEnumerator FovKick::RaiseFov() {
    float t = StartTime();
    while (t < timeToIncrease) {
        // Fetched anew on each pass, because the camera can be replaced or go away during the
        // wait.
        engine::Camera* camera = camera_.get();
        if (!camera || !increaseCurve) co_return;
        camera->setFieldOfView(originalFov_ + increaseCurve->Evaluate(t / timeToIncrease) * fovIncrease);
        t += engine::Time::deltaTime();
        co_await engine::WaitForEndOfFrame{};
    }
}

engine::IEnumerator FovKick::LowerFov() {
    float t = StartTime();
    while (t > 0.0f) {
        engine::Camera* camera = camera_.get();
        if (!camera || !increaseCurve) co_return;
        camera->setFieldOfView(originalFov_ + increaseCurve->Evaluate(t / timeToDecrease) * fovIncrease);
        t -= engine::Time::deltaTime();
        co_await engine::WaitForEndOfFrame{};
    }
    if (engine::Camera* camera = camera_.get()) camera->setFieldOfView(originalFov_);
}

}  // namespace utilities
