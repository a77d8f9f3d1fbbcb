/*
 * Shows the quest log as a scrolling list under one GUI root, with a popup that confirms
 * abandoning a quest. The scroll view calls back for the content height and for the drawing; both
 * go through WalkList and share the height helpers, so a change to a row's layout concerns both
 * sides. Drawing only records the clicked action and runs it after the walk, since it may rebuild
 * the quest list.
 */
#include "dialogue/ui/legacy/UnityGUIQuestLogWindow.h"

#include <algorithm>
#include <functional>

#include "dialogue/core/tools/Tools.h"
#include "dialogue/ui/legacy/UnityGUITools.h"
#include "engine/core/GameObject.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIContent.h"
#include "engine/gui/GUISkin.h"

namespace dialogue {

void UnityGUIQuestLogWindow::Describe(engine::reflection::ClassBuilder<UnityGUIQuestLogWindow, QuestLogWindow>& c) {
    c.field("guiRoot", &UnityGUIQuestLogWindow::guiRoot);
    c.field("scrollView", &UnityGUIQuestLogWindow::scrollView);
    c.field("activeQuestsButton", &UnityGUIQuestLogWindow::activeQuestsButton);
    c.field("completedQuestsButton", &UnityGUIQuestLogWindow::completedQuestsButton);
    c.field("padding", &UnityGUIQuestLogWindow::padding);
    c.method("ClickConfirmAbandonQuestButton", &UnityGUIQuestLogWindow::ClickConfirmAbandonQuestButton);
    c.method("ClickCancelAbandonQuestButton", &UnityGUIQuestLogWindow::ClickCancelAbandonQuestButton);
}

void UnityGUIQuestLogWindow::Awake() {
    QuestLogWindow::Awake();
    if (!guiRoot) guiRoot = gameObject()->GetComponentInChildren<GUIRoot>(true);
    if (!scrollView) scrollView = gameObject()->GetComponentInChildren<GUIScrollView>(true);
    if (scrollView) {
        scrollView->MeasureContentHandler += engine::Delegate<void()>::Method(
            this, &UnityGUIQuestLogWindow::OnMeasureContent, "OnMeasureContent");
        scrollView->DrawContentHandler +=
            engine::Delegate<void()>::Method(this, &UnityGUIQuestLogWindow::OnDrawContent, "OnDrawContent");
    }
    // Groups look like quest headings unless they have a style name of their own. This must
    // precede the first GetStyles call, which caches the result.
    if (Tools::IsBlank(groupHeadingGuiStyleName)) groupHeadingGuiStyleName = questHeadingGuiStyleName;
}

void UnityGUIQuestLogWindow::Start() {
    if (guiRoot) guiRoot->gameObject()->SetActive(false);  // the window starts closed
}

void UnityGUIQuestLogWindow::OpenWindow(Callback openedHandler) {
    if (guiRoot) {
        guiRoot->gameObject()->SetActive(true);
        // Activating the root could bring back a popup left open when the window was last closed,
        // so it is switched off before the layout refresh.
        if (confirmationPopup.panel) confirmationPopup.panel->gameObject()->SetActive(false);
        guiRoot->ManualRefresh();
    }
    if (openedHandler) openedHandler();
}

void UnityGUIQuestLogWindow::CloseWindow(Callback closedHandler) {
    if (guiRoot) guiRoot->gameObject()->SetActive(false);
    if (closedHandler) closedHandler();
}

void UnityGUIQuestLogWindow::OnQuestListUpdated() {
    // The button of the list on show is disabled, leaving only the other one to click.
    if (activeQuestsButton) activeQuestsButton->clickable = !IsShowingActiveQuests();
    if (completedQuestsButton) completedQuestsButton->clickable = IsShowingActiveQuests();
}

void UnityGUIQuestLogWindow::ConfirmAbandonQuest(const std::string& title, Callback confirmedHandler) {
    // Stored before the popup opens, because without a panel the popup step calls it at once.
    confirmAbandonQuestHandler = confirmedHandler;
    OpenConfirmationPopup(title);
}

void UnityGUIQuestLogWindow::OpenConfirmationPopup(const std::string& title) {
    if (!confirmationPopup.panel) {
        if (confirmAbandonQuestHandler) confirmAbandonQuestHandler();  // abandon without asking
        return;
    }
    if (confirmationPopup.questTitleLabel) confirmationPopup.questTitleLabel->SetUnformattedText(title);
    confirmationPopup.panel->gameObject()->SetActive(true);
}

void UnityGUIQuestLogWindow::CloseConfirmationPopup() {
    if (confirmationPopup.panel) confirmationPopup.panel->gameObject()->SetActive(false);
}

void UnityGUIQuestLogWindow::ClickConfirmAbandonQuestButton() {
    // The popup closes first, so it is already gone when the handler runs.
    CloseConfirmationPopup();
    if (confirmAbandonQuestHandler) confirmAbandonQuestHandler();
}

void UnityGUIQuestLogWindow::ClickCancelAbandonQuestButton() { CloseConfirmationPopup(); }

void UnityGUIQuestLogWindow::ToggleGroup(const std::string& group) {
    // Groups are kept by name rather than by position, so an entry does not depend on the order of
    // the quest list.
    auto it = std::find(collapsedGroups.begin(), collapsedGroups.end(), group);
    if (it != collapsedGroups.end())
        collapsedGroups.erase(it);
    else
        collapsedGroups.push_back(group);
}

// ---- measuring ----

const UnityGUIQuestLogWindow::Styles& UnityGUIQuestLogWindow::GetStyles() {
    // Built once, from the style names and the skin in force at the first call, then reused by
    // measuring and drawing alike.
    if (!styles) {
        engine::GUISkin* skin = engine::GUI::skin();
        const auto style = [](const std::string& name, const engine::GUIStyle& fallback) {
            return UnityGUITools::GetGUIStyle(name, fallback);
        };
        // The order must match the members of Styles. A blank selected-heading name uses the plain
        // quest heading's style, so selection then changes nothing in the heading's style.
        styles = Styles{style(groupHeadingGuiStyleName, skin->button),
                        style(questHeadingGuiStyleName, skin->button),
                        style(Tools::IsBlank(selectedQuestHeadingGuiStyleName) ? questHeadingGuiStyleName
                                                                               : selectedQuestHeadingGuiStyleName,
                              skin->button),
                        style(descriptionGuiStyleName, skin->label),
                        style(activeEntryGuiStyleName, skin->label),
                        style(successEntryGuiStyleName, skin->label),
                        style(failureEntryGuiStyleName, skin->label),
                        style(buttonGuiStyleName, skin->button)};
        // Keeps captions on one line, so the height measured at the row's width is that of a
        // single line.
        styles->button.wordWrap = false;
    }
    return *styles;
}

const engine::GUIStyle& UnityGUIQuestLogWindow::EntryStyle(QuestState state) {
    const Styles& s = GetStyles();
    if (state == QuestState::Success) return s.successEntry;
    if (state == QuestState::Failure) return s.failureEntry;
    return s.activeEntry;
}

float UnityGUIQuestLogWindow::ContentWidth() const { return scrollView ? scrollView->contentWidth : 0.0f; }

namespace {

float HeightOf(const engine::GUIStyle& style, std::string_view text, float width) {
    return style.CalcHeight(engine::GUIContent(text), width);
}

}  // namespace

float UnityGUIQuestLogWindow::QuestHeadingHeight(const QuestInfo& quest) {
    const Styles& s = GetStyles();
    // Padding is taken off both sides: a content width of 300 with padding 2 leaves 296 for the
    // text to wrap in.
    const float w = ContentWidth() - 2.0f * static_cast<float>(padding);
    // Selected and plain headings may differ in height, so the style measured here must be the one
    // drawn. The active-quests button then sets a minimum: its height of 24 against a text of 18
    // gives 24, against 40 gives 40.
    const float text = HeightOf(IsSelectedQuest(quest) ? s.selectedQuestHeading : s.questHeading, quest.Heading().text, w);
    // Without an active-quests button a heading is as high as its style says.
    return activeQuestsButton ? std::max(activeQuestsButton->rect().height, text) : text;
}

float UnityGUIQuestLogWindow::DescriptionHeight(const QuestInfo& quest) {
    if (questHeadingSource == QuestHeadingSource::Description) return 0.0f;  // the heading shows it
    return HeightOf(GetStyles().description, quest.Description().text, ContentWidth() - 2.0f * static_cast<float>(padding));
}

float UnityGUIQuestLogWindow::EntriesHeight(const QuestInfo& quest) {
    const float w = ContentWidth() - 2.0f * static_cast<float>(padding);
    float height = 0.0f;
    // Both lists are walked to the shorter length, so an entry without a state is left out, as it
    // is when drawing.
    for (std::size_t i = 0; i < quest.Entries().size() && i < quest.EntryStates().size(); ++i)
        if (quest.EntryStates()[i] != QuestState::Unassigned)
            height += HeightOf(EntryStyle(quest.EntryStates()[i]), quest.Entries()[i].text, w);
    return height;
}

float UnityGUIQuestLogWindow::ButtonsHeight(const QuestInfo& quest) {
    if (!quest.Trackable() && !quest.Abandonable()) return 0.0f;
    return HeightOf(GetStyles().button, AbandonKey, ContentWidth() - 2.0f * static_cast<float>(padding));
}

// Passes the list in display order to two callbacks, one for group headings and one for quests on
// show. With quests A and B in group Main and C in group Side, and Side collapsed, the calls are
// heading Main, quest A, quest B, heading Side; C is left out. A named group gets a heading
// whenever the name differs from the quest before, so quests of one group must stand together or
// the heading repeats.
template <class OnGroup, class OnQuest>
void UnityGUIQuestLogWindow::WalkList(OnGroup&& onGroup, OnQuest&& onQuest) const {
    const std::vector<std::string> folded = collapsedGroups;  // as it was before this frame's clicks
    std::optional<std::string> currentGroup;
    bool skip = false;
    for (const QuestInfo& quest : quests) {
        if (!currentGroup || quest.Group() != *currentGroup) {
            currentGroup = quest.Group();
            if (!Tools::IsBlank(quest.Group())) {
                onGroup(quest.Group());
                // A collapsed group still gets its heading, or there would be nothing to click to
                // open it again; skip carries the state to the group's later quests.
                if (std::find(folded.begin(), folded.end(), quest.Group()) != folded.end()) {
                    skip = true;
                    continue;
                }
                onQuest(quest);
                skip = false;
                continue;
            }
        }
        if (skip) continue;
        onQuest(quest);
        skip = false;
    }
}

void UnityGUIQuestLogWindow::OnMeasureContent() {
    if (!scrollView) return;
    const float w = ContentWidth() - 2.0f * static_cast<float>(padding);
    // Padding opens and closes the total. With padding 2, a group heading of 20, two quest
    // headings of 24 and a selected quest adding 40 for description, 30 for entries and 22 for
    // buttons, the result is 2 + 20 + 48 + 92 + 2 = 164.
    float total = static_cast<float>(padding);
    WalkList([&](const std::string& group) { total += HeightOf(GetStyles().groupHeading, group, w); },
             [&](const QuestInfo& quest) {
                 total += QuestHeadingHeight(quest);
                 if (IsSelectedQuest(quest)) total += DescriptionHeight(quest) + EntriesHeight(quest) + ButtonsHeight(quest);
             });
    scrollView->contentHeight = total + static_cast<float>(padding);
}

// ---- drawing ----

void UnityGUIQuestLogWindow::OnDrawContent() {
    if (!scrollView) return;
    const float W = ContentWidth();
    const float p = static_cast<float>(padding);
    const float w = W - 2.0f * p;
    float y = p;
    // Clicks act after the walk: they may rebuild the list being walked.
    std::function<void()> click;
    WalkList(
        [&](const std::string& group) {
            const engine::GUIStyle& style = GetStyles().groupHeading;
            const float h = HeightOf(style, group, w);
            if (engine::GUI::Button(engine::Rect(p, y, w, h), group, style)) click = [this, group] { ToggleGroup(group); };
            y += h;
        },
        [&](const QuestInfo& quest) {
            const bool selected = IsSelectedQuest(quest);
            const float h = QuestHeadingHeight(quest);
            // A copy, because the actions below run after the walk and may change the quest they
            // came from.
            const std::string title = quest.Title();
            if (engine::GUI::Button(engine::Rect(p, y, w, h), quest.Heading().text,
                                    selected ? GetStyles().selectedQuestHeading : GetStyles().questHeading))
                click = [this, title] { ClickQuest(engine::reflection::Value(title)); };
            y += h;
            if (!selected) return;
            if (questHeadingSource != QuestHeadingSource::Description) {
                const float dh = DescriptionHeight(quest);
                engine::GUI::Label(engine::Rect(p, y, W, dh), quest.Description().text, GetStyles().description);
                y += dh;
            }
            for (std::size_t i = 0; i < quest.Entries().size() && i < quest.EntryStates().size(); ++i) {
                const QuestState state = quest.EntryStates()[i];
                // Skipped here and in EntriesHeight alike; otherwise the two would disagree about
                // the height.
                if (state == QuestState::Unassigned) continue;
                const engine::GUIStyle& style = EntryStyle(state);
                const float eh = HeightOf(style, quest.Entries()[i].text, w);
                engine::GUI::Label(engine::Rect(p, y, W, eh), quest.Entries()[i].text, style);
                y += eh;
            }
            // Track and abandon are offered only in the active list; a completed quest ends after
            // its entries.
            if (!IsShowingActiveQuests() || (!quest.Trackable() && !quest.Abandonable())) return;
            const engine::GUIStyle& buttonStyle = GetStyles().button;
            const std::string trackCaption = GetLocalizedText(TrackKey);
            const std::string abandonCaption = GetLocalizedText(AbandonKey);
            const engine::Vector2 trackSize = buttonStyle.CalcSize(engine::GUIContent(trackCaption));
            const engine::Vector2 abandonSize = buttonStyle.CalcSize(engine::GUIContent(abandonCaption));
            // Buttons are laid out from the right. With w 296, an abandon button 80 wide starts at
            // 216; with padding 2 the track button ends at 214 and, 60 wide, starts at 154.
            // Without an abandon button it ends at 296.
            const float abandonX = w - abandonSize.x;
            const float trackEnd = quest.Abandonable() ? abandonX - p : w;
            if (quest.Trackable() &&
                engine::GUI::Button(engine::Rect(trackEnd - trackSize.x, y, trackSize.x, trackSize.y), trackCaption))
                click = [this, title] { ClickTrackQuest(engine::reflection::Value(title)); };
            if (quest.Abandonable() &&
                engine::GUI::Button(engine::Rect(abandonX, y, abandonSize.x, trackSize.y), abandonCaption))
                click = [this, title] { ClickAbandonQuest(engine::reflection::Value(title)); };
            y += ButtonsHeight(quest);
        });
    // An empty list leaves y at the top padding, so the message takes the place of the first row.
    if (quests.empty()) {
        const engine::GUIStyle style = UnityGUITools::GetGUIStyle(noQuestsGuiStyleName, engine::GUI::skin()->label);
        const float h = HeightOf(style, noQuestsMessage, W - 4.0f);
        engine::GUI::Label(engine::Rect(2.0f, y, W, h), noQuestsMessage, style);
    }
    // At most one action runs per pass; click is empty when nothing was pressed.
    if (click) click();
}

}  // namespace dialogue
