#pragma once
// The engine's clock. Simulated: the loop advances it by the frames it is told to step,
// never from the wall clock. Inside FixedUpdate, `time` and `deltaTime` are those of the step.

namespace engine {

class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float fixedTime();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float value);
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float value);
    static float timeScale();
    static void setTimeScale(float value);  // negative values are refused
    static float smoothDeltaTime();
    static float realtimeSinceStartup();
    static void setRealtimeSinceStartup(float value);
    static float timeSinceLevelLoad();
    static int frameCount();
    static bool inFixedTimeStep();

    // Internal to the loop.
    static void BeginFrame(double realDelta);
    static bool NextFixedStep();  // advances the fixed clock when a step is due
    static void EndFixedSteps();
    static void LevelLoaded();
    static void Reset();
    static double timeAsDouble();
};

}  // namespace engine
