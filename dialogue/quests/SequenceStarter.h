#pragma once
// The sequence, its participants and its condition with the guarded start shared by the
// sequence trigger. A hidden base: not offered as a component of its own.

#include <optional>
#include <string>

#include "dialogue/quests/Condition.h"
#include "dialogue/quests/DialogueEventTriggerBase.h"
#include "engine/core/Ref.h"

namespace dialogue {

class SequenceStarter : public DialogueEventTriggerBase {
public:
    static void Describe(engine::reflection::ClassBuilder<SequenceStarter, DialogueEventTriggerBase>& c);

    std::string sequence;
    // This component's transform when unassigned.
    engine::Ref<engine::Transform> speaker;
    // The actor when unassigned (possibly none).
    engine::Ref<engine::Transform> listener;
    // none: nothing is tested (a component made in code).
    std::optional<Condition> condition;

    // Guarded; an empty sequence plays nothing and keeps a once-only starter.
    void TryStartSequence(engine::Transform* actor, engine::Transform* interactor);
    void TryStartSequence(engine::Transform* actor) { TryStartSequence(actor, actor); }

protected:
    SequenceStarter() = default;
    SequenceStarter(const SequenceStarter&) = default;

private:
    bool isBusy_ = false;
};

}  // namespace dialogue
