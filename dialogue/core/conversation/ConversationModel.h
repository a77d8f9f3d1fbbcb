#pragma once
// The data side of one running conversation: resolves the participants, builds each state from
// the database (marks the entry shown, runs its script and event, builds its subtitle) and
// evaluates its links by priority into NPC and PC responses, with Lua conditions.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/core/conversation/CharacterInfo.h"
#include "dialogue/core/conversation/ConversationState.h"
#include "dialogue/core/database/DialogueDatabase.h"
#include "engine/reflection/Delegate.h"

namespace dialogue {

// An extra test of an entry whose Lua condition holds.
using EntryValidityCallback = engine::Delegate<bool(DialogueEntry*)>;

class ConversationModel {
public:
    // Texts shared with the rest of the engine.
    static constexpr std::string_view PrepareLineMessage = "OnPrepareConversationLine";
    static constexpr std::string_view ConversationIDAssignment = "Variable[\"ConversationID\"] = {0}";
    static constexpr std::string_view EmphasisWrapFormat = "[em{0}]{1}[/em{0}]";
    static constexpr std::string_view NoActorName = "(no actor)";
    // Steps a condition or script from the database may take, without a dialogue manager.
    static constexpr std::int64_t DefaultLuaStepBudget = 1'000'000;

    ConversationModel(DialogueDatabase* database, std::string_view title, engine::Transform* actor,
                      engine::Transform* conversant, bool allowLuaExceptions, EntryValidityCallback isDialogueEntryValid,
                      int initialDialogueEntryID = -1, bool stopAtFirstValid = false, bool skipExecution = false);

    const std::shared_ptr<ConversationState>& FirstState() const { return firstState_; }
    void setFirstState(std::shared_ptr<ConversationState> state) { firstState_ = std::move(state); }
    const CharacterInfo* ActorInfo() const { return actorInfo_; }
    const CharacterInfo* ConversantInfo() const { return conversantInfo_; }
    const EntryValidityCallback& IsDialogueEntryValid() const { return isDialogueEntryValid_; }
    void setIsDialogueEntryValid(EntryValidityCallback callback) { isDialogueEntryValid_ = std::move(callback); }

    // False for a start entry with no usable link; true for any other entry.
    bool HasValidEntry() const;
    std::shared_ptr<ConversationState> GetState(DialogueEntry* entry) { return GetState(entry, true, false, false); }
    std::shared_ptr<ConversationState> GetState(DialogueEntry* entry, bool includeLinks, bool stopAtFirstValid,
                                                bool skipExecution);
    void UpdateResponses(ConversationState& state);
    void EvaluateLinks(DialogueEntry* entry, std::vector<Response>& npcResponses, std::vector<Response>& pcResponses,
                       std::vector<DialogueEntry*>& visited, bool stopAtFirstValid);
    void InformParticipants(std::string_view message, bool informDialogueManager = false) const;
    // Writes Variable["Actor"], ["Conversant"] and ["ConversationID"] for this conversation.
    void ApplyParticipantVariables();
    // The conversation was stopped: a state being built ends at once, with none.
    void Abandon() { abandoned_ = true; }
    bool IsAbandoned() const { return abandoned_; }

    CharacterInfo& GetCharacterInfo(int actorID) { return GetCharacterInfo(actorID, GetParticipantTransform(actorID)); }
    CharacterInfo& GetCharacterInfo(int actorID, engine::Transform* transform);
    engine::Transform* GetParticipantTransform(int actorID) const;
    const ConversationOverrideDisplaySettings* GetConversationOverrideSettings(const ConversationState* state) const;
    void SetActorPortraitTexture(std::string_view actorName, engine::Texture2D* texture);
    std::string GetPCName() const;
    engine::Texture2D* GetPCTexture() const;

    static int GetConversationID(const ConversationState* state);
    static bool IsStartState(const ConversationState* state);
    static void CheckSequenceField(const DialogueEntry* entry);

private:
    void SetParticipants(const Conversation& conversation, engine::Transform* actor, engine::Transform* conversant);
    void SetConversationID(int id);
    void FixBlankStartSequence();
    engine::Texture2D* GetPortrait(engine::Transform* transform, const Actor* actor) const;
    engine::Texture2D* GetPortraitByActorName(std::string_view actorName) const;
    struct LinkFrame;
    std::shared_ptr<ConversationState> BuildState(DialogueEntry* entry, bool includeLinks, bool stopAtFirstValid,
                                                  bool skipExecution);
    void AddResponse(DialogueEntry* destination, bool isPC, bool enabled, const std::string& lineText,
                     std::vector<Response>& npcResponses, std::vector<Response>& pcResponses);
    void RestoreRunningParticipantVariables();
    // Where an entry's Lua comes from, for its errors.
    std::string SourceOf(const DialogueEntry* entry) const;
    // An entry's script or condition, under the step budget and naming the entry in its errors.
    void RunEntryLua(const DialogueEntry* entry, const std::string& code);
    bool IsConditionTrue(const DialogueEntry* entry);
    std::string ActorNameOf(const DialogueEntry* entry) const;
    void LogLink(std::string_view what, const DialogueEntry* destination, std::string_view text,
                 std::string_view extra) const;

    DialogueDatabase* database_;
    CharacterInfo* actorInfo_ = nullptr;
    CharacterInfo* conversantInfo_ = nullptr;
    int currentConversationID_ = -1;
    bool allowLuaExceptions_ = false;
    // Records are kept by node, so the participants' pointers stay valid.
    std::map<int, CharacterInfo> characterInfoCache_;
    EntrytagFormat entrytagFormat_ = EntrytagFormat::ActorConversationEntry;
    int emTagForOldResponses_ = 0;
    int emTagForInvalidResponses_ = 0;
    bool includeInvalidEntries_ = false;
    std::shared_ptr<ConversationState> firstState_;
    EntryValidityCallback isDialogueEntryValid_;
    std::int64_t luaStepBudget_ = DefaultLuaStepBudget;
    bool abandoned_ = false;
};

}  // namespace dialogue
