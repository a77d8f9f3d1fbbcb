#include "dialogue/core/conversation/ConversationModel.h"

#include "dialogue/core/database/LinkTools.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/quests/OverrideActorName.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/text/StringFormat.h"

namespace dialogue {

namespace {

void Broadcast(engine::Transform* to, std::string_view message, engine::Transform* argument) {
    to->gameObject()->BroadcastMessage(message, engine::reflection::Value(argument),
                                       engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace

ConversationModel::ConversationModel(DialogueDatabase* database, std::string_view title, engine::Transform* actor,
                                     engine::Transform* conversant, bool allowLuaExceptions,
                                     EntryValidityCallback isDialogueEntryValid, int initialDialogueEntryID,
                                     bool stopAtFirstValid, bool skipExecution)
    : database_(database), allowLuaExceptions_(allowLuaExceptions), isDialogueEntryValid_(std::move(isDialogueEntryValid)) {
    if (const auto settings = DialogueManager::GetDisplaySettings()) {
        if (settings->cameraSettings) entrytagFormat_ = settings->cameraSettings->entrytagFormat;
        if (settings->inputSettings) {
            emTagForOldResponses_ = settings->inputSettings->emTagForOldResponses;
            emTagForInvalidResponses_ = settings->inputSettings->emTagForInvalidResponses;
            includeInvalidEntries_ = settings->inputSettings->includeInvalidEntries;
        }
    }
    const Conversation* conversation = database_ ? database_->GetConversation(title) : nullptr;
    if (!conversation) {
        if (DialogueDebug::LogErrors())
            engine::Debug::LogWarning(std::string(LogPrefix) + " Conversation '" + std::string(title) + "' not found.");
        return;
    }
    SetParticipants(*conversation, actor, conversant);
    if (initialDialogueEntryID == -1) {
        firstState_ = GetState(conversation->GetFirstDialogueEntry(), true, stopAtFirstValid, skipExecution);
        FixBlankStartSequence();
    } else {
        firstState_ = GetState(conversation->GetDialogueEntry(initialDialogueEntryID), true, stopAtFirstValid,
                               skipExecution);
    }
}

void ConversationModel::SetParticipants(const Conversation& conversation, engine::Transform* actor,
                                        engine::Transform* conversant) {
    actorInfo_ = &GetCharacterInfo(conversation.ActorID(), actor);
    conversantInfo_ = &GetCharacterInfo(conversation.ConversantID(), conversant);
    DialogueLua::SetParticipants(actorInfo_->Name(), conversantInfo_->Name());
}

CharacterInfo& ConversationModel::GetCharacterInfo(int actorID, engine::Transform* transform) {
    if (auto found = characterInfoCache_.find(actorID); found != characterInfoCache_.end()) return found->second;
    const std::string name = OverrideActorName::GetActorName(transform);
    const Actor* actor = !name.empty() ? database_->GetActor(name) : nullptr;
    if (!actor) actor = database_->GetActorByID(actorID);
    const std::string nameInDatabase = actor ? actor->Name().value_or("") : std::string();
    const int id = actor ? actor->id : actorID;
    const CharacterType type = database_->IsPlayerID(actorID) ? CharacterType::PC : CharacterType::NPC;
    return characterInfoCache_
        .emplace(actorID, CharacterInfo(id, nameInDatabase, transform, type, GetPortrait(transform, actor)))
        .first->second;
}

engine::Transform* ConversationModel::GetParticipantTransform(int actorID) const {
    if (actorInfo_ && actorID == actorInfo_->id) return actorInfo_->transform.get();
    if (conversantInfo_ && actorID == conversantInfo_->id) return conversantInfo_->transform.get();
    return nullptr;
}

engine::Texture2D* ConversationModel::GetPortrait(engine::Transform* transform, const Actor* actor) const {
    engine::Texture2D* portrait = nullptr;
    if (transform) {
        if (const OverrideActorName* name = OverrideActorName::GetOverrideActorName(transform))
            portrait = GetPortraitByActorName(name->GetOverrideName());
        if (!portrait) portrait = GetPortraitByActorName(transform->gameObject()->name());
    }
    if (!portrait && actor) {
        portrait = GetPortraitByActorName(actor->Name().value_or(""));
        if (!portrait) portrait = actor->portrait.get();
    }
    return portrait;
}

engine::Texture2D* ConversationModel::GetPortraitByActorName(std::string_view actorName) const {
    // Quiet the read (no information lines), without ever raising the level.
    const DebugLevel saved = DialogueDebug::Level();
    if (static_cast<int>(saved) > static_cast<int>(DebugLevel::Warning)) DialogueDebug::setLevel(DebugLevel::Warning);
    const Lua::Result field = DialogueLua::GetActorField(actorName, SequencerTexts::PortraitOverrideField);
    DialogueDebug::setLevel(saved);
    const std::string text = field.HasReturnValue() && !field.luaValue.IsNil() ? field.AsString() : std::string();
    if (text.empty()) return nullptr;
    if (!text.starts_with(SequencerTexts::PortraitIndexPrefix))
        return dynamic_cast<engine::Texture2D*>(DialogueManager::LoadAsset(text));
    const Actor* actor = database_->GetActor(actorName);
    if (!actor) return nullptr;
    return actor->GetPortraitTexture(Tools::StringToInt(text.substr(SequencerTexts::PortraitIndexPrefix.size())));
}

void ConversationModel::SetActorPortraitTexture(std::string_view actorName, engine::Texture2D* texture) {
    for (auto& [id, info] : characterInfoCache_)
        if (info.Name() == actorName || info.nameInDatabase == actorName) info.portrait = texture;
}

std::string ConversationModel::GetPCName() const {
    if (actorInfo_ && database_->IsPlayerID(actorInfo_->id)) return actorInfo_->Name();
    if (conversantInfo_ && database_->IsPlayerID(conversantInfo_->id)) return conversantInfo_->Name();
    return {};
}

engine::Texture2D* ConversationModel::GetPCTexture() const {
    if (actorInfo_ && database_->IsPlayerID(actorInfo_->id)) return actorInfo_->portrait.get();
    if (conversantInfo_ && database_->IsPlayerID(conversantInfo_->id)) return conversantInfo_->portrait.get();
    return nullptr;
}

std::shared_ptr<ConversationState> ConversationModel::GetState(DialogueEntry* entry, bool includeLinks,
                                                               bool stopAtFirstValid, bool skipExecution) {
    if (!entry) return nullptr;
    if (DialogueManagerController* manager = DialogueManager::Instance())
        manager->gameObject()->SendMessage(PrepareLineMessage, engine::reflection::Value(entry),
                                           engine::SendMessageOptions::DontRequireReceiver);
    DialogueLua::MarkDialogueEntryDisplayed(entry);
    SetConversationID(entry->conversationID);
    if (!skipExecution) {
        Lua::Run(entry->script, DialogueDebug::LogInfo(), allowLuaExceptions_);
        entry->executeEvent.Invoke();
    }
    const CharacterInfo speaker = GetCharacterInfo(entry->ActorID());
    const CharacterInfo listener = GetCharacterInfo(entry->ConversantID());
    FormattedText text = FormattedText::Parse(entry->SubtitleText(), database_->emphasisSettings);
    CheckSequenceField(entry);
    std::string entrytag = database_->GetEntrytag(entry->conversationID, entry->id, entrytagFormat_);
    Subtitle subtitle(speaker, listener, std::move(text), entry->Sequence().value_or(""),
                      entry->ResponseMenuSequence().value_or(""), entry, std::move(entrytag));
    std::vector<Response> npc, pc;
    if (includeLinks) {
        std::vector<DialogueEntry*> visited;
        EvaluateLinks(entry, npc, pc, visited, stopAtFirstValid);
    }
    return std::make_shared<ConversationState>(std::move(subtitle), std::move(npc), std::move(pc), entry->isGroup);
}

void ConversationModel::SetConversationID(int id) {
    if (id == currentConversationID_) return;
    currentConversationID_ = id;
    Lua::Run(engine::StringFormat::FormatInvariant(ConversationIDAssignment, id));
}

void ConversationModel::FixBlankStartSequence() {
    if (!firstState_) return;
    Subtitle& s = firstState_->subtitle;
    if (s.sequence.empty() && s.formattedText.text.empty()) s.sequence = std::string(NoActionSequence);
}

void ConversationModel::CheckSequenceField(const DialogueEntry* entry) {
    if (!entry || !entry->Sequence().value_or("").empty() || entry->MediaFile().value_or("").empty()) return;
    if (DialogueDebug::LogWarnings())
        engine::Debug::LogWarning(std::string(LogPrefix) + " Entry '" + entry->DialogueText().value_or("") +
                                  "' has a media file but no sequence.");
}

void ConversationModel::UpdateResponses(ConversationState& state) {
    std::vector<Response> npc, pc;
    std::vector<DialogueEntry*> visited;
    EvaluateLinks(state.subtitle.dialogueEntry, npc, pc, visited, false);
    state.npcResponses = std::move(npc);
    state.pcResponses = std::move(pc);
}

void ConversationModel::EvaluateLinks(DialogueEntry* entry, std::vector<Response>& npcResponses,
                                      std::vector<Response>& pcResponses, std::vector<DialogueEntry*>& visited,
                                      bool stopAtFirstValid) {
    if (!entry || std::find(visited.begin(), visited.end(), entry) != visited.end()) return;
    visited.push_back(entry);
    for (int level = 4; level >= 0; --level) {
        EvaluateLinksAtPriority(static_cast<ConditionPriority>(level), entry, npcResponses, pcResponses, visited,
                                stopAtFirstValid);
        if (!npcResponses.empty() || !pcResponses.empty()) return;
    }
}

std::string ConversationModel::ActorNameOf(const DialogueEntry* entry) const {
    const Actor* actor = database_->GetActorByID(entry->ActorID());
    return actor ? actor->Name().value_or("") : std::string(NoActorName);
}

void ConversationModel::LogLink(std::string_view what, const DialogueEntry* d, std::string_view text,
                                std::string_view extra) const {
    if (!DialogueDebug::LogInfo()) return;
    engine::Debug::Log(std::string(LogPrefix) + " " + std::string(what) + " (" + ActorNameOf(d) + "): ID=" +
                       std::to_string(d->conversationID) + ":" + std::to_string(d->id) + " '" + std::string(text) +
                       "' " + std::string(extra));
}

void ConversationModel::EvaluateLinksAtPriority(ConditionPriority priority, DialogueEntry* entry,
                                                std::vector<Response>& npcResponses,
                                                std::vector<Response>& pcResponses,
                                                std::vector<DialogueEntry*>& visited, bool stopAtFirstValid) {
    for (const Link& link : entry->outgoingLinks) {
        DialogueEntry* destination = database_->GetDialogueEntry(&link);
        if (!destination) continue;
        if (destination->conditionPriority != priority && link.priority != priority) continue;
        const bool isPC = database_->IsPlayerID(destination->ActorID());
        bool valid = Lua::IsTrue(destination->condition, DialogueDebug::LogInfo(), allowLuaExceptions_);
        if (valid && isDialogueEntryValid_) valid = isDialogueEntryValid_(destination);
        const std::string lineText = (isPC ? destination->ResponseButtonText() : destination->SubtitleText()).value_or("");
        if (!valid && !(includeInvalidEntries_ && isPC)) {
            if (LinkTools::IsPassthroughOnFalse(*destination)) {
                LogLink("Passthrough on false", destination, lineText, destination->condition);
                std::vector<Response> npc, pc;
                EvaluateLinks(destination, npc, pc, visited, false);
                npcResponses.insert(npcResponses.end(), npc.begin(), npc.end());
                pcResponses.insert(pcResponses.end(), pc.begin(), pc.end());
            } else {
                LogLink("Block on false", destination, lineText, destination->condition);
            }
            continue;
        }
        const bool enabled = valid;
        if (destination->isGroup) {
            if (std::find(groupPath_.begin(), groupPath_.end(), destination) != groupPath_.end()) continue;
            LogLink("Add group", destination, destination->Title().value_or(""), enabled ? "enabled" : "disabled");
            Lua::Run(destination->script, DialogueDebug::LogInfo(), allowLuaExceptions_);
            groupPath_.push_back(destination);
            for (int level = 4; level >= 0; --level) {
                const std::size_t before = npcResponses.size() + pcResponses.size();
                EvaluateLinksAtPriority(static_cast<ConditionPriority>(level), destination, npcResponses, pcResponses,
                                        visited, false);
                if (npcResponses.size() + pcResponses.size() > before) break;
            }
            groupPath_.pop_back();
        } else if (!isPC) {
            LogLink("Add NPC response", destination, lineText, enabled ? "enabled" : "disabled");
            npcResponses.emplace_back(FormattedText::Parse(destination->SubtitleText(), database_->emphasisSettings),
                                      destination, enabled);
        } else {
            LogLink("Add PC response", destination, lineText, enabled ? "enabled" : "disabled");
            std::string text = lineText;
            if (emTagForOldResponses_ != 0) {
                const std::string status =
                    Lua::Run(std::string(LuaReturnPrefix) +
                             DialogueLua::GetEntryStatusExpression(destination->conversationID, destination->id))
                        .AsString();
                if (status == DialogueLua::DisplayedStatus)
                    text = engine::StringFormat::FormatInvariant(EmphasisWrapFormat, emTagForOldResponses_, text);
            }
            if (emTagForInvalidResponses_ != 0 && !enabled)
                text = engine::StringFormat::FormatInvariant(EmphasisWrapFormat, emTagForInvalidResponses_, text);
            pcResponses.emplace_back(FormattedText::Parse(text, database_->emphasisSettings), destination, enabled);
            DialogueLua::MarkDialogueEntryOffered(destination);
        }
        if (stopAtFirstValid) return;
    }
}

bool ConversationModel::HasValidEntry() const {
    if (!firstState_) return false;
    if (firstState_->HasAnyResponse()) return true;
    if (!firstState_->subtitle.dialogueEntry) return true;
    return firstState_->subtitle.dialogueEntry->id != 0;
}

void ConversationModel::InformParticipants(std::string_view message, bool informDialogueManager) const {
    engine::Transform* a = actorInfo_ ? actorInfo_->transform.get() : nullptr;
    engine::Transform* c = conversantInfo_ ? conversantInfo_->transform.get() : nullptr;
    if (a) Broadcast(a, message, c ? c : a);
    if (c && c != a) Broadcast(c, message, a ? a : c);
    if (!informDialogueManager) return;
    DialogueManagerController* manager = DialogueManager::Instance();
    engine::Transform* d = manager ? manager->transform() : nullptr;
    if (d && d != a && d != c) Broadcast(d, message, a ? a : c ? c : d);
}

const ConversationOverrideDisplaySettings* ConversationModel::GetConversationOverrideSettings(
    const ConversationState* state) const {
    const int id = GetConversationID(state);
    const Conversation* conversation = id >= 0 ? database_->GetConversationByID(id) : nullptr;
    return conversation ? &conversation->overrideSettings : nullptr;
}

int ConversationModel::GetConversationID(const ConversationState* state) {
    return state && state->subtitle.dialogueEntry ? state->subtitle.dialogueEntry->conversationID : -1;
}

bool ConversationModel::IsStartState(const ConversationState* state) {
    return state && state->subtitle.dialogueEntry && state->subtitle.dialogueEntry->id == 0;
}

}  // namespace dialogue
