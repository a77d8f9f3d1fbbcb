/*
 * Draws one clip at random and plays it over whatever the source is already playing. The overload
 * without a range passes (1, 1), which skips the random pitch factor.
 */
#include "framework/utility/fp_AudioUtility.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"

namespace fp {

void fp_AudioUtility::PlayRandomSound(engine::AudioSource* source, const std::vector<engine::AudioClip*>& clips,
                                      engine::Vector2 pitchRange) {
    if (source == nullptr || clips.empty()) return;
    // The index relies on Range leaving out its upper bound: three clips give 0, 1 or 2.
    engine::AudioClip* clip = clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    if (clip == nullptr) return;
    // Sounds follow slow motion.
    float pitch = engine::Time::timeScale();
    if (pitchRange != engine::Vector2(1.0f, 1.0f)) pitch *= engine::Random::Range(pitchRange.x, pitchRange.y);
    // The pitch stays on the source; nothing here puts it back after the one-shot.
    source->setPitch(pitch);
    source->PlayOneShot(clip);
}

void fp_AudioUtility::PlayRandomSound(engine::AudioSource* source, const std::vector<engine::AudioClip*>& clips) {
    PlayRandomSound(source, clips, engine::Vector2(1.0f, 1.0f));
}

}  // namespace fp
