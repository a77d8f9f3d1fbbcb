#pragma once
// The game's own sequencer commands: PlayAudioOnce, LoadLevelAtSpawnpoint, SetResponseTimeout
// and Timeline. The game's set-up enters them into the class descriptions once, so the sequencer
// finds them by keyword (the class name without its command prefix).

namespace dialogue {

void RegisterGameSequencerCommands();

}  // namespace dialogue
