#pragma once
// LoadLevelAtSpawnpoint(level, spawn point): loads another level with the player arriving at the
// named spawn point (the player actor's spawn-point field, which the position-saving component
// reads after the load). Through the scene's level manager when there is one; else recorded,
// unload notice, the scene requested, and applied, all in this frame.

#include "dialogue/sequencer/SequencerCommand.h"

namespace dialogue {

class SequencerCommandLoadLevelAtSpawnpoint : public SequencerCommand {
public:
    void Start() override;
};

}  // namespace dialogue
