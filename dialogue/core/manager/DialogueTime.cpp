/*
 * Keeps one process-wide dialogue clock whose source depends on the mode: the engine's scaled
 * time, a value set by hand, or real time with pauses cut out. Pausing and reading go through the
 * same shared state, so waits measured on this clock stretch with a pause.
 */
#include "dialogue/core/manager/DialogueTime.h"

#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"

namespace dialogue {
namespace {

struct State {
    float customTime = 0.0f;
    bool isPaused = false;
    float realtimeWhenPaused = 0.0f;
    float totalRealtimePaused = 0.0f;
    TimeMode mode = TimeMode::Realtime;
};

State& state() {
    static State s;
    // The static initializer hooks Reset in once, on first access, however often the state is
    // read.
    static const bool registered = (engine::detail::FrameHooks::AddReset(&DialogueTime::Reset), true);
    (void)registered;
    return s;
}

// Tools.ApproximatelyZero; kept here so the clock needs nothing but the engine's time.
bool ApproximatelyZero(float value) { return value < 0.0001f; }

}  // namespace

TimeMode DialogueTime::Mode() { return state().mode; }

void DialogueTime::setMode(TimeMode mode) { state().mode = mode; }

float DialogueTime::Time() {
    const State& s = state();
    switch (s.mode) {
        case TimeMode::Gameplay:
            return engine::Time::time();
        case TimeMode::Custom:
            return s.customTime;
        default:
            // Paused at 10 and resumed at 15, the clock holds 10 throughout, then continues from
            // 15 - 5 = 10.
            return (s.isPaused ? s.realtimeWhenPaused : engine::Time::realtimeSinceStartup()) - s.totalRealtimePaused;
    }
}

void DialogueTime::setTime(float seconds) { state().customTime = seconds; }

bool DialogueTime::IsPaused() {
    const State& s = state();
    if (s.mode == TimeMode::Gameplay) return ApproximatelyZero(engine::Time::timeScale());
    return s.isPaused;
}

void DialogueTime::setIsPaused(bool paused) {
    State& s = state();
    switch (s.mode) {
        case TimeMode::Gameplay:
            engine::Time::setTimeScale(paused ? 0.0f : 1.0f);
            break;
        case TimeMode::Realtime:
            // Only a real change of state counts; repeating a pause would otherwise move the
            // frozen time forward.
            if (!s.isPaused && paused) {
                s.realtimeWhenPaused = engine::Time::realtimeSinceStartup();
            } else if (s.isPaused && !paused) {
                s.totalRealtimePaused += engine::Time::realtimeSinceStartup() - s.realtimeWhenPaused;
            }
            break;
        default:
            break;
    }
    s.isPaused = paused;
}

bool DialogueTime::WaitForSeconds::MoveNext() const {
    // The wait starts at the first poll, not at construction; zero seconds ends it right there.
    if (!started_) {
        started_ = true;
        start_ = Time();
    }
    return Time() < start_ + seconds_;
}

void DialogueTime::Reset() { state() = State{}; }

}  // namespace dialogue
