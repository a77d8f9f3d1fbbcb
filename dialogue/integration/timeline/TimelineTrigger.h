#pragma once
// Plays a timeline when one chosen event happens to its object (use, trigger or collision
// contact, start, enable, disable, destroy, or the end of a bark, conversation or sequence
// involving it), under an optional condition, after binding its tracks to chosen objects. The
// event table is the dialogue triggers' own; while the level unloads or the application quits,
// the disable and destroy events play nothing.

#include <optional>
#include <vector>

#include "dialogue/quests/Condition.h"
#include "dialogue/quests/DialogueEventTriggerBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

namespace dialogue {

class TimelineTrigger : public DialogueEventTrigger<DialogueEventTriggerBase> {
public:
    using TriggerBase = DialogueEventTrigger<DialogueEventTriggerBase>;
    static void Describe(engine::reflection::ClassBuilder<TimelineTrigger, TriggerBase>& c);

    // Playable Director through which to play the timeline. If a Timeline is assigned, play it
    // when the trigger fires.
    engine::Ref<engine::PlayableDirector> playableDirector;
    // If Playable Director above is unassigned, or if no asset is assigned to the Playable
    // Director, play this Timeline asset when the trigger fires.
    engine::Ref<engine::TimelineAsset> timelineAsset;
    std::optional<Condition> condition;
    // (Optional) Bind these GameObjects to the Timeline's tracks.
    std::vector<engine::Ref<engine::GameObject>> bindings;

    void Awake() override;

    // Plays the timeline for the interactor (none for the events that carry none).
    void Fire(engine::Transform* interactor);
    // Entry i goes to output track i; empty entries and entries past the last track are skipped.
    void BindTracks();

    // Cleared on every way out of Fire.
    bool IsFiring() const noexcept { return isFiring; }
    // Whether the disable and destroy events may still fire.
    bool AcceptsDisableAndDestroy() const noexcept { return ListensForOnDestroy(); }

    static constexpr std::string_view NoDirectorError = " Timeline Trigger: no Playable Director to play a timeline on ";

protected:
    void FireTrigger(engine::Transform* interactor) override { Fire(interactor); }

private:
    bool isFiring = false;
};

}  // namespace dialogue
