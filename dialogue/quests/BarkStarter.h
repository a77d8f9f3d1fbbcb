#pragma once
// What every bark source shares: the bark conversation and order, whether barks may interrupt a
// conversation, the optional line cache, the bark history kept in the barker's actor record
// (BarkIndex, under the name the character's state is saved under) and the guarded bark.

#include <memory>
#include <string_view>

#include "dialogue/quests/BarkHistory.h"
#include "dialogue/quests/BarkLineCache.h"
#include "dialogue/quests/ConversationStarter.h"

namespace dialogue {

class Sequencer;

class BarkStarter : public ConversationStarter {
public:
    static void Describe(engine::reflection::ClassBuilder<BarkStarter, ConversationStarter>& c);

    static constexpr std::string_view BarkIndexField = "BarkIndex";
    static constexpr std::string_view NoTitleWarning = "{0} Bark triggered on {1}, but the conversation name is blank.";
    static constexpr std::string_view DuringConversationWarning =
        "{0} Bark triggered on {1}, but a conversation is active and barks are not allowed during conversations.";

    BarkOrder barkOrder = BarkOrder::Random;
    bool allowDuringConversations = false;
    bool cacheBarkLines = false;

    Sequencer* sequencer() const { return sequencer_.get(); }
    void setSequencer(Sequencer* value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Bark(engine::Transform* target) { TryBark(target, target); }
    // The target becomes the bark's listener; the condition is tested with the interactor.
    void TryBark(engine::Transform* target, engine::Transform* interactor);
    engine::Transform* GetBarker();
    // The name the barker's state is saved under, so a change of language keeps its index.
    std::string GetBarkerName();
    int BarkHistoryIndex() const { return barkHistory ? barkHistory->index : 0; }
    void setBarkHistoryIndex(int index);
    void ResetBarkHistory() { setBarkHistoryIndex(0); }

    void OnRecordPersistentData();
    void OnApplyPersistentData();

    std::shared_ptr<BarkHistory> barkHistory;

protected:
    BarkStarter() = default;
    BarkStarter(const BarkStarter&) = default;

    void BarkCachedLine(engine::Transform* speaker, engine::Transform* listener);

    BarkLineCache cache;

private:
    engine::Ref<Sequencer> sequencer_;
};

}  // namespace dialogue
