/*
 * Runs one alert from trigger event to display: it tests the condition, looks the message up in
 * the text table, parses its markup and hands the resulting text to the dialogue manager. Every
 * early return comes before DestroyIfOnce, so an attempt that shows nothing leaves a once trigger
 * in place.
 */
#include "dialogue/quests/AlertTrigger.h"

#include "dialogue/core/conversation/FormattedText.h"
#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/LocalizedTextTable.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Tools.h"
#include "engine/math/Mathf.h"

namespace dialogue {

void AlertTrigger::Describe(
    engine::reflection::ClassBuilder<AlertTrigger, DialogueEventTrigger<DialogueEventTriggerBase>>& c) {
    c.field("message", &AlertTrigger::message);
    c.field("duration", &AlertTrigger::duration);
}

void AlertTrigger::TryStart(engine::Transform* interactor) {
    TriggerBusyGuard guard(isBusy);
    if (!guard) return;
    if (condition && !condition->IsTrue(interactor)) return;
    if (Tools::IsBlank(message)) return;
    LocalizedTextTable* table = localizedTextTable.get();
    const std::string text = table && table->ContainsField(message) ? (*table)[message] : message;
    const DialogueDatabase* database = DialogueManager::MergedDatabase();
    const std::string shown =
        FormattedText::Parse(text, database ? database->emphasisSettings : EmphasisSettings{}).text;
    // A duration of 0 takes the overload without a time; the field's initial 5 is passed on as
    // given.
    if (engine::Mathf::Approximately(duration, 0.0f))
        DialogueManager::ShowAlert(shown);
    else
        DialogueManager::ShowAlert(shown, duration);
    DestroyIfOnce();
}

}  // namespace dialogue
