/*
 * Registers the four sequencer command classes with the reflection system in one call.
 */
#include "dialogue/integration/GameSequencerCommands.h"

#include "dialogue/integration/SequencerCommandLoadLevelAtSpawnpoint.h"
#include "dialogue/integration/SequencerCommandPlayAudioOnce.h"
#include "dialogue/integration/SequencerCommandSetResponseTimeout.h"
#include "dialogue/integration/SequencerCommandTimeline.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/ClassInfo.h"

namespace dialogue {

void RegisterGameSequencerCommands() {
    // The static's initialiser performs the registration on the first call, and later calls do
    // nothing, so calling this function repeatedly is harmless.
    static const bool registered =
        (engine::reflection::Register<SequencerCommandPlayAudioOnce, SequencerCommandLoadLevelAtSpawnpoint,
                                      SequencerCommandSetResponseTimeout, SequencerCommandTimeline>(),
         true);
    (void)registered;
}

}  // namespace dialogue
