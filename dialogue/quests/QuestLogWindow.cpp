/*
 * Runs the life of a quest log window: pause, open, list, select, act, close, resume. Opening and
 * closing go through overridable hooks that receive a callback, and isOpen changes only inside
 * that callback, so a subclass may animate before calling it. ShowQuests is the one place that
 * rebuilds the list; abandoning, tracking and tracker updates all return to it with the remembered
 * state mask. The drawing side learns of new data or a new selection through OnQuestListUpdated.
 */
#include "dialogue/quests/QuestLogWindow.h"

#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/LocalizedTextTable.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Tools.h"
#include "engine/runtime/Time.h"

namespace dialogue {

void QuestLogWindow::Describe(engine::reflection::ClassBuilder<QuestLogWindow, engine::MonoBehaviour>& c) {
    c.method("ClickShowActiveQuestsButton", &QuestLogWindow::ClickShowActiveQuestsButton);
    c.method("ClickShowCompletedQuestsButton", &QuestLogWindow::ClickShowCompletedQuestsButton);
    c.method("ClickAbandonQuestButton", &QuestLogWindow::ClickAbandonQuestButton);
    c.method("ClickTrackQuestButton", &QuestLogWindow::ClickTrackQuestButton);
    c.method("ClickCloseButton", &QuestLogWindow::ClickCloseButton);
    // Messages reach the private wrapper, which takes a plain string and boxes it into the Value
    // that ClickQuest checks for.
    c.method("ClickQuest", &QuestLogWindow::ClickQuestNamed);
    c.method(TrackerUpdateMessage, &QuestLogWindow::UpdateTracker);
}

QuestLogWindow::QuestInfo::QuestInfo(std::string group, std::string title, FormattedText heading,
                                     FormattedText description, std::vector<FormattedText> entries,
                                     std::vector<QuestState> entryStates, bool trackable, bool track, bool abandonable)
    : group(std::move(group)),
      title(std::move(title)),
      heading(std::move(heading)),
      description(std::move(description)),
      entries(std::move(entries)),
      entryStates(std::move(entryStates)),
      trackable(trackable),
      track(track),
      abandonable(abandonable) {}

QuestLogWindow::QuestInfo::QuestInfo(std::string title, FormattedText heading, FormattedText description,
                                     std::vector<FormattedText> entries, std::vector<QuestState> entryStates,
                                     bool trackable, bool track, bool abandonable)
    : QuestInfo(std::string(), std::move(title), std::move(heading), std::move(description), std::move(entries),
                std::move(entryStates), trackable, track, abandonable) {}

// The base has nothing to animate, so it reports completion at once. An override has to invoke the
// handler itself, or isOpen stays false and no list is built.
void QuestLogWindow::OpenWindow(Callback openedHandler) {
    if (openedHandler) openedHandler();
}

void QuestLogWindow::CloseWindow(Callback closedHandler) {
    if (closedHandler) closedHandler();
}

void QuestLogWindow::Awake() {
    isOpen = false;
    quests.clear();
    selectedQuest.clear();
    noQuestsMessage.clear();
}

void QuestLogWindow::Open() {
    // A second pause would save time scale 0 and leave the game frozen after closing.
    if (isOpen) return;
    // Runs before the hook, so the time scale is already 0 while an override animates its opening.
    PauseGameplay();
    OpenWindow(Callback::Method(this, &QuestLogWindow::OnWindowOpened, "OnWindowOpened"));
}

void QuestLogWindow::OnWindowOpened() {
    isOpen = true;
    ShowQuests(QuestState::Active);
}

// The selection goes first, but isOpen and the pause last until the handler runs. An override of
// CloseWindow that drops the handler leaves the game paused and the window counted as open.
void QuestLogWindow::Close() {
    if (!isOpen) return;
    selectedQuest.clear();
    CloseWindow(Callback::Method(this, &QuestLogWindow::OnWindowClosed, "OnWindowClosed"));
}

void QuestLogWindow::OnWindowClosed() {
    isOpen = false;
    ResumeGameplay();
}

void QuestLogWindow::PauseGameplay() {
    if (pauseWhileOpen) {
        // The running scale is kept, not assumed to be 1: a game at 0.5 is set to 0 here and
        // returns to 0.5 in ResumeGameplay.
        savedTimeScale = engine::Time::timeScale();
        engine::Time::setTimeScale(0.0f);
    }
    if (unlockCursorWhileOpen) {
        wasCursorActive = Tools::IsCursorActive();
        Tools::SetCursorVisible(true);
    }
}

void QuestLogWindow::ResumeGameplay() {
    if (pauseWhileOpen) engine::Time::setTimeScale(savedTimeScale);
    // Hides the cursor only if it was inactive before opening, so a game that already showed one
    // keeps it.
    if (unlockCursorWhileOpen && !wasCursorActive) Tools::SetCursorVisible(false);
}

void QuestLogWindow::ShowQuests(QuestState mask) {
    // Must be stored before the loop: GetQuestInfo reads it through IsShowingActiveQuests to
    // decide whether a quest can be tracked or abandoned.
    currentQuestStateMask = mask;
    noQuestsMessage = GetNoQuestsMessage(mask);
    std::vector<QuestInfo> list;
    if (useGroups) {
        for (const QuestGroupRecord& record : QuestLog::GetAllGroupsAndQuests(mask, true))
            list.push_back(GetQuestInfo(record.group, record.name));
    } else {
        for (const std::string& name : QuestLog::GetAllQuestsWithState(mask, true))
            list.push_back(GetQuestInfo(std::string(), name));
    }
    // The new list is built aside and swapped in whole, so GetQuestInfo overrides still see the
    // previous quests while it grows. The hook comes last and finds list, mask and empty-list
    // message in agreement.
    quests = std::move(list);
    OnQuestListUpdated();
}

QuestLogWindow::QuestInfo QuestLogWindow::GetQuestInfo(const std::string& group, const std::string& title) {
    const DialogueDatabase* database = DialogueManager::MergedDatabase();
    const EmphasisSettings emphases = database ? database->emphasisSettings : EmphasisSettings{};
    FormattedText description = FormattedText::Parse(QuestLog::GetQuestDescription(title), emphases);
    FormattedText titleText = FormattedText::Parse(QuestLog::GetQuestTitle(title), emphases);
    // Copies the chosen text, because description is also moved into the record below and both
    // must survive.
    FormattedText heading = questHeadingSource == QuestHeadingSource::Description ? description : titleText;
    const bool showingActive = IsShowingActiveQuests();
    // Outside the active list both flags are false, whatever QuestLog says, so completed quests
    // offer neither action. The track flag below is not restricted this way.
    const bool abandonable = QuestLog::IsQuestAbandonable(title) && showingActive;
    const bool trackable = QuestLog::IsQuestTrackingAvailable(title) && showingActive;
    const bool track = QuestLog::IsQuestTrackingEnabled(title);
    std::vector<FormattedText> entries;
    std::vector<QuestState> entryStates;
    const int count = QuestLog::GetQuestEntryCount(title);
    // QuestLog numbers entries from 1 while the vectors start at 0: with a count of 2, entries 1
    // and 2 land at indexes 0 and 1. Both vectors grow together, so an index means the same entry
    // in each.
    for (int n = 1; n <= count; ++n) {
        entries.push_back(FormattedText::Parse(QuestLog::GetQuestEntry(title, n), emphases));
        entryStates.push_back(QuestLog::GetQuestEntryState(title, n));
    }
    return QuestInfo(group, title, std::move(heading), std::move(description), std::move(entries),
                     std::move(entryStates), trackable, track, abandonable);
}

std::string QuestLogWindow::GetNoQuestsMessage(QuestState mask) {
    // Only the exact Active mask gets the active text; a combined mask such as Active | Success
    // falls to the completed one.
    return GetLocalizedText(mask == QuestState::Active ? NoActiveQuestsKey : NoCompletedQuestsKey);
}

std::string QuestLogWindow::GetLocalizedText(std::string_view key) {
    if (LocalizedTextTable* table = localizedText.get(); table && table->ContainsField(key)) return (*table)[key];
    return std::string(key);
}

bool QuestLogWindow::IsSelectedQuest(const QuestInfo& info) const { return info.Title() == selectedQuest; }

void QuestLogWindow::ClickShowActiveQuests(const engine::reflection::Value& data) { ShowQuests(QuestState::Active); }

void QuestLogWindow::ClickShowCompletedQuests(const engine::reflection::Value& data) {
    // Failed quests count as completed. The two states are joined into one mask, which differs
    // from Active and so turns off tracking and abandoning in GetQuestInfo.
    ShowQuests(QuestState::Success | QuestState::Failure);
}

void QuestLogWindow::ClickQuest(const engine::reflection::Value& data) {
    if (!data.is<std::string>()) return;
    const std::string& title = data.get<std::string>();
    // Clicking the selected quest again toggles it off: with "Rats" selected, "Rats" gives an
    // empty selection and "Wolves" gives "Wolves". The list itself is unchanged, so only the
    // redraw hook is called.
    selectedQuest = title == selectedQuest ? std::string() : title;
    OnQuestListUpdated();
}

void QuestLogWindow::ClickAbandonQuest(const engine::reflection::Value& data) {
    if (selectedQuest.empty()) return;
    // Nothing changes until the subclass calls the handler. The handler carries no title and acts
    // on selectedQuest as it stands then, so the selection has to last through the confirmation.
    ConfirmAbandonQuest(selectedQuest, Callback::Method(this, &QuestLogWindow::OnConfirmAbandonQuest,
                                                        "OnConfirmAbandonQuest"));
}

void QuestLogWindow::OnConfirmAbandonQuest() {
    // A copy, since ShowQuests calls a hook that may change selectedQuest while the broadcast and
    // the sequence still need the name.
    const std::string quest = selectedQuest;
    QuestLog::SetQuestState(quest, abandonQuestState);
    ShowQuests(currentQuestStateMask);
    QuestLog::BroadcastFromDialogueManager(QuestTrackingDisabledMessage, engine::reflection::Value(quest));
    const std::string sequence = QuestLog::GetQuestAbandonSequence(quest);
    if (!Tools::IsBlank(sequence)) DialogueManager::PlaySequence(sequence);
}

void QuestLogWindow::ClickTrackQuest(const engine::reflection::Value& data) {
    if (selectedQuest.empty()) return;
    const std::string quest = selectedQuest;
    // Read before the switch, because it picks both the new value and the message: a tracked quest
    // is set to false and announced as disabled.
    const bool wasTracking = QuestLog::IsQuestTrackingEnabled(quest);
    QuestLog::SetQuestTracking(quest, !wasTracking);
    ShowQuests(currentQuestStateMask);
    QuestLog::BroadcastFromDialogueManager(wasTracking ? QuestTrackingDisabledMessage : QuestTrackingEnabledMessage,
                                           engine::reflection::Value(quest));
}

void QuestLogWindow::UpdateTracker() {
    // Rebuilds with the current mask, so a player viewing completed quests is not thrown back to
    // the active ones.
    if (isOpen) ShowQuests(currentQuestStateMask);
}

}  // namespace dialogue
