/*
 * Keeps all time values in one Clock that moves only when the loop calls it. Each frame BeginFrame
 * advances the frame clocks, NextFixedStep is called until it returns false to let the fixed clock
 * catch up, and EndFixedSteps switches the getters back to frame time. Setters change the settings
 * that the following calls read.
 */
#include "engine/runtime/Time.h"

#include <algorithm>

#include "engine/log/Debug.h"

namespace engine {
namespace {

// The running totals are doubles, so that small steps still add up exactly enough after a long
// run; most getters narrow them to float.
struct Clock {
    double time = 0.0;
    double deltaTime = 0.0;
    double unscaledTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double fixedTime = 0.0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    double smoothDeltaTime = 0.0;
    double realtime = 0.0;
    double levelLoadTime = 0.0;
    int frameCount = 0;
    bool inFixedStep = false;
};

Clock& clock() {
    static Clock c;
    return c;
}

}  // namespace

float Time::time() {
    const Clock& c = clock();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}

double Time::timeAsDouble() {
    const Clock& c = clock();
    return c.inFixedStep ? c.fixedTime : c.time;
}

float Time::deltaTime() {
    const Clock& c = clock();
    return c.inFixedStep ? c.fixedDeltaTime : static_cast<float>(c.deltaTime);
}

float Time::unscaledTime() { return static_cast<float>(clock().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(clock().unscaledDeltaTime); }
float Time::fixedTime() { return static_cast<float>(clock().fixedTime); }
float Time::fixedDeltaTime() { return clock().fixedDeltaTime; }

void Time::setFixedDeltaTime(float value) {
    if (value <= 0.0f) {
        Debug::LogWarning("Time.fixedDeltaTime must be positive.");
        return;
    }
    clock().fixedDeltaTime = value;
}

float Time::maximumDeltaTime() { return clock().maximumDeltaTime; }

void Time::setMaximumDeltaTime(float value) {
    if (value > 0.0f) clock().maximumDeltaTime = value;
}

float Time::timeScale() { return clock().timeScale; }

void Time::setTimeScale(float value) {
    if (value < 0.0f) {
        Debug::LogError("Time.timeScale is out of range. Needs to be between 0 and 100.");
        return;
    }
    // Values above 100 are clamped silently, while negative ones are refused above and leave the
    // old scale in place.
    clock().timeScale = std::min(value, 100.0f);
}

float Time::smoothDeltaTime() { return static_cast<float>(clock().smoothDeltaTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(clock().realtime); }
void Time::setRealtimeSinceStartup(float value) { clock().realtime = value; }
float Time::timeSinceLevelLoad() { return static_cast<float>(clock().time - clock().levelLoadTime); }
int Time::frameCount() { return clock().frameCount; }
bool Time::inFixedTimeStep() { return clock().inFixedStep; }

void Time::BeginFrame(double realDelta) {
    Clock& c = clock();
    ++c.frameCount;
    c.unscaledDeltaTime = realDelta;
    c.unscaledTime += realDelta;
    c.realtime += realDelta;
    // The cap comes before the scale: a 0.5 s frame with a cap of 1/3 and a scale of 2 advances
    // game time by about 0.667 s, while the unscaled clocks get the full 0.5 s.
    c.deltaTime = std::min(realDelta, static_cast<double>(c.maximumDeltaTime)) * c.timeScale;
    c.time += c.deltaTime;
    // The first frame sets the average; later ones move it a fifth of the way to the new value, so
    // 0.020 followed by a 0.030 frame gives 0.022.
    c.smoothDeltaTime = c.frameCount == 1 ? c.deltaTime : c.smoothDeltaTime + (c.deltaTime - c.smoothDeltaTime) * 0.2;
}

// Advances at most one step per call, and what is left over waits for a later frame: with time at
// 0.05 and a step of 0.02 it returns true at 0.02 and 0.04, then false because 0.06 is past 0.05.
// The last 0.01 counts towards the next frame's steps.
bool Time::NextFixedStep() {
    Clock& c = clock();
    // A little slack keeps float steps from dropping one at an exact boundary.
    if (c.fixedTime + c.fixedDeltaTime > c.time + 1e-7) return false;
    c.fixedTime += c.fixedDeltaTime;
    c.inFixedStep = true;
    return true;
}

// NextFixedStep leaves the flag set even when it returns false, so the loop has to clear it here.
void Time::EndFixedSteps() { clock().inFixedStep = false; }

void Time::LevelLoaded() { clock().levelLoadTime = clock().time; }

// Also returns the fixed step, maximum delta and time scale to their defaults.
void Time::Reset() { clock() = Clock(); }

}  // namespace engine
