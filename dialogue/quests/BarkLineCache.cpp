/*
 * Builds the first state of a bark conversation once and then serves barks from its list of
 * responses. BarkCachedLine makes sure of the bark UI and the state, then BarkNextCachedLine lets
 * the history choose an index, wraps that line in a Subtitle and starts BarkController's coroutine
 * on the host. The position in the list lives in the caller's history, not in the cache.
 */
#include "dialogue/quests/BarkLineCache.h"

#include "dialogue/core/conversation/ConversationModel.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/quests/BarkController.h"
#include "dialogue/quests/IBarkUI.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/text/StringFormat.h"

namespace dialogue {
namespace {

std::string NameOf(const engine::Transform* t) { return Tools::GetObjectName(t); }

// The log prefix fills {0}, and a, b and c fill {1} to {3}; c stays empty for formats that don't
// use it.
void Note(std::string_view format, engine::Transform* context, const std::string& a, const std::string& b,
          const std::string& c = {}) {
    if (DialogueDebug::LogWarnings())
        engine::Debug::Log(engine::StringFormat::Format(format, LogPrefix, a, b, c), context);
}

}  // namespace

IBarkUI* BarkLineCache::BarkUI() const { return dynamic_cast<IBarkUI*>(barkUI_.get()); }

void BarkLineCache::BarkCachedLine(engine::MonoBehaviour& host, const std::string& conversation,
                                   engine::Transform* speaker, engine::Transform* listener,
                                   const std::shared_ptr<BarkHistory>& history) {
    if (!BarkUI()) {
        if (auto* component = dynamic_cast<engine::Component*>(BarkController::FindBarkUI(speaker))) barkUI_ = component;
    }
    // A failed build leaves the state null, so the next bark tries again. A state without lines is
    // not null: it is kept and not rebuilt.
    if (!cachedState_) PopulateCache(conversation, speaker, listener);
    BarkNextCachedLine(host, conversation, speaker, listener, history);
}

void BarkLineCache::PopulateCache(const std::string& conversation, engine::Transform* speaker,
                                  engine::Transform* listener) {
    if (Tools::IsBlank(conversation)) Note(NoTitleLog, speaker, NameOf(speaker), NameOf(listener));
    ConversationModel model(DialogueManager::MergedDatabase(), conversation, speaker, listener,
                            DialogueManager::AllowLuaExceptions(), DialogueManager::IsDialogueEntryValid());
    cachedState_ = model.FirstState();
    if (!cachedState_) {
        Note(NoStateLog, speaker, NameOf(speaker), NameOf(listener), conversation);
        return;
    }
    if (!cachedState_->HasNPCResponse() && !cachedState_->HasPCResponses())
        Note(NoLinesLog, speaker, NameOf(speaker), NameOf(listener), conversation);
}

void BarkLineCache::BarkNextCachedLine(engine::MonoBehaviour& host, const std::string& conversation,
                                       engine::Transform* speaker, engine::Transform* listener,
                                       const std::shared_ptr<BarkHistory>& history) {
    IBarkUI* ui = BarkUI();
    if (!ui || !cachedState_) return;
    // NPC responses take precedence: with 2 NPC and 3 PC lines, the index runs over the 2 NPC
    // lines alone.
    const std::vector<Response>& lines =
        cachedState_->HasNPCResponse() ? cachedState_->npcResponses : cachedState_->pcResponses;
    if (lines.empty()) return;
    // Without a history, a temporary random one picks the line, so no position is carried to the
    // next bark.
    const std::shared_ptr<BarkHistory> picker = history ? history : std::make_shared<BarkHistory>(BarkOrder::Random);
    const int index = picker->GetNextIndex(static_cast<int>(lines.size()));
    if (index < 0 || index >= static_cast<int>(lines.size())) return;
    DialogueEntry* entry = lines[static_cast<std::size_t>(index)].destinationEntry;
    // The history has already moved on, so in sequential order the next bark passes on to the
    // following line.
    if (!entry) {
        Note(NoEntryLog, speaker, NameOf(speaker), NameOf(listener), conversation);
        return;
    }
    // Plain text, no markup; the speakers as the first state's line had them, swapped.
    Subtitle subtitle(cachedState_->subtitle.listenerInfo, cachedState_->subtitle.speakerInfo,
                      FormattedText(entry->DialogueText()), std::string(), std::string(), entry);
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(engine::StringFormat::Format(BarkInfo, LogPrefix, NameOf(speaker), NameOf(listener),
                                                        subtitle.formattedText.text),
                           speaker);
    // The subtitle is moved away here, so the log above has to read its text first.
    host.StartCoroutine(BarkController::BarkSubtitle(std::move(subtitle), speaker, listener, ui));
}

}  // namespace dialogue
