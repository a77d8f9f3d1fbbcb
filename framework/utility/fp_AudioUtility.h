#pragma once
// Plays one randomly chosen clip of a list as a one-shot, pitched with the game's time scale.

#include <vector>

#include "engine/math/Vector2.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace fp {

class fp_AudioUtility {
public:
    // Nothing without a source, without clips, or when the drawn entry is null. The pitch is
    // the time scale for a range of (1, 1), else a random pitch of the range times the scale.
    static void PlayRandomSound(engine::AudioSource* source, const std::vector<engine::AudioClip*>& clips,
                                engine::Vector2 pitchRange);
    static void PlayRandomSound(engine::AudioSource* source, const std::vector<engine::AudioClip*>& clips);
};

}  // namespace fp
