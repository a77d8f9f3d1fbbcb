#pragma once
// A timeline clip that shows an alert through the dialogue engine when it becomes active (the
// alert track's mixer reads it).

#include <string>

#include "dialogue/integration/timeline/DialogueClip.h"
#include "engine/timeline/PlayableBehaviour.h"

namespace dialogue {

class AlertBehaviour : public engine::PlayableBehaviour {
public:
    AlertBehaviour() = default;
    AlertBehaviour(const AlertBehaviour&) = default;

    std::string message;
    // Show alert for duration based on text length, not duration of playable clip.
    bool useTextLengthDuration = false;
};

class AlertClip : public DialogueClip<AlertBehaviour> {};

}  // namespace dialogue
