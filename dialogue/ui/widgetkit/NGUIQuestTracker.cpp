/*
 * Shows the tracked quests by destroying the old copies and building new ones. The delayed call
 * from Start and the quest messages all end in UpdateTracker, which reads the quest log afresh, so
 * nothing about a single quest has to be kept in step between rebuilds. DestroyInstances works
 * from instances_ alone, so a copy that is not entered there would outlive the next rebuild.
 */
#include "dialogue/ui/widgetkit/NGUIQuestTracker.h"

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/quests/QuestLog.h"
#include "dialogue/ui/widgetkit/NguiDialogueUiTools.h"
#include "dialogue/ui/widgetkit/WidgetKitUITexts.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/widgetkit/NGUITools.h"
#include "engine/widgetkit/UITable.h"

namespace dialogue {
namespace {

// In seconds. A quest message that arrives sooner rebuilds at once, and the delayed rebuild still
// follows.
constexpr float FirstUpdateDelay = 0.5f;

// Parses the text's formatting and keeps only the resulting text, so emphasis colours do not reach
// the labels. Without a database it parses with default emphasis settings.
std::string PlainText(const std::string& text) {
    DialogueDatabase* database = DialogueManager::MergedDatabase();
    return FormattedText::Parse(text, database ? database->emphasisSettings : EmphasisSettings()).text;
}

}  // namespace

void NGUIQuestTrackTemplate::Describe(
    engine::reflection::ClassBuilder<NGUIQuestTrackTemplate, engine::MonoBehaviour>& c) {
    // Described so that a copy points at its own labels.
    c.field("description", &NGUIQuestTrackTemplate::description);
    c.field("entryDescription", &NGUIQuestTrackTemplate::entryDescription);
}

void NGUIQuestTracker::Describe(engine::reflection::ClassBuilder<NGUIQuestTracker, engine::MonoBehaviour>& c) {
    // Start passes this same name to Invoke, so the first rebuild depends on this registration.
    c.method(TrackerUpdateMessage, &NGUIQuestTracker::UpdateTracker);
    c.method(QuestLog::QuestStateChangedMessage, &NGUIQuestTracker::QuestStateChanged);
    c.method(QuestLogWindow::QuestTrackingEnabledMessage, &NGUIQuestTracker::QuestTrackingEnabled);
    c.method(QuestLogWindow::QuestTrackingDisabledMessage, &NGUIQuestTracker::QuestTrackingDisabled);
}

void NGUIQuestTracker::Start() {
    auto warn = [this](std::string_view what) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(std::string(LogPrefix) + " " + std::string(what) + gameObject()->name(), this);
    };
    if (!container) warn(WidgetKitUITexts::NoTrackerContainer);
    if (!questTrackTemplate)
        warn(WidgetKitUITexts::NoTrackTemplate);
    else
        engine::NGUITools::SetActive(questTrackTemplate->gameObject(), false);
    Invoke(TrackerUpdateMessage, FirstUpdateDelay);
}

void NGUIQuestTracker::UpdateTracker() {
    DestroyInstances();
    // Both conditions are needed: a quest that still has tracking enabled but is no longer active
    // gets no copy.
    for (const std::string& quest : QuestLog::GetAllQuests())
        if (QuestLog::IsQuestActive(quest) && QuestLog::IsQuestTrackingEnabled(quest)) InstantiateQuestTrack(quest);
}

void NGUIQuestTracker::DestroyInstances() {
    for (const auto& instance : instances_)
        if (instance) engine::Object::Destroy(instance.get());
    instances_.clear();
}

void NGUIQuestTracker::InstantiateQuestTrack(const std::string& quest) {
    engine::UIWidget* parent = container.get();
    NGUIQuestTrackTemplate* source = questTrackTemplate.get();
    if (!parent || !source) return;
    engine::GameObject* go = engine::Object::Instantiate(source->gameObject());
    if (!go) {
        if (DialogueDebug::LogErrors())
            engine::Debug::LogError(std::string(LogPrefix) + " " + std::string(WidgetKitUITexts::TrackNotInstantiated) +
                                        gameObject()->name(),
                                    this);
        return;
    }
    // Entered before the copy is filled, so the next rebuild removes it even if it turns out to
    // have no template component.
    instances_.emplace_back(go);
    const std::string heading = GetQuestHeading(quest);
    go->setName(heading);
    go->transform()->SetParent(parent->transform(), false);
    // Start switched the template off, and a copy begins in the same state, so it has to be
    // switched on here.
    engine::NGUITools::SetActive(go, true);
    if (auto* track = go->GetComponent<NGUIQuestTrackTemplate>()) {
        if (engine::UILabel* label = track->description.get()) NguiDialogueUiTools::SetLabelText(label, heading);
        if (engine::UILabel* label = track->entryDescription.get()) {
            const std::string entries = GetQuestEntries(quest);
            NguiDialogueUiTools::SetLabelText(label, entries);
            // Switches the label's whole object, so a quest without entries shows no entry label
            // at all.
            label->gameObject()->SetActive(!entries.empty());
        }
    }
    // Gives the copy the template's own local scale after it has been parented and filled.
    go->transform()->setLocalScale(source->transform()->localScale());
    // Runs once per copy, not once per rebuild: three tracked quests mean three layouts.
    if (auto* table = parent->GetComponent<engine::UITable>()) table->Reposition();
}

std::string NGUIQuestTracker::GetQuestHeading(const std::string& quest) const {
    // A quest without a description gives an empty heading, which also becomes the copy's object
    // name.
    const std::string text = questDescriptionSource == QuestHeadingSource::Description
                                 ? QuestLog::GetQuestDescription(quest).value_or("")
                                 : QuestLog::GetQuestTitle(quest);
    return PlainText(text);
}

std::string NGUIQuestTracker::GetQuestEntries(const std::string& quest) {
    std::string out;
    const int count = QuestLog::GetQuestEntryCount(quest);
    // Entries are numbered from 1, and the separator goes before each one but the first. A count
    // of 3 gives entry 1, separator, entry 2, separator, entry 3; a count of 0 gives an empty
    // string, which hides the entry label.
    for (int n = 1; n <= count; ++n) {
        if (n > 1) out += WidgetKitUITexts::QuestEntrySeparator;
        out += PlainText(QuestLog::GetQuestEntry(quest, n));
    }
    return out;
}

}  // namespace dialogue
