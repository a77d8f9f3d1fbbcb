#pragma once
// The alert track: its mixer shows each alert clip's message through the dialogue engine once
// per activation, for the clip's length or, with the clip's flag, for a length the dialogue
// engine takes from the text (duration 0). In an editor preview it shows the message on line -1.

#include "dialogue/integration/timeline/AlertClip.h"
#include "dialogue/integration/timeline/DialogueClipMixer.h"

namespace dialogue {

class AlertMixerBehaviour : public DialogueClipMixer<AlertBehaviour> {
public:
    static constexpr int kPreviewLine = -1;
    void ProcessFrame(engine::Playable playable, const engine::FrameData& info, engine::Object* playerData) override;
};

class AlertTrack : public DialogueTrack<AlertMixerBehaviour> {};

}  // namespace dialogue
