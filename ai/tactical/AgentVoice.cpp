/*
 * Picks and plays weighted random voice clips for an agent, and lets an emitter alert chosen teams
 * around it through the scene's registry. A clip is played only after the switch, the audio
 * source, the busy time and the chance have all let it through.
 */
#include "ai/tactical/AgentVoice.h"

#include <algorithm>

#include "ai/tactical/AgentNames.h"
#include "ai/tactical/AgentTargetRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"

namespace ai {

void AgentVoice::Describe(engine::reflection::ClassBuilder<AgentVoice, engine::MonoBehaviour>& c) {
    using C = AgentVoice;
    c.field("voiceEnabled", &C::voiceEnabled);
    c.field("painChance", &C::painChance);
    c.field("extraChance", &C::extraChance);
    c.field("alertChance", &C::alertChance);
    c.field("shieldBreakChance", &C::shieldBreakChance);
    c.field("coverChance", &C::coverChance);
    c.field("reloadChance", &C::reloadChance);
    c.method("PlayPain", &C::PlayPain);
    // Both names reach the same method, so callers by either name get the same line.
    c.method(names::kPlayExtra, &C::PlayExtra);
    c.method(names::kPlayExtraAlias, &C::PlayExtra);
    c.method("PlayAlert", &C::PlayAlert);
    c.method("PlayShieldBreak", &C::PlayShieldBreak);
    c.method("PlayCover", &C::PlayCover);
    c.method("PlayReload", &C::PlayReload);
}

engine::AudioClip* AgentVoice::Play(float chance, std::span<const WeightedClip> set) {
    if (!voiceEnabled) return nullptr;
    const engine::AudioSource* source = GetComponent<engine::AudioSource>();
    // PlayClipAtPoint is static and not given this source, so busyUntil_, not isPlaying(), keeps
    // the clips started here from overlapping.
    if (!source || source->isPlaying() || engine::Time::time() < busyUntil_) return nullptr;
    if (!(chance > engine::Random::value()) || set.empty()) return nullptr;
    int total = 0;
    for (const WeightedClip& entry : set) total += std::max(0, entry.weight);
    if (total <= 0) return nullptr;
    // Weights 3, 0 and 1 give a total of 4 and r from 0 to 3: 0 to 2 pick the first clip, 3 the
    // third. Zero and negative weights are never picked.
    int r = engine::Random::Range(0, total);
    for (const WeightedClip& entry : set) {
        r -= std::max(0, entry.weight);
        if (r >= 0) continue;
        engine::AudioClip* clip = entry.clip.get();
        // A picked entry without a clip means silence, not a second draw, and leaves busyUntil_ as
        // it was.
        if (!clip) return nullptr;
        engine::AudioSource::PlayClipAtPoint(clip, transform()->position());
        busyUntil_ = engine::Time::time() + clip->length();
        return clip;
    }
    return nullptr;
}

void AgentNoiseEmitter::Describe(engine::reflection::ClassBuilder<AgentNoiseEmitter, engine::MonoBehaviour>& c) {
    using C = AgentNoiseEmitter;
    c.field("noiseRadius", &C::noiseRadius);
    c.field("teams", &C::teams);
    c.field("unreadRadius", &C::unreadRadius);
    c.method(names::kMakeNoise, &C::MakeNoise);
}

void AgentNoiseEmitter::MakeNoise() {
    if (AgentTargetRegistry* registry = AgentTargetRegistry::Instance())
        registry->AlertTeamsInRadius(teams, transform()->position(), noiseRadius);
}

}  // namespace ai
