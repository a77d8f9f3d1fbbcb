/*
 * Binds the dialogue engine's message names to handlers that each write to the engine log.
 * Describe makes the bindings; after that the handlers run only when a message arrives, and they
 * keep nothing between calls, so they rely on no order. Start and end name their actor through
 * GetActorName, while the three subtitle handlers share LogLine and differ only in the format they
 * pass. Log calls pass this component along as the context object.
 */
#include "dialogue/integration/ConversationLogger.h"

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/conversation/ConversationController.h"
#include "dialogue/core/conversation/ConversationModel.h"
#include "dialogue/core/conversation/ConversationView.h"
#include "dialogue/core/conversation/Response.h"
#include "dialogue/core/database/DialogueEntry.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/text/StringFormat.h"

namespace dialogue {

using Texts = ConversationLoggerTexts;

// The names come from the constants of the classes that own the messages, so a binding follows
// when a constant's text changes. The two colours are registered as fields under their own member
// names.
void ConversationLogger::Describe(engine::reflection::ClassBuilder<ConversationLogger, engine::MonoBehaviour>& c) {
    c.field("playerColor", &ConversationLogger::playerColor);
    c.field("npcColor", &ConversationLogger::npcColor);
    c.method(ConversationController::ConversationStartMessage, &ConversationLogger::OnConversationStart);
    c.method(ConversationController::ConversationEndMessage, &ConversationLogger::OnConversationEnd);
    c.method(ConversationView::LineStartMessage, &ConversationLogger::OnConversationLine);
    c.method(ConversationView::LineCancelMessage, &ConversationLogger::OnConversationLineCancelled);
    c.method(ConversationView::LineEndMessage, &ConversationLogger::OnConversationLineEnd);
    c.method(ConversationModel::PrepareLineMessage, &ConversationLogger::OnPrepareConversationLine);
    c.method(ConversationView::ResponseMenuMessage, &ConversationLogger::OnConversationResponseMenu);
    c.method(ConversationTimeoutMessage, &ConversationLogger::OnConversationTimeout);
    c.method(SequencerTexts::DialoguePauseMessage, &ConversationLogger::OnDialoguePause);
}

void ConversationLogger::OnConversationStart(engine::Transform* actor) {
    engine::Debug::Log(engine::StringFormat::Format(Texts::StartFormat, gameObject()->name(), GetActorName(actor)), this);
}

void ConversationLogger::OnConversationEnd(engine::Transform* actor) {
    engine::Debug::Log(engine::StringFormat::Format(Texts::EndFormat, gameObject()->name(), GetActorName(actor)), this);
}

void ConversationLogger::OnConversationLine(Subtitle subtitle) { LogLine(Texts::LineFormat, subtitle); }
void ConversationLogger::OnConversationLineCancelled(Subtitle subtitle) { LogLine(Texts::LineCancelledFormat, subtitle); }
void ConversationLogger::OnConversationLineEnd(Subtitle subtitle) { LogLine(Texts::LineEndFormat, subtitle); }

// Entry text is optional: an entry without it is still logged, with an empty string in its place.
// That differs from LogLine, where empty text gives no line at all.
void ConversationLogger::OnPrepareConversationLine(DialogueEntry* entry) {
    if (!entry) return;
    engine::Debug::Log(engine::StringFormat::Format(Texts::PrepareEntryFormat, entry->DialogueText().value_or("")), this);
}

// The responses are not read; the log gets one fixed line however many there are, even for an
// empty list.
void ConversationLogger::OnConversationResponseMenu(std::vector<Response>) {
    engine::Debug::Log(Texts::ResponseMenuLine, this);
}

void ConversationLogger::OnConversationTimeout() { engine::Debug::Log(Texts::TimeoutLine, this); }
void ConversationLogger::OnDialoguePause() { engine::Debug::Log(Texts::PauseLine, this); }

std::string ConversationLogger::GetActorName(engine::Transform* actor) {
    return actor ? actor->gameObject()->name() : std::string(Texts::NoActorName);
}

// Either a database name or a transform is enough to count as a known speaker. With the default
// colours, a named character who is not the player gets the web form of red (1, 0, 0, 1) even when
// no scene object stands for it.
std::string ConversationLogger::GetActorColor(const Subtitle& subtitle) const {
    const CharacterInfo& speaker = subtitle.speakerInfo;
    if (speaker.nameInDatabase.empty() && !speaker.transform) return std::string(Texts::DefaultColor);
    return Tools::ToWebColor(speaker.IsPlayer() ? playerColor : npcColor);
}

// Arguments go in as colour, name, text, so the three formats that come through here must all
// expect that order.
void ConversationLogger::LogLine(std::string_view format, const Subtitle& subtitle) const {
    const std::string& text = subtitle.formattedText.text;
    // A line without text leaves no trace at its start, its cancelling or its end.
    if (text.empty()) return;
    engine::Transform* speaker = subtitle.speakerInfo.transform.get();
    // The name is the scene object's, not the database's. A speaker known only to the database is
    // therefore logged under the placeholder, though still in the player's or the others' colour.
    const std::string name = speaker ? speaker->gameObject()->name() : std::string(Texts::NoActorName);
    engine::Debug::Log(engine::StringFormat::Format(format, GetActorColor(subtitle), name, text), this);
}

}  // namespace dialogue
