#pragma once
// SetResponseTimeout(seconds): changes how long the response menu waits (0 when no number is
// given) in the dialogue engine's input settings.

#include "dialogue/sequencer/SequencerCommand.h"

namespace dialogue {

class SequencerCommandSetResponseTimeout : public SequencerCommand {
public:
    void Start() override;
};

}  // namespace dialogue
