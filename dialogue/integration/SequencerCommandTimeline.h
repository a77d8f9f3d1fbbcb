#pragma once
// Timeline(mode, subject or timeline asset, [nowait], [nostop], index:object...): plays, pauses,
// resumes or stops a timeline: the director on the subject (the speaker by default), or a new
// director object made for a timeline asset of that name. Play and resume wait for the
// timeline's end on the dialogue clock unless nowait; bindings put scene objects on output
// tracks. At its end the command stops the director (unless paused or nostop) and removes the
// director object it made itself; a scene object's director is left in place.

#include "dialogue/sequencer/SequencerCommand.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

namespace dialogue {

class SequencerCommandTimeline : public SequencerCommand {
public:
    static void Describe(engine::reflection::ClassBuilder<SequencerCommandTimeline, SequencerCommand>& c);

    engine::Ref<engine::PlayableDirector> director;
    engine::Ref<engine::TimelineAsset> timeline;
    bool noStop = false;

    void Start() override;
    void OnDestroy() override;

private:
    engine::IEnumerator Run();
    void BindTracks();

    // The director object made for a timeline asset; the only object this command destroys.
    engine::Ref<engine::GameObject> createdDirectorObject;
};

}  // namespace dialogue
