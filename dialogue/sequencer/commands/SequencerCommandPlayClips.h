#pragma once
// Animation commands: PlayClips(clip, subject, more clips...) plays legacy clips one after
// another; PlayAnimatorState(state, subject, fade, layer) lasts as long as the state;
// BlendAnimatorFloat(parameter, value, subject, seconds) and BlendLayerWeight(layer, weight,
// subject, seconds) set or blend (below 0.05 s at once).

#include "dialogue/sequencer/SequencerCommand.h"

namespace engine {
class Animation;
class Animator;
}  // namespace engine

namespace dialogue {

class SequencerCommandPlayClips : public SequencerCommand {
public:
    void Start() override;
    void Update() override;

private:
    void PlayClip(const std::string& clip);

    engine::Ref<engine::Transform> subject;
    int nextIndex = 2;
    float nextTime = 0.0f;
    engine::Ref<engine::Animation> animation;
};

class SequencerCommandPlayAnimatorState : public SequencerCommand {
public:
    static void Describe(engine::reflection::ClassBuilder<SequencerCommandPlayAnimatorState, SequencerCommand>& c);
    void Start() override;

private:
    engine::IEnumerator WatchState(engine::Ref<engine::Animator> animator, std::string state);
};

class SequencerCommandBlendAnimatorFloat : public TimedSequencerCommand {
public:
    void Start() override;

protected:
    void Apply(float t) override;
    void ApplyFinal() override;

    int parameterHash = 0;
    float targetValue = 1.0f;
    float startValue = 0.0f;
    engine::Ref<engine::Animator> animator;
};

class SequencerCommandBlendLayerWeight : public TimedSequencerCommand {
public:
    void Start() override;

protected:
    void Apply(float t) override;
    void ApplyFinal() override;
    bool LayerValid() const;

    int layerIndex = 1;
    float targetWeight = 1.0f;
    float startWeight = 0.0f;
    engine::Ref<engine::Animator> animator;
};

}  // namespace dialogue
