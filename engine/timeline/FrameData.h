#pragma once
// What a playable's callbacks learn about the frame being evaluated.

#include <cstdint>

namespace engine {

enum class PlayState { Paused = 0, Playing = 1 };

struct FrameData {
    enum class EvaluationType { Evaluate = 0, Playback = 1 };

    std::uint64_t frameId = 0;
    // Seconds the graph advanced for this frame (0 when evaluated in place).
    float deltaTime = 0.0f;
    // The weight of this playable's input in its consumer (1 at the top of a tree).
    float weight = 1.0f;
    // The product of the weights down from the top of the tree.
    float effectiveWeight = 1.0f;
    float effectiveSpeed = 1.0f;
    EvaluationType evaluationType = EvaluationType::Evaluate;
    // The time was set from outside since the last evaluation.
    bool seekOccurred = false;
    // The director wrapped round to the start of a looping timeline this frame.
    bool timeLooped = false;
    // The director holds the end of its timeline.
    bool timeHeld = false;
    PlayState effectivePlayState = PlayState::Paused;
};

}  // namespace engine
