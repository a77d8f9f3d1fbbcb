/*
 * Draws the quest list as rows copied from a template and turns clicks on them into calls of the
 * base class. OnQuestListUpdated clears the table and fills it again; each row's buttons carry
 * their quest's title, so a click handler can select that quest before it passes the request on.
 * For abandoning, ConfirmAbandonQuest keeps a handler that ClickConfirmAbandonQuest runs later.
 * Start has to switch the template off, because ClearQuestTable tells rows from the template by
 * whether they are active.
 */
#include "dialogue/ui/widgetkit/NGUIQuestLogWindow.h"

#include <vector>

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/ui/widgetkit/WidgetKitUITexts.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/widgetkit/NGUITools.h"
#include "engine/widgetkit/UIEventListener.h"

namespace dialogue {

void NGUIQuestTemplate::Describe(engine::reflection::ClassBuilder<NGUIQuestTemplate, engine::MonoBehaviour>& c) {
    // Described so that a copy points at its own labels and buttons.
    c.field("heading", &NGUIQuestTemplate::heading);
    c.field("description", &NGUIQuestTemplate::description);
    c.field("trackButton", &NGUIQuestTemplate::trackButton);
    c.field("abandonButton", &NGUIQuestTemplate::abandonButton);
}

void NGUIQuestLogWindow::Describe(engine::reflection::ClassBuilder<NGUIQuestLogWindow, QuestLogWindow>& c) {
    // AddQuestToTable hands this name and the next to its click delegates, so a rename has to be
    // made in both places.
    c.method("OnTrackButtonClicked", &NGUIQuestLogWindow::OnTrackButtonClicked);
    c.method("OnAbandonButtonClicked", &NGUIQuestLogWindow::OnAbandonButtonClicked);
    c.method("ClickConfirmAbandonQuest", &NGUIQuestLogWindow::ClickConfirmAbandonQuest);
    c.method("ClickCancelAbandonQuest", &NGUIQuestLogWindow::ClickCancelAbandonQuest);
}

void NGUIQuestLogWindow::Start() {
    engine::NGUITools::SetActive(mainWindow.get(), false);
    engine::NGUITools::SetActive(abandonPopup.get(), false);
    if (questTemplate) engine::NGUITools::SetActive(questTemplate->gameObject(), false);
    // Only warnings follow, so set-up that must run with warnings off belongs above this line. A
    // missing part is reported but does not disable the window.
    if (!DialogueDebug::LogWarnings()) return;
    auto warn = [this](std::string_view what) {
        engine::Debug::LogWarning(std::string(LogPrefix) + " " + std::string(what) + gameObject()->name(), this);
    };
    if (!mainWindow) warn(WidgetKitUITexts::NoMainWindow);
    if (!questTable) warn(WidgetKitUITexts::NoQuestTable);
    if (!questTemplate) warn(WidgetKitUITexts::NoQuestTemplate);
}

void NGUIQuestLogWindow::OpenWindow(Callback openedHandler) {
    engine::NGUITools::SetActive(mainWindow.get(), true);
    // The handler runs after the window is switched on, so it finds the window already active.
    if (!openedHandler.empty()) openedHandler();
}

void NGUIQuestLogWindow::CloseWindow(Callback closedHandler) {
    engine::NGUITools::SetActive(mainWindow.get(), false);
    if (!closedHandler.empty()) closedHandler();
}

void NGUIQuestLogWindow::OnQuestListUpdated() {
    ClearQuestTable();
    if (!Quests().empty())
        AddQuestsToTable();
    else
        AddQuestToTable(QuestInfo("", FormattedText(NoQuestsMessage()), FormattedText(""), {}, {}, false, false, false));
    // The button of the list on show is disabled and the other enabled: while active quests are
    // showing, only the completed button can be pressed.
    const bool showingActive = IsShowingActiveQuests();
    if (engine::UIButton* b = activeQuestsButton.get()) b->setIsEnabled(!showingActive);
    if (engine::UIButton* b = completedQuestsButton.get()) b->setIsEnabled(showingActive);
}

// Destroys only active children, which are the rows: AddQuestToTable activates each copy it keeps,
// while the template, switched off in Start, survives even when it sits inside the table.
void NGUIQuestLogWindow::ClearQuestTable() {
    engine::UITable* table = questTable.get();
    if (!table) return;
    // The kit's destroy takes each child out of the table at once: walk a copy.
    std::vector<engine::Ref<engine::GameObject>> children;
    engine::Transform* t = table->transform();
    for (int i = 0; i < t->childCount(); ++i) children.emplace_back(t->GetChild(i)->gameObject());
    for (const auto& child : children)
        if (child && child->activeSelf()) engine::NGUITools::Destroy(child.get());
}

void NGUIQuestLogWindow::AddQuestsToTable() {
    engine::UITable* table = questTable.get();
    if (!table) return;
    for (const QuestInfo& info : Quests()) AddQuestToTable(info);
    // Done once after the loop, so the layout runs a single time however many rows were added.
    table->Reposition();
}

// Does nothing without a table or a template. Once the copy has passed ArePropertiesAssigned, its
// labels and buttons are used without further null checks, so any new required part belongs in
// that check too.
void NGUIQuestLogWindow::AddQuestToTable(const QuestInfo& info) {
    engine::UITable* table = questTable.get();
    NGUIQuestTemplate* source = questTemplate.get();
    if (!table || !source) return;
    engine::GameObject* instance = engine::NGUITools::AddChild(table->gameObject(), source->gameObject());
    auto* row = instance ? instance->GetComponent<NGUIQuestTemplate>() : nullptr;
    if (!row || !row->ArePropertiesAssigned()) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(std::string(LogPrefix) + " " + std::string(WidgetKitUITexts::BadQuestTemplate) +
                                          gameObject()->name(),
                                      this);
        // An unusable copy would stay, inactive, in the table after every rebuild.
        if (instance) engine::NGUITools::Destroy(instance);
        return;
    }
    engine::NGUITools::SetActive(instance, true);
    row->heading->setText(info.Heading().text);
    // With quest names as headings the description opens the text; otherwise the text starts empty
    // and holds the entries alone.
    std::string text = questHeadingSource == QuestHeadingSource::Name ? info.Description().text : std::string();
    for (std::size_t i = 0; i < info.Entries().size(); ++i) {
        // An entry without a matching state counts as Unassigned and is skipped. With three
        // entries and two states, the second of them Unassigned, at most the first entry is shown.
        const QuestState state = i < info.EntryStates().size() ? info.EntryStates()[i] : QuestState::Unassigned;
        if (state == QuestState::Unassigned) continue;
        text += WidgetKitUITexts::QuestEntrySeparator;
        text += info.Entries()[i].text;
    }
    row->description->setText(text);
    // The fold is looked for only on the label's direct parent, and not when that parent is the
    // row itself, since switching that off would hide the whole row.
    engine::Transform* parent = row->description->transform()->parent();
    if (parent && parent != instance->transform())
        if (auto* fold = parent->GetComponent<NGUIQuestDetailsFold>()) engine::NGUITools::SetActive(fold->gameObject(), false);
    // info is captured by reference and read only while this call runs; what a later click needs
    // is copied into the holder.
    auto wire = [this, &info](engine::UIButton* button, void (NGUIQuestLogWindow::*handler)(engine::GameObject*),
                              const char* name, bool shown) {
        engine::GameObject* go = button->gameObject();
        // A holder already on the button is reused, so TitleOf does not meet a second one with
        // another title.
        auto* holder = go->GetComponent<NGUIQuestTitleHolder>();
        if (!holder) holder = go->AddComponent<NGUIQuestTitleHolder>();
        holder->title = info.Title();
        engine::UIEventListener::Get(go)->onClick += engine::UIEventListener::VoidDelegate::Method(this, handler, name);
        go->SetActive(shown);
    };
    wire(row->trackButton.get(), &NGUIQuestLogWindow::OnTrackButtonClicked, "OnTrackButtonClicked", info.Trackable());
    wire(row->abandonButton.get(), &NGUIQuestLogWindow::OnAbandonButtonClicked, "OnAbandonButtonClicked",
         info.Abandonable());
}

std::string NGUIQuestLogWindow::TitleOf(engine::GameObject* button) {
    auto* holder = button ? button->GetComponent<NGUIQuestTitleHolder>() : nullptr;
    return holder ? holder->title : std::string();
}

void NGUIQuestLogWindow::OnTrackButtonClicked(engine::GameObject* button) {
    // The call below passes an empty value instead of a title, so the selection must be made
    // first.
    setSelectedQuest(TitleOf(button));
    ClickTrackQuest(engine::reflection::Value());
}

void NGUIQuestLogWindow::OnAbandonButtonClicked(engine::GameObject* button) {
    setSelectedQuest(TitleOf(button));
    ClickAbandonQuest(engine::reflection::Value());
}

void NGUIQuestLogWindow::ConfirmAbandonQuest(const std::string& title, Callback confirmedHandler) {
    // Kept before the popup opens: without a popup, OpenAbandonPopup confirms at once and runs
    // this handler within the same call.
    confirmAbandonQuestHandler_ = std::move(confirmedHandler);
    OpenAbandonPopup(title);
}

void NGUIQuestLogWindow::OpenAbandonPopup(const std::string& title) {
    if (engine::GameObject* popup = abandonPopup.get()) {
        engine::NGUITools::SetActive(popup, true);
        if (engine::UILabel* label = abandonQuestTitle.get()) label->setText(title);
        return;
    }
    ClickConfirmAbandonQuest();
}

void NGUIQuestLogWindow::CloseAbandonPopup() { engine::NGUITools::SetActive(abandonPopup.get(), false); }

void NGUIQuestLogWindow::ClickConfirmAbandonQuest() {
    CloseAbandonPopup();
    // Taken out and cleared before it runs, because the handler may ask for another confirmation
    // and store a new one, which clearing afterwards would wipe out. A second confirm finds it
    // empty and runs nothing.
    const Callback handler = std::move(confirmAbandonQuestHandler_);
    confirmAbandonQuestHandler_ = nullptr;
    if (!handler.empty()) handler();
}

// The kept handler is not run; the next ConfirmAbandonQuest replaces it.
void NGUIQuestLogWindow::ClickCancelAbandonQuest() { CloseAbandonPopup(); }

}  // namespace dialogue
