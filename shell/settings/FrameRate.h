#pragma once
// The frame rate the player chose (key FrameRate: 1 for 30 frames a second, 2 for 60; anything
// else leaves the engine's rate alone), applied again by FrameRateApplier in every scene that
// carries one, and an on-screen frame-time counter.
//
// FrameRateApplier acts in Start, after every Awake of its scene, so a stored choice wins over
// the 60 that the touch input manager sets when it wakes; with nothing stored that 60 stays.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

namespace frame_rate {

inline constexpr int kStoredLow = 1, kStoredHigh = 2;
inline constexpr int kLowRate = 30, kHighRate = 60;

}  // namespace frame_rate

class FrameRateApplier : public engine::MonoBehaviour {
public:
    void Start() override;
};

// Milliseconds per frame and frames a second, smoothed, in white at the top left.
class FrameTimeDisplay : public engine::MonoBehaviour {
public:
    static constexpr float kSmoothing = 0.1f;

    struct Layout {
        int fontSize = 0;
        int labelHeight = 0;
    };
    // Font 5 % and label 2 % of the screen height, in whole pixels.
    static Layout LayoutFor(int screenHeight);
    static std::string TextFor(float smoothedDeltaTime);

    static void Describe(engine::reflection::ClassBuilder<FrameTimeDisplay, engine::MonoBehaviour>& c);

    float smoothedDeltaTime = 0.0f;

    void Update() override;
    void OnGUI() override;
};

}  // namespace game
