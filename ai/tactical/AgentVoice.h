#pragma once
// The soldier's barks: six categories of weighted clip sets (pain, extra, alert, shield break,
// cover, reload), each played with its chance at the agent's position. A line blocks the next for
// its clip's length: lines play as one-shot objects at a point, so the agent's own AudioSource
// (which must exist) only reports lines played through it.
//
// AgentNoiseEmitter: any object's noise that alerts the agents of the chosen teams in a radius;
// scene events, animation events or messages call MakeNoise.

#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class AgentVoice : public engine::MonoBehaviour {
public:
    struct WeightedClip {
        engine::Ref<engine::AudioClip> clip;
        int weight = 0;
    };

    static void Describe(engine::reflection::ClassBuilder<AgentVoice, engine::MonoBehaviour>& c);

    // Each entry is chosen with probability weight / total; negative weights count as 0 and a
    // total of 0 plays nothing. Answers the clip played, or null.
    engine::AudioClip* Play(float chance, std::span<const WeightedClip> set);
    void PlayPain() { Play(painChance, painSounds); }
    void PlayExtra() { Play(extraChance, extraSounds); }
    void PlayAlert() { Play(alertChance, alertSounds); }
    void PlayShieldBreak() { Play(shieldBreakChance, shieldBreakSounds); }
    void PlayCover() { Play(coverChance, coverSounds); }
    void PlayReload() { Play(reloadChance, reloadSounds); }

    bool voiceEnabled = true;
    float painChance = 0.5f;
    std::vector<WeightedClip> painSounds;
    float extraChance = 0.5f;
    std::vector<WeightedClip> extraSounds;
    float alertChance = 0.5f;
    std::vector<WeightedClip> alertSounds;
    float shieldBreakChance = 0.5f;
    std::vector<WeightedClip> shieldBreakSounds;
    float coverChance = 0.5f;
    std::vector<WeightedClip> coverSounds;
    float reloadChance = 0.5f;
    std::vector<WeightedClip> reloadSounds;

private:
    // Game time until which the last line still plays.
    float busyUntil_ = -1.0f;
};

class AgentNoiseEmitter : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AgentNoiseEmitter, engine::MonoBehaviour>& c);

    void MakeNoise();

    float noiseRadius = 40.0f;
    std::vector<int> teams;
    float unreadRadius = 40.0f;
};

}  // namespace ai
