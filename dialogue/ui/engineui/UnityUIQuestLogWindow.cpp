/*
 * Draws the quest list by rebuilding the table at each update: the rows on show become spares, a
 * wanted group or quest takes back a spare with the same heading text or else gets a fresh copy of
 * its template, and leftover spares are destroyed. One sibling index runs through the whole
 * rebuild, so reused and new rows end up in list order. Row clicks arrive through listeners that
 * fold a group, which rebuilds the table, or call the base's click methods. Awake must have made
 * the show/hide controller before the window is opened or closed.
 */
#include "dialogue/ui/engineui/UnityUIQuestLogWindow.h"

#include <algorithm>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/ui/engineui/UITools.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"

namespace dialogue {
namespace {

// Appends the refs and leaves the source empty, so a rebuild can fill the source again while the
// old rows wait in the target.
template <class T>
void TakeAll(std::vector<engine::Ref<T>>& from, std::vector<engine::Ref<T>>& into) {
    into.insert(into.end(), from.begin(), from.end());
    from.clear();
}

// Destroys the game object that carries the component, not just the component. Refs whose object
// is already gone are skipped.
template <class T>
void DestroyAll(std::vector<engine::Ref<T>>& instances) {
    for (auto& instance : instances)
        if (T* t = instance.get()) engine::Object::Destroy(t->gameObject());
    instances.clear();
}

// Accepts null, so callers can pass controls that were not assigned.
void SetObjectActive(engine::Component* component, bool value) {
    if (component) component->gameObject()->SetActive(value);
}

}  // namespace

// The strings are the names under which these methods can be reached through reflection, so
// renaming a method here must keep its string if anything calls it by name.
void UnityUIQuestLogWindow::Describe(engine::reflection::ClassBuilder<UnityUIQuestLogWindow, QuestLogWindow>& c) {
    c.method("ClickQuestGroupFoldout", &UnityUIQuestLogWindow::ClickQuestGroupFoldout);
    c.method("OnTrackQuestClicked", &UnityUIQuestLogWindow::OnTrackQuestClicked);
    c.method("OnAbandonQuestClicked", &UnityUIQuestLogWindow::OnAbandonQuestClicked);
    c.method("ClickConfirmAbandonQuestButton", &UnityUIQuestLogWindow::ClickConfirmAbandonQuestButton);
    c.method("ClickCancelAbandonQuestButton", &UnityUIQuestLogWindow::ClickCancelAbandonQuestButton);
    c.method("SelectQuest", &UnityUIQuestLogWindow::SelectQuest);
    c.method("ClearQuestTable", &UnityUIQuestLogWindow::ClearQuestTable);
    c.method("NotifyContentChanged", &UnityUIQuestLogWindow::NotifyContentChanged);
    c.method("AutoFocus", &UnityUIQuestLogWindow::AutoFocus);
}

// A copy starts without instances, controller or handler of its own.
UnityUIQuestLogWindow::UnityUIQuestLogWindow(const UnityUIQuestLogWindow& other)
    : QuestLogWindow(other),
      mainPanel(other.mainPanel),
      activeQuestsButton(other.activeQuestsButton),
      completedQuestsButton(other.completedQuestsButton),
      questTable(other.questTable),
      questGroupTemplate(other.questGroupTemplate),
      questTemplate(other.questTemplate),
      abandonPopup(other.abandonPopup),
      abandonQuestTitle(other.abandonQuestTitle),
      autoFocus(other.autoFocus),
      autoFocusCheckFrequency(other.autoFocusCheckFrequency),
      onOpen(other.onOpen),
      onClose(other.onClose),
      onContentChanged(other.onContentChanged),
      animationTransitions(other.animationTransitions),
      collapsedGroups_(other.collapsedGroups_) {}

void UnityUIQuestLogWindow::Awake() {
    QuestLogWindow::Awake();
    // The panel is read once, here: assigning mainPanel later does not reach the controller
    // through this line. OpenWindow and CloseWindow use the controller without a null check.
    showHideController_ = std::make_unique<UIShowHideController>(gameObject(), mainPanel.get());
}

// Hides the panel, the popup and both templates, which serve as sources for copies, then wires the
// two list buttons.
void UnityUIQuestLogWindow::Start() {
    UITools::RequireEventSystem();
    SetObjectActive(mainPanel.get(), false);
    SetObjectActive(abandonPopup.get(), false);
    SetObjectActive(questGroupTemplate.get(), false);
    SetObjectActive(questTemplate.get(), false);
    if (engine::Button* b = activeQuestsButton.get())
        b->onClick().AddListener(engine::UnityEvent<>::Action::Lambda(this, [this] { ClickShowActiveQuestsButton(); }));
    if (engine::Button* b = completedQuestsButton.get())
        b->onClick().AddListener(engine::UnityEvent<>::Action::Lambda(this, [this] { ClickShowCompletedQuestsButton(); }));
    SetStateToggleButtons();
    // What follows only logs, so setup that must always happen belongs above this return.
    if (!DialogueDebug::LogWarnings()) return;
    const std::string prefix = std::string(LogPrefix) + " The quest log window on " + gameObject()->name();
    if (!mainPanel) engine::Debug::LogWarning(prefix + " has no main panel.", this);
    if (!questTable) engine::Debug::LogWarning(prefix + " has no quest table; it will list nothing.", this);
    if (useGroups && !(questGroupTemplate && questGroupTemplate->ArePropertiesAssigned()))
        engine::Debug::LogWarning(prefix + " uses groups but its quest group template is missing or incomplete.", this);
    if (!(questTemplate && questTemplate->ArePropertiesAssigned()))
        engine::Debug::LogWarning(prefix + " has a missing or incomplete quest template; it will list nothing.", this);
}

void UnityUIQuestLogWindow::Update() {
    // A frequency of 0.001 or less turns the repeated check off altogether.
    if (!autoFocus || !isOpen || autoFocusCheckFrequency <= 0.001f) return;
    engine::EventSystem* eventSystem = engine::EventSystem::current();
    // An existing selection is left alone, so the check does not pull the focus away from what the
    // player has chosen.
    if (!eventSystem || eventSystem->currentSelectedGameObject()) return;
    // Real time keeps running while the game is paused, which pauseWhileOpen may ask for. With a
    // frequency of 0.5, a check at 10.2 puts the next one at 10.7 or later.
    const float now = engine::Time::realtimeSinceStartup();
    if (now < nextAutoFocusCheckTime_) return;
    nextAutoFocusCheckTime_ = now + autoFocusCheckFrequency;
    AutoFocus();
}

// Prefers the completed-quests button if its object is active and otherwise falls back to the
// active-quests button. With neither, the selection stays as it is.
void UnityUIQuestLogWindow::AutoFocus() {
    engine::Button* completed = completedQuestsButton.get();
    if (completed && completed->gameObject()->activeSelf()) {
        UITools::Select(completed, true);
    } else if (engine::Button* active = activeQuestsButton.get()) {
        UITools::Select(active, true);
    }
}

// The handler is captured by value because the controller may call it after this method has
// returned; an empty handler is skipped. isOpen is set and onOpen raised here, not in that
// callback.
void UnityUIQuestLogWindow::OpenWindow(Callback openedHandler) {
    showHideController_->Show(animationTransitions.showTrigger, pauseWhileOpen,
                              [openedHandler] {
                                  if (openedHandler) openedHandler();
                              },
                              false);
    isOpen = true;
    AutoFocus();
    onOpen.Invoke();
}

void UnityUIQuestLogWindow::CloseWindow(Callback closedHandler) {
    ResumeGameplay();
    showHideController_->Hide(animationTransitions.hideTrigger, [closedHandler] {
        if (closedHandler) closedHandler();
    });
    // Set without waiting for the closed handler, so Update stops restoring the focus even if the
    // hide animation is still playing.
    isOpen = false;
    onClose.Invoke();
}

// The button of the list on view is disabled and the other enabled, so a click can only switch
// lists.
void UnityUIQuestLogWindow::SetStateToggleButtons() {
    if (engine::Button* b = activeQuestsButton.get()) b->setInteractable(!IsShowingActiveQuests());
    if (engine::Button* b = completedQuestsButton.get()) b->setInteractable(IsShowingActiveQuests());
}

// The order matters: rows become spares first, the rebuild then claims what it can, and only the
// rest is destroyed. With rows A, B, C and a new list A, C, D, rows A and C are reused at
// positions 0 and 1, D is copied in at 2, and B is destroyed.
void UnityUIQuestLogWindow::OnQuestListUpdated() {
    TakeAll(groupInstances_, spareGroupInstances_);
    TakeAll(questInstances_, spareQuestInstances_);
    siblingIndex_ = 0;
    if (!quests.empty()) {
        AddQuestsToTable();
    } else {
        // An empty list is shown as one ordinary quest row with the message as its heading and no
        // title, entries or buttons to use.
        FormattedText heading;
        heading.text = noQuestsMessage;
        AddQuestTemplate(QuestInfo("", "", heading, FormattedText(), {}, {}, false, false, false));
    }
    DestroyAll(spareGroupInstances_);
    DestroyAll(spareQuestInstances_);
    SetStateToggleButtons();
}

// A heading is added whenever the group differs from that of the quest before, so quests of one
// group must be adjacent in the list. Groups X, X, Y give headings before the first and third
// quest; X, Y, X would give X two headings.
void UnityUIQuestLogWindow::AddQuestsToTable() {
    if (!questTable) return;
    // Optional, so that "no quest seen yet" differs from an empty group name. The first quest
    // therefore takes the new-group path even when it has no group.
    std::optional<std::string> lastGroup;
    bool folded = false;
    for (const QuestInfo& info : quests) {
        if (lastGroup && info.Group() == *lastGroup) {
            if (!folded) AddQuestTemplate(info);
            continue;
        }
        lastGroup = info.Group();
        AddQuestGroup(info.Group());
        // The heading is already placed by now, so a folded group stays visible and can be clicked
        // open again; just its quests are left out.
        folded = std::find(collapsedGroups_.begin(), collapsedGroups_.end(), info.Group()) != collapsedGroups_.end();
        if (!folded) AddQuestTemplate(info);
    }
    NotifyContentChanged();
}

// Must be called in display order. Children that are not placed yet, such as unclaimed spares, are
// pushed behind the rows already placed.
void UnityUIQuestLogWindow::PlaceInTable(engine::Component* instance) {
    instance->transform()->SetSiblingIndex(siblingIndex_++);
}

void UnityUIQuestLogWindow::AddQuestGroup(const std::string& groupName) {
    UnityUIQuestGroupTemplate* original = questGroupTemplate.get();
    // Quests without a group get no heading, and a missing or incomplete template makes no copy.
    if (groupName.empty() || !questTable || !original || !original->ArePropertiesAssigned()) return;
    for (auto spare = spareGroupInstances_.begin(); spare != spareGroupInstances_.end(); ++spare) {
        UnityUIQuestGroupTemplate* instance = spare->get();
        if (!instance || !instance->heading || instance->heading->text() != groupName) continue;
        // The ref is copied out before the erase, which invalidates the iterator; the loop is left
        // right after.
        groupInstances_.push_back(*spare);
        spareGroupInstances_.erase(spare);
        PlaceInTable(instance);
        return;
    }
    engine::GameObject* go = engine::Object::Instantiate(original->gameObject());
    if (!go) {
        engine::Debug::LogError(std::string(LogPrefix) + " The quest log window on " + gameObject()->name() +
                                    " couldn't copy its quest group template.",
                                this);
        return;
    }
    go->setName(groupName);
    // With false, the copy keeps its local position and scale under the table instead of its place
    // in the world.
    go->transform()->SetParent(questTable->transform(), false);
    // The template was hidden in Start, so its copy starts inactive too.
    go->SetActive(true);
    auto* instance = go->GetComponent<UnityUIQuestGroupTemplate>();
    if (!instance) return;
    groupInstances_.emplace_back(instance);
    PlaceInTable(instance);
    if (engine::Text* heading = instance->heading.get()) heading->setText(groupName);
    // Wired only for a new copy, since a reused heading still has its listener. The name is
    // captured by value because the parameter refers to a string of the caller.
    if (engine::Button* button = go->GetComponentInChildren<engine::Button>())
        button->onClick().AddListener(
            engine::UnityEvent<>::Action::Lambda(this, [this, groupName] { ClickQuestGroupFoldout(groupName); }));
}

// Toggles the group: the first click stores its name, the second removes it. The name stays stored
// while the group is not listed, so the group is still folded when it comes back.
void UnityUIQuestLogWindow::ClickQuestGroupFoldout(const std::string& groupName) {
    auto found = std::find(collapsedGroups_.begin(), collapsedGroups_.end(), groupName);
    if (found != collapsedGroups_.end()) {
        collapsedGroups_.erase(found);
    } else {
        collapsedGroups_.push_back(groupName);
    }
    OnQuestListUpdated();
}

void UnityUIQuestLogWindow::AddQuestTemplate(const QuestInfo& info) {
    UnityUIQuestTemplate* original = questTemplate.get();
    if (!questTable || !original || !original->ArePropertiesAssigned()) return;
    const std::string& headingText = info.Heading().text;
    // Spares are matched by heading text alone, so everything else the row shows has to be
    // refreshed below.
    for (auto spare = spareQuestInstances_.begin(); spare != spareQuestInstances_.end(); ++spare) {
        UnityUIQuestTemplate* instance = spare->get();
        engine::Text* label = instance ? instance->headingText() : nullptr;
        if (!label || label->text() != headingText) continue;
        questInstances_.push_back(*spare);
        spareQuestInstances_.erase(spare);
        PlaceInTable(instance);
        if (engine::Text* d = instance->description.get()) d->setText(info.Description().text);
        // Drops the entries of the previous build; otherwise SetupQuestTemplate would add the new
        // ones after them.
        instance->ClearQuestDetails();
        SetupQuestTemplate(instance, info);
        return;
    }
    engine::GameObject* go = engine::Object::Instantiate(original->gameObject());
    if (!go) {
        engine::Debug::LogError(std::string(LogPrefix) + " The quest log window on " + gameObject()->name() +
                                    " couldn't copy its quest template.",
                                this);
        return;
    }
    go->setName(headingText);
    go->transform()->SetParent(questTable->transform(), false);
    go->transform()->SetSiblingIndex(siblingIndex_++);
    go->SetActive(true);
    auto* instance = go->GetComponent<UnityUIQuestTemplate>();
    if (!instance) return;
    // The alternate descriptions are not among the fields the template describes for copying, so
    // they are pointed at the copy's own objects by hand. This comes before Initialize, which
    // would otherwise hide the template's elements instead of the copy's.
    UITools::RetargetToCopy(instance->alternateEntryDescriptions.successDescription, original->gameObject(), go);
    UITools::RetargetToCopy(instance->alternateEntryDescriptions.failureDescription, original->gameObject(), go);
    questInstances_.emplace_back(instance);
    instance->Initialize();
    if (engine::Text* label = instance->headingText()) label->setText(headingText);
    if (engine::Button* heading = instance->heading.get()) {
        // Copied for the listener, because the quest info may be gone by the time of the click.
        const std::string title = info.Title();
        heading->onClick().AddListener(engine::UnityEvent<>::Action::Lambda(
            this, [this, title] { ClickQuest(engine::reflection::Value(title)); }));
    }
    SetupQuestTemplate(instance, info);
}

void UnityUIQuestLogWindow::SetupQuestTemplate(UnityUIQuestTemplate* instance, const QuestInfo& info) {
    // A reused row may have been expanded before, and Initialize does not hide the buttons of a
    // new one, so an unselected row is folded here explicitly.
    if (!IsSelectedQuest(info)) {
        SetObjectActive(instance->description.get(), false);
        SetObjectActive(instance->entryDescription.get(), false);
        SetObjectActive(instance->trackButton.get(), false);
        SetObjectActive(instance->abandonButton.get(), false);
        return;
    }
    if (questHeadingSource == QuestHeadingSource::Name)
        if (engine::Text* d = instance->description.get()) {
            d->setText(info.Description().text);
            d->gameObject()->SetActive(true);
        }
    const auto& entries = info.Entries();
    const auto& states = info.EntryStates();
    // The state list may be shorter than the entries. With three entries and two states, the third
    // counts as Unassigned: it is not written out but still raises the entry count.
    for (std::size_t i = 0; i < entries.size(); ++i)
        instance->AddEntryDescription(entries[i].text, i < states.size() ? states[i] : QuestState::Unassigned);
    // A reused row keeps its title component and its one listener per button.
    const bool wire = !instance->buttonsWired;
    // The wire flag was read before this, so both buttons still get their listener in this pass
    // and not in later ones.
    instance->buttonsWired = true;
    // Writes the title at each rebuild but adds the listener only on the first. A button that does
    // not apply to the quest is hidden, not left unwired, so it works if a later rebuild shows it.
    auto setUp = [&](engine::Button* button, bool active, void (QuestLogWindow::*click)()) {
        if (!button) return;
        auto* title = button->GetComponent<UnityUIQuestTitle>();
        if (!title) title = button->gameObject()->AddComponent<UnityUIQuestTitle>();
        title->questTitle = info.Title();
        if (wire) button->onClick().AddListener(engine::UnityEvent<>::Action::Lambda(this, [this, click] { (this->*click)(); }));
        button->gameObject()->SetActive(active);
    };
    setUp(instance->trackButton.get(), info.Trackable(), &QuestLogWindow::ClickTrackQuestButton);
    setUp(instance->abandonButton.get(), info.Abandonable(), &QuestLogWindow::ClickAbandonQuestButton);
}

// Takes the quest from the title component on the button itself and makes it the selected one
// before tracking it. A null button or one without that component is ignored.
void UnityUIQuestLogWindow::OnTrackQuestClicked(engine::GameObject* button) {
    auto* title = button ? button->GetComponent<UnityUIQuestTitle>() : nullptr;
    if (!title) return;
    selectedQuest = title->questTitle;
    ClickTrackQuest(engine::reflection::Value(selectedQuest));
}

// Finds its quest in the same way as OnTrackQuestClicked, then starts abandoning it.
void UnityUIQuestLogWindow::OnAbandonQuestClicked(engine::GameObject* button) {
    auto* title = button ? button->GetComponent<UnityUIQuestTitle>() : nullptr;
    if (!title) return;
    selectedQuest = title->questTitle;
    ClickAbandonQuest(engine::reflection::Value(selectedQuest));
}

void UnityUIQuestLogWindow::ConfirmAbandonQuest(const std::string& title, Callback confirmedHandler) {
    // Stored before the popup opens, because OpenAbandonPopup runs the handler itself when there
    // is no popup.
    confirmAbandonQuestHandler_ = confirmedHandler;
    OpenAbandonPopup(title);
}

void UnityUIQuestLogWindow::OpenAbandonPopup(const std::string& title) {
    engine::Graphic* popup = abandonPopup.get();
    if (!popup) {
        // Nothing to ask with: abandoned at once.
        if (Callback handler = confirmAbandonQuestHandler_) handler();
        return;
    }
    popup->gameObject()->SetActive(true);
    if (engine::Text* t = abandonQuestTitle.get()) t->setText(title);
    // Moves the selection into the popup, so that keyboard or gamepad input lands on its first
    // button and not on the window behind it.
    if (autoFocus)
        if (engine::EventSystem* eventSystem = engine::EventSystem::current())
            if (auto* first = popup->GetComponentInChildren<engine::Button>())
                eventSystem->SetSelectedGameObject(first->gameObject());
}

void UnityUIQuestLogWindow::CloseAbandonPopup() { SetObjectActive(abandonPopup.get(), false); }

void UnityUIQuestLogWindow::ClickConfirmAbandonQuestButton() {
    CloseAbandonPopup();
    // Runs a local copy, so the handler may lead to another ConfirmAbandonQuest that replaces the
    // stored one while it is still running.
    if (Callback handler = confirmAbandonQuestHandler_) handler();
}

// The handler stays stored but is not run; the next ConfirmAbandonQuest overwrites it.
void UnityUIQuestLogWindow::ClickCancelAbandonQuestButton() { CloseAbandonPopup(); }

void UnityUIQuestLogWindow::ClearQuestTable() {
    if (engine::RectTransform* table = questTable.get()) {
        // Children are collected first, so that destroying them cannot disturb the indexed walk.
        // Inactive children are spared, which keeps hidden templates that sit under the table.
        std::vector<engine::GameObject*> children;
        for (int i = 0; i < table->transform()->childCount(); ++i)
            if (engine::GameObject* child = table->transform()->GetChild(i)->gameObject(); child->activeSelf()) children.push_back(child);
        for (engine::GameObject* child : children) engine::Object::Destroy(child);
    }
    NotifyContentChanged();
}

}  // namespace dialogue
