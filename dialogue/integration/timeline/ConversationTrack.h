#pragma once
// The conversation track, bound to the conversation's actor (normally the player): its mixer
// starts each conversation clip's conversation once per activation, at its beginning or, with an
// entry id of 1 or more, at that entry. In an editor preview it shows the actor's name and the
// conversant on line 0. Without a binding nothing fires.

#include "dialogue/integration/timeline/DialogueClipMixer.h"
#include "dialogue/integration/timeline/StartConversationClip.h"

namespace dialogue {

class ConversationMixerBehaviour : public DialogueClipMixer<StartConversationBehaviour> {
public:
    static constexpr int kPreviewLine = 0;
    void ProcessFrame(engine::Playable playable, const engine::FrameData& info, engine::Object* playerData) override;
};

class ConversationTrack : public DialogueTrack<ConversationMixerBehaviour> {};

}  // namespace dialogue
