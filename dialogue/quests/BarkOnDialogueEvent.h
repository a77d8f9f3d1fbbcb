#pragma once
// Barks when a bark, conversation or sequence of this object starts or ends; the actions share
// one bark history.

#include <memory>
#include <string>
#include <vector>

#include "dialogue/quests/ActOnDialogueEvent.h"
#include "dialogue/quests/BarkHistory.h"
#include "engine/core/Ref.h"

namespace dialogue {

class Sequencer;

class BarkOnDialogueEvent : public ActOnDialogueEvent {
public:
    static void Describe(engine::reflection::ClassBuilder<BarkOnDialogueEvent, ActOnDialogueEvent>& c);

    class BarkAction : public Action {
    public:
        // This component's transform when unassigned.
        engine::Ref<engine::Transform> speaker;
        // The event's actor when unassigned.
        engine::Ref<engine::Transform> listener;
        std::string conversation;
    };

    std::vector<BarkAction> onStart;
    std::vector<BarkAction> onEnd;
    BarkOrder barkOrder = BarkOrder::Random;
    std::shared_ptr<BarkHistory> barkHistory;
    Sequencer* sequencer() const { return sequencer_.get(); }

    void Awake() override;
    void TryStartActions(engine::Transform* actor) override;
    void TryEndActions(engine::Transform* actor) override;
    void DoAction(const BarkAction& action, engine::Transform* actor);

private:
    engine::Ref<Sequencer> sequencer_;
};

}  // namespace dialogue
