/*
 * Turns entries of a dialogue database into conversation states, each holding a subtitle and the
 * NPC and PC responses that may follow it. The constructor reads the display settings, resolves
 * the two participants and builds the first state; later states come through GetState, which wraps
 * BuildState and then hands the shared Lua variables back to the running conversation. BuildState
 * runs an entry's side effects before it reads the text, then EvaluateLinks walks the outgoing
 * links and passes accepted entries to AddResponse. Lua variables are global to all models, so
 * they are rewritten before each build or response update. The abandoned_ flag is tested after
 * calls that can run foreign code, because those may stop the conversation midway.
 */
#include "dialogue/core/conversation/ConversationModel.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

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

// The settings and participants must be in place before GetState is called, since building the
// first state already tests conditions and formats responses. When the title is not found, the
// participants and firstState_ stay null, and HasValidEntry then returns false.
ConversationModel::ConversationModel(DialogueDatabase* database, std::string_view title, engine::Transform* actor,
                                     engine::Transform* conversant, bool allowLuaExceptions,
                                     EntryValidityCallback isDialogueEntryValid, int initialDialogueEntryID,
                                     bool stopAtFirstValid, bool skipExecution)
    : database_(database), allowLuaExceptions_(allowLuaExceptions), isDialogueEntryValid_(std::move(isDialogueEntryValid)) {
    if (DialogueManagerController* manager = DialogueManager::Instance()) luaStepBudget_ = manager->luaStepBudget;
    if (const auto settings = DialogueManager::GetDisplaySettings()) {
        if (settings->cameraSettings) entrytagFormat_ = settings->cameraSettings->entrytagFormat;
        if (settings->inputSettings) {
            emTagForOldResponses_ = settings->inputSettings->emTagForOldResponses;
            emTagForInvalidResponses_ = settings->inputSettings->emTagForInvalidResponses;
            includeInvalidEntries_ = settings->inputSettings->includeInvalidEntries;
        }
    }
    // A null database takes the same path as an unknown title: a warning if errors are logged, and
    // no first state.
    const Conversation* conversation = database_ ? database_->GetConversation(title) : nullptr;
    if (!conversation) {
        if (DialogueDebug::LogErrors())
            engine::Debug::LogWarning(std::string(LogPrefix) + " Conversation '" + std::string(title) + "' not found.");
        return;
    }
    SetParticipants(*conversation, actor, conversant);
    // -1 selects the conversation's first entry. With an explicit ID the blank-sequence step is
    // left out, so that entry keeps its sequence as stored.
    if (initialDialogueEntryID == -1) {
        firstState_ = GetState(conversation->GetFirstDialogueEntry(), true, stopAtFirstValid, skipExecution);
        FixBlankStartSequence();
    } else {
        firstState_ = GetState(conversation->GetDialogueEntry(initialDialogueEntryID), true, stopAtFirstValid,
                               skipExecution);
    }
}

// The pointers refer to records inside characterInfoCache_. If both roles use the same actor ID
// they point to one record, and the conversant's transform is ignored because the actor's call
// filled the cache first.
void ConversationModel::SetParticipants(const Conversation& conversation, engine::Transform* actor,
                                        engine::Transform* conversant) {
    actorInfo_ = &GetCharacterInfo(conversation.ActorID(), actor);
    conversantInfo_ = &GetCharacterInfo(conversation.ConversantID(), conversant);
    DialogueLua::SetParticipants(actorInfo_->Name(), conversantInfo_->Name());
}

// Writes the variables even when this model's own values have not changed, because another model
// may have overwritten them in Lua. The conversation ID is left out until SetConversationID has
// stored one, as it starts at -1.
void ConversationModel::ApplyParticipantVariables() {
    if (!actorInfo_ || !conversantInfo_) return;
    DialogueLua::SetParticipants(actorInfo_->Name(), conversantInfo_->Name());
    if (currentConversationID_ >= 0)
        Lua::Run(engine::StringFormat::FormatInvariant(ConversationIDAssignment, currentConversationID_));
}

// Another model (a bark, a check) has written the participant variables: the running
// conversation's own go back, so its next line reads its own actor and conversant.
void ConversationModel::RestoreRunningParticipantVariables() {
    DialogueManagerController* manager = DialogueManager::Instance();
    ConversationModel* running = manager ? manager->GetConversationModel() : nullptr;
    if (running && running != this) running->ApplyParticipantVariables();
}

// Gives, for example, "conversation 'Shop' entry 7"; the title is empty when the conversation
// cannot be found or has none.
std::string ConversationModel::SourceOf(const DialogueEntry* entry) const {
    const Conversation* conversation = database_->GetConversationByID(entry->conversationID);
    return "conversation '" + (conversation ? conversation->Title().value_or("") : std::string()) + "' entry " +
           std::to_string(entry->id);
}

void ConversationModel::RunEntryLua(const DialogueEntry* entry, const std::string& code) {
    if (Tools::IsBlank(code)) return;
    // The scope is a named local so that it lasts through the Run below; the step budget and the
    // source text apply only while it exists.
    const Lua::DataScope scope([this, entry] { return SourceOf(entry); }, luaStepBudget_);
    Lua::Run(code, DialogueDebug::LogInfo(), allowLuaExceptions_);
}

bool ConversationModel::IsConditionTrue(const DialogueEntry* entry) {
    // An entry without a condition passes without any Lua being run.
    if (Tools::IsBlank(entry->condition)) return true;
    const Lua::DataScope scope([this, entry] { return SourceOf(entry); }, luaStepBudget_);
    return Lua::IsTrue(entry->condition, DialogueDebug::LogInfo(), allowLuaExceptions_);
}

// The first call for an actor ID decides its record; later calls return it and ignore their
// transform. The returned reference stays valid as other actors are added, since map nodes do not
// move.
CharacterInfo& ConversationModel::GetCharacterInfo(int actorID, engine::Transform* transform) {
    if (auto found = characterInfoCache_.find(actorID); found != characterInfoCache_.end()) return found->second;
    const std::string name = OverrideActorName::GetActorName(transform);
    // A name taken from the transform wins over the ID. If ID 3 is asked for and the transform's
    // name belongs to actor 8, the record is cached under 3, carries id 8, and gets its PC or NPC
    // type from 3.
    const Actor* actor = !name.empty() ? database_->GetActor(name) : nullptr;
    if (!actor) actor = database_->GetActorByID(actorID);
    const std::string nameInDatabase = actor ? actor->Name().value_or("") : std::string();
    const int id = actor ? actor->id : actorID;
    const CharacterType type = database_->IsPlayerID(actorID) ? CharacterType::PC : CharacterType::NPC;
    return characterInfoCache_
        .emplace(actorID, CharacterInfo(id, nameInDatabase, transform, type, GetPortrait(transform, actor)))
        .first->second;
}

// The actor is compared first, so it wins when both participants carry the same id. Any other ID
// yields null, and its record is then made without a transform.
engine::Transform* ConversationModel::GetParticipantTransform(int actorID) const {
    if (actorInfo_ && actorID == actorInfo_->id) return actorInfo_->transform.get();
    if (conversantInfo_ && actorID == conversantInfo_->id) return conversantInfo_->transform.get();
    return nullptr;
}

// Tries sources from most to least specific: the override name on the object, the object's own
// name, the database actor's name, and last the portrait stored on the actor. The first three go
// through GetPortraitByActorName, so a portrait set in Lua beats the stored one.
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
    // The level is only lowered, so a setting quieter than Warning stays as it is. It is put back
    // right after the field is read, ahead of the early returns below.
    if (static_cast<int>(saved) > static_cast<int>(DebugLevel::Warning)) DialogueDebug::setLevel(DebugLevel::Warning);
    const Lua::Result field = DialogueLua::GetActorField(actorName, SequencerTexts::PortraitOverrideField);
    DialogueDebug::setLevel(saved);
    const std::string text = field.HasReturnValue() && !field.luaValue.IsNil() ? field.AsString() : std::string();
    if (text.empty()) return nullptr;
    // The field holds either an asset name or the index prefix followed by a number. The cast
    // gives null when the loaded asset is not a texture. With the prefix, the remaining text is
    // the number: prefix plus "2" asks the actor for portrait texture 2.
    if (!text.starts_with(SequencerTexts::PortraitIndexPrefix))
        return dynamic_cast<engine::Texture2D*>(DialogueManager::LoadAsset(text));
    const Actor* actor = database_->GetActor(actorName);
    if (!actor) return nullptr;
    return actor->GetPortraitTexture(Tools::StringToInt(text.substr(SequencerTexts::PortraitIndexPrefix.size())));
}

// Changes only records already in the cache, matching either the shown name or the database name.
// Subtitles already built were made from copies and keep their old portrait.
void ConversationModel::SetActorPortraitTexture(std::string_view actorName, engine::Texture2D* texture) {
    for (auto& [id, info] : characterInfoCache_)
        if (info.Name() == actorName || info.nameInDatabase == actorName) info.portrait = texture;
}

// Looks at the actor before the conversant, so the actor's name is used when both are players; the
// result is empty when neither is. GetPCTexture follows the same order.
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

// The restore happens here rather than in BuildState so that it also follows each of BuildState's
// early null returns.
std::shared_ptr<ConversationState> ConversationModel::GetState(DialogueEntry* entry, bool includeLinks,
                                                               bool stopAtFirstValid, bool skipExecution) {
    std::shared_ptr<ConversationState> state = BuildState(entry, includeLinks, stopAtFirstValid, skipExecution);
    RestoreRunningParticipantVariables();
    return state;
}

std::shared_ptr<ConversationState> ConversationModel::BuildState(DialogueEntry* entry, bool includeLinks,
                                                                 bool stopAtFirstValid, bool skipExecution) {
    // A null entry returns before any variable, mark or message is touched.
    if (!entry) return nullptr;
    // The line describes this conversation, whatever another model evaluated last.
    ApplyParticipantVariables();
    if (DialogueManagerController* manager = DialogueManager::Instance())
        manager->gameObject()->SendMessage(PrepareLineMessage, engine::reflection::Value(entry),
                                           engine::SendMessageOptions::DontRequireReceiver);
    // A handler, the script or the event may stop the conversation: nothing more is built then.
    if (abandoned_) return nullptr;
    // Marking comes before the script and the link walk, so a condition or a link leading back to
    // this entry already finds it displayed.
    DialogueLua::MarkDialogueEntryDisplayed(entry);
    // A link may lead into another conversation, so the ID is taken from the entry, and set before
    // the script so that the script reads the right one.
    SetConversationID(entry->conversationID);
    // Skipping covers only this entry's script and event. The displayed mark is still made, and
    // the link walk still runs conditions and the scripts of groups.
    if (!skipExecution) {
        RunEntryLua(entry, entry->script);
        if (abandoned_) return nullptr;
        entry->executeEvent.Invoke();
        if (abandoned_) return nullptr;
    }
    // These are copies, so later changes to the cached records do not reach this subtitle.
    const CharacterInfo speaker = GetCharacterInfo(entry->ActorID());
    const CharacterInfo listener = GetCharacterInfo(entry->ConversantID());
    // The text is read after the message, script and event, so changes they make to the entry show
    // up in the subtitle.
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
    // An unchanged ID needs no write here because BuildState has just called
    // ApplyParticipantVariables, which rewrote it.
    if (id == currentConversationID_) return;
    currentConversationID_ = id;
    Lua::Run(engine::StringFormat::FormatInvariant(ConversationIDAssignment, id));
}

void ConversationModel::FixBlankStartSequence() {
    if (!firstState_) return;
    Subtitle& s = firstState_->subtitle;
    // Both must be empty: a start entry with text, or with a sequence of its own, is left alone.
    if (s.sequence.empty() && s.formattedText.text.empty()) s.sequence = std::string(NoActionSequence);
}

// Only warns; the entry is used unchanged. A null entry is accepted.
void ConversationModel::CheckSequenceField(const DialogueEntry* entry) {
    if (!entry || !entry->Sequence().value_or("").empty() || entry->MediaFile().value_or("").empty()) return;
    if (DialogueDebug::LogWarnings())
        engine::Debug::LogWarning(std::string(LogPrefix) + " Entry '" + entry->DialogueText().value_or("") +
                                  "' has a media file but no sequence.");
}

// Tests the links again without replaying the entry: its script, event and displayed mark are not
// repeated, though scripts of linked groups are. The walk does not stop at the first valid link,
// so a state built that way may gain responses. A null entry leaves both lists empty.
void ConversationModel::UpdateResponses(ConversationState& state) {
    ApplyParticipantVariables();
    std::vector<Response> npc, pc;
    std::vector<DialogueEntry*> visited;
    EvaluateLinks(state.subtitle.dialogueEntry, npc, pc, visited, false);
    state.npcResponses = std::move(npc);
    state.pcResponses = std::move(pc);
    RestoreRunningParticipantVariables();
}

std::string ConversationModel::ActorNameOf(const DialogueEntry* entry) const {
    const Actor* actor = database_->GetActorByID(entry->ActorID());
    return actor ? actor->Name().value_or("") : std::string(NoActorName);
}

void ConversationModel::LogLink(std::string_view what, const DialogueEntry* d, std::string_view text,
                                std::string_view extra) const {
    // Returns before the text is assembled, so the actor lookup costs nothing when information is
    // not logged. A line reads like "Add PC response (Player): ID=2:5 'Hello' enabled" after the
    // prefix.
    if (!DialogueDebug::LogInfo()) return;
    engine::Debug::Log(std::string(LogPrefix) + " " + std::string(what) + " (" + ActorNameOf(d) + "): ID=" +
                       std::to_string(d->conversationID) + ":" + std::to_string(d->id) + " '" + std::string(text) +
                       "' " + std::string(extra));
}

// One step of the walk: the links of an entry at one priority level, or the levels of a chain
// (the start entry, an entry passed through on false) or of a group. A chain or group ends at the
// first level that added responses. Frames live in a deque, so a frame stays where it is while
// others are pushed above it.
struct ConversationModel::LinkFrame {
    // Chain and Group step through levels in the same way; they differ only in that a Group is
    // taken off the set of groups on the path when it ends.
    enum class Kind { Chain, Group, Level } kind;
    DialogueEntry* entry;
    // Levels run from 4 down to 0 and are cast to ConditionPriority when links are compared.
    int level = 4;                  // Chain, Group: the level under way; Level: the one walked
    std::size_t before = 0;         // Chain, Group: responses there were when the level began
    std::size_t link = 0;           // Level: the next link
    bool stopAtFirstValid = false;  // Level
    bool invalid = false;           // under a group whose condition failed
    bool groupAdded = false;        // Level: its last link added a group
};

// Walked with a stack of its own, so no chain of pass-through entries or nested groups reaches
// the host's stack; the entries seen and the groups on the path are sets, so the walk is linear.
void ConversationModel::EvaluateLinks(DialogueEntry* entry, std::vector<Response>& npcResponses,
                                      std::vector<Response>& pcResponses, std::vector<DialogueEntry*>& visited,
                                      bool stopAtFirstValid) {
    // An entry the caller already lists as visited adds nothing. New pass-through entries are
    // appended to the caller's list as the walk goes.
    if (!entry || std::find(visited.begin(), visited.end(), entry) != visited.end()) return;
    std::unordered_set<const DialogueEntry*> seen(visited.begin(), visited.end());
    // Holds only groups now being expanded. This blocks a group that contains itself, while the
    // same group reached later by another branch is expanded again.
    std::unordered_set<const DialogueEntry*> groups;
    // Counts what the caller's lists already held too, so progress is judged by comparing with a
    // frame's stored count, not with zero.
    const auto total = [&] { return npcResponses.size() + pcResponses.size(); };
    std::deque<LinkFrame> frames;
    const auto pushChain = [&](DialogueEntry* e, LinkFrame::Kind kind, bool invalid) {
        frames.push_back(LinkFrame{kind, e, 4, total(), 0, false, invalid, false});
    };
    seen.insert(entry);
    visited.push_back(entry);
    pushChain(entry, LinkFrame::Kind::Chain, false);
    // Set when the frame on top has just ended, so that the one below resumes after its child.
    bool childEnded = false;
    // After this call the reference to the top frame is dangling, so the caller must leave the
    // loop pass without using it again.
    const auto endFrame = [&] {
        if (frames.back().kind == LinkFrame::Kind::Group) groups.erase(frames.back().entry);
        frames.pop_back();
        childEnded = true;
    };
    // A condition or group script that stops the conversation ends the walk.
    while (!frames.empty() && !abandoned_) {
        LinkFrame& frame = frames.back();
        if (frame.kind != LinkFrame::Kind::Level) {
            // On the first visit no child has ended and level 4 starts. Afterwards the count
            // decides: with before at 2, a total still at 2 moves from level 4 to 3, while a total
            // of 3 ends the chain and leaves lower levels untested.
            if (childEnded) {
                childEnded = false;
                if (total() > frame.before || frame.level == 0) {
                    endFrame();
                    continue;
                }
                --frame.level;
            }
            frame.before = total();
            // Only the first chain's own links stop at the first valid one.
            const bool stop = frames.size() == 1 && stopAtFirstValid;
            // The test for a single frame is made before this push, when only the first chain can
            // be alone on the stack. Chains and groups nested below it therefore collect all their
            // valid links at a level.
            frames.push_back(LinkFrame{LinkFrame::Kind::Level, frame.entry, frame.level, 0, 0, stop, frame.invalid, false});
            continue;
        }
        if (childEnded) {
            childEnded = false;
            // A group counts as the first valid link even if it added no responses; the chain then
            // sees no growth and tries the next level. A pass-through entry does not set this
            // flag, so the level goes on to its next link.
            if (frame.groupAdded && frame.stopAtFirstValid) {
                endFrame();
                continue;
            }
        }
        frame.groupAdded = false;
        if (frame.link >= frame.entry->outgoingLinks.size()) {
            endFrame();
            continue;
        }
        // The index moves on before a child is pushed, so the level resumes at the following link.
        const Link& link = frame.entry->outgoingLinks[frame.link++];
        const auto priority = static_cast<ConditionPriority>(frame.level);
        DialogueEntry* destination = database_->GetDialogueEntry(&link);
        if (!destination) continue;
        // Either priority is enough. A link of priority 2 to an entry of priority 3 is tried at
        // level 3, and again at level 2 if level 3 added no response, so its condition may run
        // twice in one walk.
        if (destination->conditionPriority != priority && link.priority != priority) continue;
        const bool isPC = database_->IsPlayerID(destination->ActorID());
        bool valid = IsConditionTrue(destination);
        // The callback is asked only when the Lua condition holds; it can reject an entry but not
        // revive one.
        if (valid && isDialogueEntryValid_) valid = isDialogueEntryValid_(destination);
        // Under a group whose condition failed every child is as invalid as the group.
        if (frame.invalid) valid = false;
        const std::string lineText = (isPC ? destination->ResponseButtonText() : destination->SubtitleText()).value_or("");
        // An invalid entry is kept only if it belongs to a player and the settings ask for it; it
        // then goes on as a disabled response. Invalid NPC entries are passed through or blocked.
        if (!valid && !(includeInvalidEntries_ && isPC)) {
            if (LinkTools::IsPassthroughOnFalse(*destination)) {
                LogLink("Passthrough on false", destination, lineText, destination->condition);
                // Each entry is passed through once per walk, so entries that fail and link to
                // each other in a circle cannot keep it going.
                if (seen.insert(destination).second) {
                    visited.push_back(destination);
                    const bool invalid = frame.invalid;
                    pushChain(destination, LinkFrame::Kind::Chain, invalid);
                }
            } else {
                LogLink("Block on false", destination, lineText, destination->condition);
            }
            continue;
        }
        const bool enabled = valid;
        if (destination->isGroup) {
            if (groups.contains(destination)) continue;
            LogLink("Add group", destination, destination->Title().value_or(""), enabled ? "enabled" : "disabled");
            // Runs before the group's links are tested, so their conditions see what it sets. It
            // also runs for a disabled group.
            RunEntryLua(destination, destination->script);
            // Paired with the erase in endFrame: the group stays in the set until its own frame
            // ends.
            groups.insert(destination);
            frame.groupAdded = true;
            pushChain(destination, LinkFrame::Kind::Group, !enabled);
            continue;
        }
        AddResponse(destination, isPC, enabled, lineText, npcResponses, pcResponses);
        // Ends just this level. The chain below then finds that the count grew and ends too, which
        // leaves a single response from the walk.
        if (frame.stopAtFirstValid) endFrame();
    }
}

void ConversationModel::AddResponse(DialogueEntry* destination, bool isPC, bool enabled, const std::string& lineText,
                                    std::vector<Response>& npcResponses, std::vector<Response>& pcResponses) {
    if (!isPC) {
        LogLink("Add NPC response", destination, lineText, enabled ? "enabled" : "disabled");
        npcResponses.emplace_back(FormattedText::Parse(destination->SubtitleText(), database_->emphasisSettings),
                                  destination, enabled);
        return;
    }
    LogLink("Add PC response", destination, lineText, enabled ? "enabled" : "disabled");
    std::string text = lineText;
    // A tag number of 0 turns the marking off and saves the Lua lookup. The status is read before
    // the entry is marked as offered at the end, so this offer does not affect it.
    if (emTagForOldResponses_ != 0) {
        const std::string status =
            Lua::Run(std::string(LuaReturnPrefix) +
                     DialogueLua::GetEntryStatusExpression(destination->conversationID, destination->id))
                .AsString();
        if (status == DialogueLua::DisplayedStatus)
            text = engine::StringFormat::FormatInvariant(EmphasisWrapFormat, emTagForOldResponses_, text);
    }
    // Wraps outside the tag for old responses. With tags 2 and 3, a displayed and disabled "Leave"
    // becomes "[em3][em2]Leave[/em2][/em3]".
    if (emTagForInvalidResponses_ != 0 && !enabled)
        text = engine::StringFormat::FormatInvariant(EmphasisWrapFormat, emTagForInvalidResponses_, text);
    pcResponses.emplace_back(FormattedText::Parse(text, database_->emphasisSettings), destination, enabled);
    // Applies to disabled PC responses as well; NPC responses returned earlier and are not marked.
    DialogueLua::MarkDialogueEntryOffered(destination);
}

bool ConversationModel::HasValidEntry() const {
    if (!firstState_) return false;
    if (firstState_->HasAnyResponse()) return true;
    if (!firstState_->subtitle.dialogueEntry) return true;
    // Without responses, entry 0 is the bare start and does not count, while entry 5 is a line
    // that can still be shown.
    return firstState_->subtitle.dialogueEntry->id != 0;
}

// Each receiver gets the other participant as the argument, or itself when there is no other. One
// object in both roles is told once, and the manager is skipped when it is itself a participant.
void ConversationModel::InformParticipants(std::string_view message, bool informDialogueManager) const {
    engine::Transform* a = actorInfo_ ? actorInfo_->transform.get() : nullptr;
    engine::Transform* c = conversantInfo_ ? conversantInfo_->transform.get() : nullptr;
    if (a) Broadcast(a, message, c ? c : a);
    if (c && c != a) Broadcast(c, message, a ? a : c);
    if (!informDialogueManager) return;
    DialogueManagerController* manager = DialogueManager::Instance();
    engine::Transform* d = manager ? manager->transform() : nullptr;
    // The manager receives the actor, else the conversant, else its own transform.
    if (d && d != a && d != c) Broadcast(d, message, a ? a : c ? c : d);
}

// Uses the conversation of the state's entry, which may differ from the one the model started
// with. The result points into the database record and is null when the state has no entry or its
// conversation is not found.
const ConversationOverrideDisplaySettings* ConversationModel::GetConversationOverrideSettings(
    const ConversationState* state) const {
    const int id = GetConversationID(state);
    const Conversation* conversation = id >= 0 ? database_->GetConversationByID(id) : nullptr;
    return conversation ? &conversation->overrideSettings : nullptr;
}

// -1 stands for no state or no entry, and callers test for a value of at least 0.
int ConversationModel::GetConversationID(const ConversationState* state) {
    return state && state->subtitle.dialogueEntry ? state->subtitle.dialogueEntry->conversationID : -1;
}

// Entry 0 is the start entry of any conversation, so this also holds after a link into another
// conversation's start.
bool ConversationModel::IsStartState(const ConversationState* state) {
    return state && state->subtitle.dialogueEntry && state->subtitle.dialogueEntry->id == 0;
}

}  // namespace dialogue
