#pragma once
// The firing rule of the dialogue tracks' mixers: every evaluated frame, each input whose weight
// rises above 0.001 fires its clip once, and falling to 0.001 or below re-arms it; a weight that
// is not a number changes nothing. A frame costs one weight read and one bit lookup per input;
// the clip's behaviour is fetched only when it fires.

#include <array>

#include "dialogue/integration/timeline/FiredClipSet.h"
#include "engine/timeline/Playable.h"
#include "engine/timeline/PlayableBehaviour.h"
#include "engine/timeline/ScriptPlayable.h"
#include "engine/timeline/TrackAsset.h"

namespace dialogue {

template <class ClipBehaviour>
class DialogueClipMixer : public engine::PlayableBehaviour {
public:
    static constexpr float kFireThreshold = 0.001f;

    // Inputs whose clips fired in their current activation.
    FiredClipSet played;

    void OnGraphStart(engine::Playable playable) override {
        engine::PlayableBehaviour::OnGraphStart(playable);
        played.clear();
    }
    void OnGraphStop(engine::Playable playable) override {
        engine::PlayableBehaviour::OnGraphStop(playable);
        played.clear();
    }

protected:
    DialogueClipMixer() = default;
    DialogueClipMixer(const DialogueClipMixer&) = default;

    // Calls fire(input playable, its behaviour) for each clip that rises this frame. An input of
    // another behaviour type (a foreign clip on the track) is marked but not fired.
    template <class Fire>
    void FireRisingClips(const engine::Playable& playable, Fire&& fire) {
        // The weights come in runs read at once, so a frame looks the graph up once per run.
        std::array<float, 128> weights;
        const int count = playable.GetInputCount();
        for (int first = 0; first < count;) {
            const int read = playable.GetInputWeights(first, weights);
            if (read <= 0) break;
            for (int k = 0; k < read; ++k) {
                const int i = first + k;
                const float weight = weights[static_cast<std::size_t>(k)];
                if (weight > kFireThreshold) {
                    if (played.contains(i)) continue;
                    played.insert(i);
                    const engine::Playable input = playable.GetInput(i);
                    if (auto* clip = dynamic_cast<ClipBehaviour*>(input.IsValid() ? input.behaviour() : nullptr))
                        fire(input, *clip);
                } else if (weight <= kFireThreshold) {
                    played.erase(i);
                }
            }
            first += read;
        }
    }
};

// A dialogue track: its only addition to the engine's track is its mixer.
template <class Mixer>
class DialogueTrack : public engine::TrackAsset {
public:
    engine::Playable CreateTrackMixer(engine::PlayableGraph graph, engine::GameObject*, int inputCount) override {
        return engine::ScriptPlayable<Mixer>::Create(graph, inputCount);
    }
};

}  // namespace dialogue
