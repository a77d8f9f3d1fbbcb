/*
 * Turns a trigger into a bark: TryBark passes the checks, then barks either through the line cache
 * or through DialogueManager. Both ways share barkHistory, whose index is written to and read back
 * from an actor field when persistent data is recorded or applied. Enabling and disabling register
 * and unregister the object for that data.
 */
#include "dialogue/quests/BarkStarter.h"

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/quests/BarkController.h"
#include "dialogue/quests/OverrideActorName.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "dialogue/sequencer/Sequencer.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/text/StringFormat.h"

namespace dialogue {

void BarkStarter::Describe(engine::reflection::ClassBuilder<BarkStarter, ConversationStarter>& c) {
    c.field("barkOrder", &BarkStarter::barkOrder);
    c.field("allowDuringConversations", &BarkStarter::allowDuringConversations);
    c.field("cacheBarkLines", &BarkStarter::cacheBarkLines);
    // The two persistent data messages reach this class by the names registered here.
    c.method(PersistentDataManager::RecordMessage, &BarkStarter::OnRecordPersistentData);
    c.method(PersistentDataManager::ApplyMessage, &BarkStarter::OnApplyPersistentData);
}

void BarkStarter::setSequencer(Sequencer* value) { sequencer_ = value; }

void BarkStarter::Awake() {
    ConversationStarter::Awake();
    // The order is fixed in the history at this point, and the index starts at 0.
    barkHistory = std::make_shared<BarkHistory>(barkOrder);
    sequencer_ = nullptr;
}

void BarkStarter::OnEnable() {
    ConversationStarter::OnEnable();
    PersistentDataManager::RegisterPersistentData(gameObject());
}

void BarkStarter::OnDisable() {
    ConversationStarter::OnDisable();
    PersistentDataManager::UnregisterPersistentData(gameObject());
}

engine::Transform* BarkStarter::GetBarker() { return conversant ? conversant.get() : transform(); }

std::string BarkStarter::GetBarkerName() { return OverrideActorName::GetDatabaseName(GetBarker()); }

void BarkStarter::setBarkHistoryIndex(int index) {
    // Applying saved data needs a history to write to, so one is made when there is none yet. In
    // sequential order with 3 lines, a saved index of 2 makes the next bark take the last line and
    // then wrap to 0.
    if (!barkHistory) barkHistory = std::make_shared<BarkHistory>(barkOrder);
    barkHistory->index = index;
}

void BarkStarter::TryBark(engine::Transform* target, engine::Transform* interactor) {
    // The guard on isBusy turns away a call that comes while another is still under way.
    TriggerBusyGuard guard(isBusy);
    if (!guard) return;
    // A busy trigger or a failed condition returns before DestroyIfOnce, so a one-time trigger is
    // kept for another try. The branches below all reach it, even those that only log a warning.
    if (condition && !condition->IsTrue(interactor)) return;
    engine::Transform* barker = GetBarker();
    if (Tools::IsBlank(conversation)) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(engine::StringFormat::Format(NoTitleWarning, LogPrefix, gameObject()->name()), barker);
    } else if (DialogueManager::IsConversationActive() && !allowDuringConversations) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(
                engine::StringFormat::Format(DuringConversationWarning, LogPrefix, gameObject()->name()), barker);
    } else if (cacheBarkLines) {
        // The cached way leaves sequencer_ as it was, since these barks play no sequence.
        BarkCachedLine(barker, target);
    } else {
        DialogueManager::Bark(conversation, barker, target, barkHistory);
        sequencer_ = BarkController::LastSequencer();
    }
    DestroyIfOnce();
}

void BarkStarter::BarkCachedLine(engine::Transform* speaker, engine::Transform* listener) {
    cache.BarkCachedLine(*this, conversation, speaker, listener, barkHistory);
}

void BarkStarter::OnRecordPersistentData() {
    if (!enabled() || !barkHistory) return;
    // The field belongs to the barker's actor name, so OnApplyPersistentData must use the same
    // name and field to find the index again. A disabled component neither records nor applies.
    DialogueLua::SetActorField(GetBarkerName(), BarkIndexField, static_cast<double>(barkHistory->index));
}

void BarkStarter::OnApplyPersistentData() {
    if (!enabled()) return;
    setBarkHistoryIndex(DialogueLua::GetActorField(GetBarkerName(), BarkIndexField).AsInt());
}

}  // namespace dialogue
