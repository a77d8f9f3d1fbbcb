#pragma once
// The quest-state track: its mixer sets each quest-state clip's quest state and then its entry
// state through the quest log, once per activation. In an editor preview it shows what it would
// set on line -2.

#include "dialogue/integration/timeline/DialogueClipMixer.h"
#include "dialogue/integration/timeline/QuestStateClip.h"
#include "engine/math/Color.h"

namespace dialogue {

class QuestStateMixerBehaviour : public DialogueClipMixer<QuestStateBehaviour> {
public:
    static constexpr int kPreviewLine = -2;
    void ProcessFrame(engine::Playable playable, const engine::FrameData& info, engine::Object* playerData) override;

    // The preview text of a clip; empty when it sets nothing.
    static std::string PreviewText(const QuestStateBehaviour& clip);
};

class QuestStateTrack : public DialogueTrack<QuestStateMixerBehaviour> {
public:
    // The editor's colour of the track.
    static inline const engine::Color kTrackColor{0.855f, 0.8623f, 0.87f, 1.0f};
};

}  // namespace dialogue
