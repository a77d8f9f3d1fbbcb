/*
 * Ties the message names of the conversation, bark, sequence and quest code to the handlers of
 * DialogueEvents, which pass each message on to an event. Nothing else happens here: the handlers
 * are defined inline in the header.
 */
#include "dialogue/integration/DialogueEvents.h"

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/conversation/ConversationController.h"
#include "dialogue/core/conversation/ConversationView.h"
#include "dialogue/quests/BarkController.h"
#include "dialogue/quests/QuestLog.h"
#include "dialogue/quests/QuestLogWindow.h"
#include "dialogue/sequencer/SequencerTexts.h"

namespace dialogue {

// Take care to pair each name with the handler of the same argument type: transform, subtitle,
// response list, string or nothing.
void DialogueEvents::Describe(engine::reflection::ClassBuilder<DialogueEvents, engine::MonoBehaviour>& c) {
    // Each handler answers under the name its sender uses.
    c.method(ConversationController::ConversationStartMessage, &DialogueEvents::OnConversationStart);
    c.method(ConversationController::ConversationEndMessage, &DialogueEvents::OnConversationEnd);
    // Cancelling has a message of its own, sent under a name the view owns, while start and end
    // use the controller's names.
    c.method(ConversationView::ConversationCancelMessage, &DialogueEvents::OnConversationCancelled);
    c.method(ConversationView::LineStartMessage, &DialogueEvents::OnConversationLine);
    c.method(ConversationView::LineEndMessage, &DialogueEvents::OnConversationLineEnd);
    c.method(ConversationView::LineCancelMessage, &DialogueEvents::OnConversationLineCancelled);
    c.method(ConversationView::ResponseMenuMessage, &DialogueEvents::OnConversationResponseMenu);
    c.method(ConversationTimeoutMessage, &DialogueEvents::OnConversationTimeout);
    c.method(ConversationController::LinkedConversationMessage, &DialogueEvents::OnLinkedConversationStart);
    // The bark messages are bound apart from the conversation ones, so a barked line invokes
    // onBarkLine and not onConversationLine.
    c.method(BarkController::BarkStartMessage, &DialogueEvents::OnBarkStart);
    c.method(BarkController::BarkEndMessage, &DialogueEvents::OnBarkEnd);
    c.method(BarkController::BarkLineMessage, &DialogueEvents::OnBarkLine);
    c.method(SequencerTexts::SequenceStartMessage, &DialogueEvents::OnSequenceStart);
    c.method(SequencerTexts::SequenceEndMessage, &DialogueEvents::OnSequenceEnd);
    // Quest messages have two owners: the quest log for a changed state, the quest log window for
    // tracking switched on or off.
    c.method(QuestLog::QuestStateChangedMessage, &DialogueEvents::OnQuestStateChange);
    c.method(QuestLogWindow::QuestTrackingEnabledMessage, &DialogueEvents::OnQuestTrackingEnabled);
    c.method(QuestLogWindow::QuestTrackingDisabledMessage, &DialogueEvents::OnQuestTrackingDisabled);
    c.method(TrackerUpdateMessage, &DialogueEvents::UpdateTracker);
    c.method(SequencerTexts::DialoguePauseMessage, &DialogueEvents::OnDialoguePause);
    c.method(SequencerTexts::DialogueUnpauseMessage, &DialogueEvents::OnDialogueUnpause);
}

}  // namespace dialogue
