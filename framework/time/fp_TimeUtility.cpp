/*
 * Controls the engine's global time scale and physics step from one shared state. The first use
 * records the physics step, and later scale changes are computed from that record. Setting and
 * fading pass through the clamp, while pausing writes the engine's scale directly and keeps the
 * old one for unpausing. A global reset clears the record, so the next use takes it again.
 */
#include "framework/time/fp_TimeUtility.h"

#include <cmath>
#include <string>

#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberFormat.h"

namespace fp {
namespace {

using engine::Mathf;
using engine::Time;

struct State {
    bool initialised = false;
    bool paused = false;
    float initialFixedDeltaTime = 0.02f;
};

State& TheState() {
    static State state;
    return state;
}

std::string Number(float value) { return engine::NumberFormat::InvariantSingle(value, "R"); }

}  // namespace

void fp_TimeUtility::EnsureInitialised() {
    State& s = TheState();
    if (s.initialised) return;
    // Kept outside State so that it survives Reset; otherwise each use after a reset would add the
    // hook again.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::detail::FrameHooks::AddReset(&fp_TimeUtility::Reset);
    }
    s.initialised = true;
    s.initialFixedDeltaTime = Time::fixedDeltaTime();
}

void fp_TimeUtility::Reset() {
    // The fields first: writing them counts as a use, which the state's reset then undoes.
    MinTimeScale = 0.1f;
    MaxTimeScale = 1.0f;
    TimeScaleBeforePause = 1.0f;
    TheState() = State();
}

float fp_TimeUtility::InitialFixedDeltaTime() {
    EnsureInitialised();
    return TheState().initialFixedDeltaTime;
}

float fp_TimeUtility::TimeScale() { return Time::timeScale(); }

void fp_TimeUtility::SetTimeScale(float value) {
    EnsureInitialised();
    Time::setTimeScale(ClampTimeScale(value));
    // Computed from the recorded step, not the current one, so repeated calls don't compound: 0.02
    // at scale 0.5 gives 0.01 each time.
    Time::setFixedDeltaTime(TheState().initialFixedDeltaTime * Time::timeScale());
}

float fp_TimeUtility::AdjustedTimeScale() {
    EnsureInitialised();
    // After SetTimeScale(0.5) from a 0.02 step, the step is 0.01 and the result is 1 / (0.5 * 2) =
    // 1. A 0.01 step at scale 1 gives 0.5.
    return 1.0f / (Time::timeScale() * (0.02f / Time::fixedDeltaTime()));
}

void fp_TimeUtility::FadeTimeScale(float targetTimeScale, float fadeSpeed) {
    EnsureInitialised();
    // Compared with the target as given, so a target below the bounds warns on every call.
    if (Time::timeScale() == targetTimeScale) return;
    const float target = ClampTimeScale(targetTimeScale);
    // At a frame time of 1/60 and a fadeSpeed of 0.2, the fade covers a fifth of the remaining
    // distance: from 1 toward 0.1 it reaches 0.82.
    SetTimeScale(Mathf::Lerp(Time::timeScale(), target, Time::deltaTime() * 60.0f * fadeSpeed));
    // Fractional steps only approach the target, so the last 0.01 is closed here and the equality
    // test above can end the fade.
    if (std::fabs(Time::timeScale() - target) < 0.01f) SetTimeScale(target);
}

bool fp_TimeUtility::Paused() {
    EnsureInitialised();
    return TheState().paused;
}

void fp_TimeUtility::SetPaused(bool value) {
    EnsureInitialised();
    State& s = TheState();
    // Pausing twice would otherwise save the scale of 0, and unpausing would then restore 0.
    if (value == s.paused) return;
    s.paused = value;
    if (value) {
        TimeScaleBeforePause = Time::timeScale();
        Time::setTimeScale(0.0f);
    } else {
        Time::setTimeScale(TimeScaleBeforePause);
        TimeScaleBeforePause = 1.0f;
    }
}

float fp_TimeUtility::ClampTimeScale(float value) {
    // NaN fails both range comparisons below and would pass through unclamped, so it is caught
    // first.
    if (std::isnan(value)) {
        // A NaN scale would stop nothing and poison every timer; keep the scale in force.
        engine::Debug::LogWarning("fp_TimeUtility: a time scale of NaN was ignored.");
        return Mathf::Clamp(Time::timeScale(), MinTimeScale, MaxTimeScale);
    }
    if (value < MinTimeScale || value > MaxTimeScale) {
        const float clamped = Mathf::Clamp(value, MinTimeScale, MaxTimeScale);
        engine::Debug::LogWarning("fp_TimeUtility: the time scale must be between " + Number(MinTimeScale) + " and " +
                                  Number(MaxTimeScale) + "; " + Number(value) + " was clamped to " + Number(clamped) +
                                  ".");
        return clamped;
    }
    return value;
}

}  // namespace fp
