/*
 * Settles in Awake which director will play, then on each firing binds the listed objects to the
 * timeline's output tracks and starts that director. Binding comes before Play so that the tracks
 * have their objects from the first frame.
 */
#include "dialogue/integration/timeline/TimelineTrigger.h"

#include "dialogue/core/manager/DialogueDebug.h"
#include "engine/log/Debug.h"

namespace dialogue {

void TimelineTrigger::Describe(engine::reflection::ClassBuilder<TimelineTrigger, TriggerBase>& c) {
    c.field("playableDirector", &TimelineTrigger::playableDirector);
    c.field("timelineAsset", &TimelineTrigger::timelineAsset);
    c.field("bindings", &TimelineTrigger::bindings);
}

void TimelineTrigger::Awake() {
    TriggerBase::Awake();
    // An assigned director wins, then one on this object; a new one is added only if there is a
    // timeline to play.
    if (!playableDirector) playableDirector = GetComponent<engine::PlayableDirector>();
    if (!playableDirector && timelineAsset) playableDirector = gameObject()->AddComponent<engine::PlayableDirector>();
    if (playableDirector && !playableDirector->playableAsset()) playableDirector->setPlayableAsset(timelineAsset.get());
}

void TimelineTrigger::Fire(engine::Transform* interactor) {
    // If the condition or the started timeline leads back into Fire, the inner call returns here.
    TriggerBusyGuard guard(isFiring);
    if (!guard) return;
    if (condition && !condition->IsTrue(interactor)) return;
    if (!playableDirector) {
        engine::Debug::LogError(std::string(LogPrefix) + std::string(NoDirectorError) + gameObject()->name(), this);
        return;
    }
    BindTracks();
    playableDirector->Play();
    DestroyIfOnce();
}

void TimelineTrigger::BindTracks() {
    if (!playableDirector) return;
    auto* timeline = dynamic_cast<engine::TimelineAsset*>(playableDirector->playableAsset());
    if (!timeline) return;
    // The index is the pairing, so {A, null, C} binds tracks 0 and 2.
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        engine::GameObject* entry = bindings[i].get();
        if (!entry) continue;
        if (engine::TrackAsset* track = timeline->GetOutputTrack(static_cast<int>(i)))
            playableDirector->SetGenericBinding(track, entry);
    }
}

}  // namespace dialogue
