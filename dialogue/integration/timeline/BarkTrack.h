#pragma once
// The bark track, bound to the character that barks: its mixer barks each bark clip once per
// activation, a conversation's line or the clip's text, to the clip's listener. In an editor
// preview it shows the speaker's name and the bark on line 1. Without a binding nothing fires.

#include "dialogue/integration/timeline/BarkClip.h"
#include "dialogue/integration/timeline/DialogueClipMixer.h"

namespace dialogue {

class BarkMixerBehaviour : public DialogueClipMixer<BarkBehaviour> {
public:
    static constexpr int kPreviewLine = 1;
    void ProcessFrame(engine::Playable playable, const engine::FrameData& info, engine::Object* playerData) override;
};

class BarkTrack : public DialogueTrack<BarkMixerBehaviour> {};

}  // namespace dialogue
