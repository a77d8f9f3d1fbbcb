/*
 * Plays barks as coroutines: weigh a line's priority against the speaker's current one, announce
 * the start, show the line through a bark UI, run its sequence, wait for both and announce the
 * end. Bark picks the line from a conversation, while the two BarkSubtitle overloads take a ready
 * one and share BarkReadyLine. The speakers' priorities and the last sequencer live in one static
 * state that all barks share. A bark sets its speaker's priority before the start message and puts
 * it back to 0 after the end message.
 */
#include "dialogue/quests/BarkController.h"

#include <map>
#include <utility>
#include <vector>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/conversation/ConversationModel.h"
#include "dialogue/core/database/DialogueEntry.h"
#include "dialogue/core/database/Field.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/sequencer/Sequencer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/text/StringFormat.h"

namespace dialogue {

namespace {

// The Ref lets the table notice that a speaker has been destroyed, which the integer key alone
// cannot tell.
struct PriorityEntry {
    engine::Ref<engine::Transform> speaker;
    int priority = 0;
};

struct BarkState {
    // By instance id, so an object made where a destroyed one lived inherits nothing.
    std::map<int, PriorityEntry> priorities;
    engine::Ref<Sequencer> lastSequencer;
};

// The second static registers Reset with the frame hooks once, on the first call; the comma
// expression only gives it a value to hold.
BarkState& State() {
    static BarkState state;
    static const bool registered = (engine::detail::FrameHooks::AddReset(&BarkController::Reset), true);
    (void)registered;
    return state;
}

std::string NameOf(const engine::Transform* t) { return t ? t->name() : std::string("null"); }

void Broadcast(engine::Transform* to, std::string_view message, const engine::reflection::Value& argument) {
    to->gameObject()->BroadcastMessage(message, argument, engine::SendMessageOptions::DontRequireReceiver);
}

// The manager's transform; `mayCreate` false only reads the cached controller, for clean-ups
// that may run while the scene is torn down.
engine::Transform* ManagerTransform(bool mayCreate) {
    if (!mayCreate && !DialogueManager::HasInstance()) return nullptr;
    DialogueManagerController* manager = DialogueManager::Instance();
    return manager ? manager->transform() : nullptr;
}

// Equal transforms are addressed once: a speaker who is also the listener, or a manager who is
// either of them, gets no second broadcast. The argument is the speaker for all of them, and a
// null speaker or listener is passed over.
void Inform(std::string_view message, engine::Transform* speaker, engine::Transform* listener, bool mayCreate) {
    const engine::reflection::Value argument(speaker);
    if (speaker) Broadcast(speaker, message, argument);
    if (listener && listener != speaker) Broadcast(listener, message, argument);
    engine::Transform* manager = ManagerTransform(mayCreate);
    if (manager && manager != speaker && manager != listener) Broadcast(manager, message, argument);
}

// LogPrefix goes in as the first format argument, so the caller's own values start at the second
// placeholder.
template <class... Args>
void Warn(std::string_view format, engine::Object* context, const Args&... args) {
    if (DialogueDebug::LogWarnings())
        engine::Debug::LogWarning(engine::StringFormat::Format(format, LogPrefix, args...), context);
}

template <class... Args>
void Info(std::string_view format, engine::Object* context, const Args&... args) {
    if (DialogueDebug::LogInfo()) engine::Debug::Log(engine::StringFormat::Format(format, LogPrefix, args...), context);
}

// A null UI, or one that is not a Behaviour, counts as disabled, so callers warn instead of
// calling Bark.
bool IsEnabled(IBarkUI* ui) {
    auto* behaviour = dynamic_cast<engine::Behaviour*>(ui);
    return behaviour && behaviour->enabled();
}

// Sends the end and clears the priority however the line's coroutine ends, stopped included.
struct BarkEnd {
    // Set once the priority is taken. Until then the destructor does nothing, so a bark refused
    // early sends no end and leaves the priority of a running bark alone.
    bool started = false;
    engine::Ref<engine::Transform> speaker;
    engine::Ref<engine::Transform> listener;
    BarkEnd() = default;
    BarkEnd(const BarkEnd&) = delete;
    BarkEnd& operator=(const BarkEnd&) = delete;
    ~BarkEnd() {
        if (!started) return;
        try {
            Inform(BarkController::BarkEndMessage, speaker.get(), listener.get(), false);
        } catch (...) {
            // A receiver that throws while the coroutine is being dropped must not end the program.
        }
        // Reached even if a receiver threw, since the exception is caught above; otherwise the
        // speaker would go on refusing barks of lower priority.
        BarkController::SetSpeakerCurrentBarkPriority(speaker.get(), 0);
    }
};

// A ready line's sequence and wait, shared by both subtitle coroutines.
Sequencer* PlayLineSequence(const Subtitle& subtitle, engine::Transform* speaker, engine::Transform* listener) {
    Sequencer* sequencer = nullptr;
    if (!subtitle.sequence.empty())
        sequencer = DialogueManager::PlaySequence(subtitle.sequence, speaker, listener, false, false,
                                                  subtitle.entrytag.value_or(""));
    // Also stored when null: a line without a sequence clears the last sequencer instead of
    // leaving that of the previous bark.
    BarkController::setLastSequencer(sequencer);
    return sequencer;
}

// The wait follows the longer of the two: with a sequence of 2 seconds and a UI showing for 3, it
// ends after 3. uiComponent is tested before ui because a raw pointer does not notice that the UI
// was destroyed, while the Ref does.
bool StillPlaying(const engine::Ref<Sequencer>& sequencer, const engine::Ref<engine::Component>& uiComponent,
                  IBarkUI* ui) {
    if (sequencer && sequencer->IsPlaying()) return true;
    return uiComponent && ui && ui->IsPlaying();
}

// The subtitle is a by-value parameter and lives in the coroutine frame, so the reference to its
// text below holds across the waits. With searchUI the ui argument is replaced by a search on the
// speaker.
engine::IEnumerator BarkReadyLine(Subtitle subtitle, engine::Ref<engine::Transform> speaker,
                                  engine::Ref<engine::Transform> listener, IBarkUI* ui, bool searchUI,
                                  bool skipSequence) {
    if (BarkController::CheckDontBarkDuringConversation()) co_return;
    const int priority = BarkController::GetEntryBarkPriority(subtitle.dialogueEntry);
    const std::string& text = subtitle.formattedText.text;
    // Equal priorities pass: with 2 current, a line of 2 plays and one of 1 is dropped. Nothing
    // has been announced yet, so leaving here needs no end message.
    if (priority < BarkController::GetSpeakerCurrentBarkPriority(speaker.get())) {
        Info(BarkController::LowerPriorityInfo, speaker.get(), NameOf(speaker.get()), NameOf(listener.get()), text);
        co_return;
    }
    BarkController::SetSpeakerCurrentBarkPriority(speaker.get(), priority);
    BarkController::InformParticipants(BarkController::BarkStartMessage, speaker.get(), listener.get());
    BarkController::InformParticipantsLine(BarkController::BarkLineMessage, speaker.get(), subtitle);
    // The search comes after both messages, so a bark UI that a receiver adds in response can
    // still be found.
    if (searchUI) ui = BarkController::FindBarkUI(speaker.get());
    if (!ui) Warn(BarkController::NoBarkUIWarning, speaker.get(), NameOf(speaker.get()), NameOf(listener.get()), text);
    engine::Ref<engine::Component> uiComponent = dynamic_cast<engine::Component*>(ui);
    if (ui && IsEnabled(ui))
        ui->Bark(subtitle);
    else
        Warn(BarkController::UIMissingOrDisabledWarning, speaker.get(), NameOf(speaker.get()), NameOf(listener.get()),
             text);
    // When the sequence is skipped, the comma expression clears the last sequencer and yields
    // null, so the wait depends on the UI alone.
    engine::Ref<Sequencer> sequencer =
        skipSequence ? (BarkController::setLastSequencer(nullptr), nullptr)
                     : PlayLineSequence(subtitle, speaker.get(), listener.get());
    while (StillPlaying(sequencer, uiComponent, ui)) co_await nullptr;
    if (sequencer) engine::Object::Destroy(sequencer.get());
    BarkController::InformParticipants(BarkController::BarkEndMessage, speaker.get(), listener.get());
    BarkController::SetSpeakerCurrentBarkPriority(speaker.get(), 0);
}

}  // namespace

void BarkController::Reset() {
    State().priorities.clear();
    State().lastSequencer = nullptr;
}

Sequencer* BarkController::LastSequencer() { return State().lastSequencer.get(); }
void BarkController::setLastSequencer(Sequencer* sequencer) { State().lastSequencer = sequencer; }

// An unknown, null or destroyed speaker has priority 0. A line of 0 therefore plays on a silent
// speaker, while one of -1 is refused even then.
int BarkController::GetSpeakerCurrentBarkPriority(engine::Transform* speaker) {
    if (!speaker) return 0;
    auto& table = State().priorities;
    const auto it = table.find(speaker->GetInstanceID());
    if (it == table.end()) return 0;
    if (!it->second.speaker) {
        table.erase(it);
        return 0;
    }
    return it->second.priority;
}

void BarkController::SetSpeakerCurrentBarkPriority(engine::Transform* speaker, int priority) {
    auto& table = State().priorities;
    // Each write first drops the entries of destroyed speakers, so they do not pile up in the
    // table.
    std::erase_if(table, [](const auto& item) { return !item.second.speaker; });
    if (speaker) table[speaker->GetInstanceID()] = PriorityEntry{speaker, priority};
}

int BarkController::GetEntryBarkPriority(const DialogueEntry* entry) {
    return entry ? Field::LookupInt(entry->fields, PriorityField) : 0;
}

// Missing settings mean that barks are allowed; it takes both an active conversation and a setting
// that forbids them to hold one back.
bool BarkController::CheckDontBarkDuringConversation() {
    if (!DialogueManager::IsConversationActive()) return false;
    const auto settings = DialogueManager::GetDisplaySettings();
    return settings && settings->barkSettings && !settings->barkSettings->allowBarksDuringConversations;
}

void BarkController::InformParticipants(std::string_view message, engine::Transform* speaker,
                                        engine::Transform* listener) {
    Inform(message, speaker, listener, true);
}

// The argument is the whole subtitle rather than the speaker, and the listener is not told.
void BarkController::InformParticipantsLine(std::string_view message, engine::Transform* speaker,
                                            const Subtitle& subtitle) {
    const engine::reflection::Value argument(subtitle);
    if (speaker) Broadcast(speaker, message, argument);
    engine::Transform* manager = ManagerTransform(true);
    if (manager && manager != speaker) Broadcast(manager, message, argument);
}

// The first match in the order of GetComponentsInChildren wins, enabled or not; callers test that
// with IsEnabled.
IBarkUI* BarkController::FindBarkUI(engine::Transform* speaker) {
    if (!speaker) return nullptr;
    for (engine::Component* c : speaker->gameObject()->GetComponentsInChildren<engine::Component>())
        if (auto* ui = dynamic_cast<IBarkUI*>(c)) return ui;
    return nullptr;
}

// The title and the history pointer are by-value parameters, so the frame keeps the text and
// shares the history for as long as the bark waits.
engine::IEnumerator BarkController::Bark(std::string title, engine::Transform* speakerArg,
                                         engine::Transform* listenerArg, std::shared_ptr<BarkHistory> history,
                                         DialogueDatabase* database, bool stopAtFirstValid) {
    if (CheckDontBarkDuringConversation()) co_return;
    // Declared ahead of the model and the sequencer, so it is destroyed after them and the end
    // message goes out last.
    BarkEnd end;
    end.speaker = speakerArg;
    end.listener = listenerArg;
    engine::Transform* listener = listenerArg;
    if (title.empty()) Info(NoTitleLog, speakerArg, NameOf(speakerArg), NameOf(listener));
    // Without a given speaker, the transform comes from the conversation's Actor field. The result
    // goes into the guard, so that the end message names the speaker actually used.
    if (!end.speaker) {
        end.speaker = DialogueManagerController::FindActorTransformFromConversation(title, FieldTitle::Actor);
        if (!end.speaker) Warn(NoSpeakerWarning, nullptr, NameOf(speakerArg), NameOf(listener), title);
    }
    engine::Transform* speaker = end.speaker.get();
    // An empty title was only logged above; the bark stops here.
    if (title.empty() || !speaker) co_return;
    IBarkUI* ui = FindBarkUI(speaker);
    if (!ui) Warn(NoBarkUIWarning, speaker, NameOf(speaker), NameOf(listener), title);
    engine::Ref<engine::Component> uiComponent = dynamic_cast<engine::Component*>(ui);
    // A FirstValid history makes the model stop at the first valid entry, whatever the caller
    // passed.
    if (history && history->order == BarkOrder::FirstValid) stopAtFirstValid = true;

    DialogueManagerController* manager = DialogueManager::Instance();
    if (!database) database = DialogueManager::MergedDatabase();
    std::unique_ptr<ConversationModel> model;
    if (database)
        model = std::make_unique<ConversationModel>(
            database, title, speaker, listener, manager && manager->allowLuaExceptions,
            manager ? manager->IsDialogueEntryValid() : EntryValidityCallback(), -1, stopAtFirstValid, false);
    const std::shared_ptr<ConversationState> first = model ? model->FirstState() : nullptr;
    if (!first) {
        Warn(NoFirstStateWarning, speaker, NameOf(speaker), NameOf(listener), title);
        co_return;
    }
    if (!first->HasAnyResponse()) {
        Warn(NoLinesWarning, speaker, NameOf(speaker), NameOf(listener), title);
        co_return;
    }
    // NPC lines take precedence; the player's are used when there are none. The reference below
    // stays valid because the state is held in first.
    const bool npcLines = first->HasNPCResponse();
    const std::vector<Response>& lines = npcLines ? first->npcResponses : first->pcResponses;
    // Without a history the order is random and nothing is remembered for the next bark.
    BarkHistory temporary(BarkOrder::Random);
    BarkHistory& picker = history ? *history : temporary;
    const int index = picker.GetNextIndex(static_cast<int>(lines.size()));
    // An index outside the list, such as -1, gives no entry and ends in the warning below.
    DialogueEntry* entry =
        index >= 0 && index < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(index)].destinationEntry
                                                             : nullptr;
    if (!entry) {
        Warn(NoEntryWarning, speaker, NameOf(speaker), NameOf(listener), title);
        co_return;
    }
    const int priority = GetEntryBarkPriority(entry);
    if (priority < GetSpeakerCurrentBarkPriority(speaker)) {
        Info(LowerPriorityInfo, speaker, NameOf(speaker), NameOf(listener), title);
        co_return;
    }
    SetSpeakerCurrentBarkPriority(speaker, priority);
    // From here every exit, such as the missing state below or a stopped coroutine, sends the end
    // and resets the priority through the guard's destructor.
    end.started = true;
    InformParticipants(BarkStartMessage, speaker, listener);

    const std::shared_ptr<ConversationState> state = model->GetState(entry, false, false, false);
    if (!state) {
        Warn(NoLineStateWarning, speaker, NameOf(speaker), NameOf(listener), title);
        co_return;
    }
    // A copy, so exchanging the two infos for an NPC line leaves the state's own subtitle as it
    // was. The line message, the UI and the sequence all work from this copy.
    Subtitle subtitle = state->subtitle;
    if (npcLines) std::swap(subtitle.speakerInfo, subtitle.listenerInfo);
    Info(BarkingInfo, speaker, NameOf(speaker), NameOf(listener), subtitle.formattedText.text);
    InformParticipantsLine(BarkLineMessage, speaker, subtitle);
    if (ui && uiComponent && IsEnabled(ui))
        ui->Bark(subtitle);
    else
        Warn(UIMissingOrDisabledWarning, speaker, NameOf(speaker), NameOf(listener), subtitle.formattedText.text);
    engine::Ref<Sequencer> sequencer = PlayLineSequence(subtitle, speaker, listener);
    while (StillPlaying(sequencer, uiComponent, ui)) co_await nullptr;
    if (sequencer) engine::Object::Destroy(sequencer.get());
}

engine::IEnumerator BarkController::BarkSubtitle(Subtitle subtitle, bool skipSequence) {
    // Both transforms are read before the move below, which may leave the subtitle emptied.
    engine::Ref<engine::Transform> speaker = subtitle.speakerInfo.transform;
    engine::Ref<engine::Transform> listener = subtitle.listenerInfo.transform;
    return BarkReadyLine(std::move(subtitle), speaker, listener, nullptr, true, skipSequence);
}

// Takes the participants from the caller instead of the subtitle, and the UI without a search; a
// null UI brings warnings, but the sequence still plays.
engine::IEnumerator BarkController::BarkSubtitle(Subtitle subtitle, engine::Transform* speaker,
                                                 engine::Transform* listener, IBarkUI* barkUI) {
    return BarkReadyLine(std::move(subtitle), speaker, listener, barkUI, false, false);
}

}  // namespace dialogue
