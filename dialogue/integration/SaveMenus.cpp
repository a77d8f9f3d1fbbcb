/*
 * Draws two in-level menus and carries out their commands on one saved game kept in the player
 * preferences. Update reads the toggle key, the open/close setter sizes the window and sets the
 * time scale, and OnGUI draws the window whose buttons call back into the menu. Save, load and
 * clear from both menus meet in SavedGameActions, which reports the outcome by an alert. The
 * handlers for save, load, clear and restart close the menu before they act.
 */
#include "dialogue/integration/SaveMenus.h"

#include <string>

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/firstperson/FreezePlayer.h"
#include "dialogue/integration/firstperson/SyncLuaPlayerOnLoadLevel.h"
#include "dialogue/quests/GameSaver.h"
#include "dialogue/quests/LevelManager.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "inventory/items/fp_InventoryNames.h"

namespace dialogue {

namespace {
constexpr std::string_view kKey = menu_texts::GameSaverDefaultKey;

// x 10, width less 20, height 48, at y in the window.
engine::Rect ButtonRect(const engine::Rect& window, float y) { return engine::Rect(10, y, window.width - 20, 48); }
}  // namespace

// ---- the saved game ----

bool SavedGameActions::Save() {
    // The record notice goes out first, so persistent components are in the text. A save that
    // cannot be built or written leaves the stored one as it was.
    std::string text;
    std::string error;
    if (!GameSaver::SaveToKey(std::string(kKey), text, error)) {
        engine::Debug::Log(std::string(menu_texts::kSaveFailedLogPrefix) + error);
        DialogueManager::ShowAlert(menu_texts::kSaveFailedAlert);
        return false;
    }
    engine::Debug::Log(std::string(menu_texts::kSaveLogPrefix) + text);
    DialogueManager::ShowAlert(menu_texts::kSavedAlert);
    return true;
}

// Restores the stored text by one of two routes. With a level manager, its LoadGame decides the
// result; without one the text is applied directly and, for callers that ask, the quest tracker is
// told to update once the text is accepted.
bool SavedGameActions::Load(LevelManager* levelManager, bool updateTrackerWithoutManager) {
    // A missing key gets its own alert, so having no save is not reported as a failed load.
    if (!engine::PlayerPrefs::HasKey(kKey)) {
        DialogueManager::ShowAlert(menu_texts::kNoSavedGameAlert);
        return false;
    }
    const std::string text = engine::PlayerPrefs::GetString(kKey);
    engine::Debug::Log(std::string(menu_texts::kLoadLogPrefix) + text);
    bool loaded = false;
    if (levelManager) {
        loaded = levelManager->LoadGame(text);
    } else {
        loaded = PersistentDataManager::ApplySaveData(text);
        if (loaded && updateTrackerWithoutManager) DialogueManager::SendUpdateTracker();
    }
    DialogueManager::ShowAlert(loaded ? menu_texts::kLoadedAlert : menu_texts::kLoadFailedAlert);
    return loaded;
}

void SavedGameActions::Clear() {
    // Deletes and logs only when a save exists, but the cleared alert appears either way.
    if (engine::PlayerPrefs::HasKey(kKey)) {
        engine::PlayerPrefs::DeleteKey(kKey);
        engine::Debug::Log(menu_texts::kClearLogLine);
    }
    DialogueManager::ShowAlert(menu_texts::kClearedAlert);
}

// ---- PauseSaveMenu ----

void PauseSaveMenu::Describe(engine::reflection::ClassBuilder<PauseSaveMenu, engine::MonoBehaviour>& c) {
    c.field("guiSkin", &PauseSaveMenu::guiSkin);
    c.field("questLogWindow", &PauseSaveMenu::questLogWindow);
    c.field("isOpen", &PauseSaveMenu::isOpen);
    c.method("Open", &PauseSaveMenu::Open);
}

void PauseSaveMenu::Start() { DialogueManager::ShowAlert(menu_texts::kPauseStartAlert); }

void PauseSaveMenu::Update() {
    // GetKeyDown is true only in the frame of the press, so holding Escape toggles the menu once.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !DialogueManager::IsConversationActive() &&
        !IsQuestLogOpen())
        SetOpen(!isOpen);
}

void PauseSaveMenu::Open() {
    engine::Debug::Log(menu_texts::kOpenLogLine);
    // Same conditions as the key, plus isOpen, so a repeated call leaves an open menu open. The
    // log line above is written even when the call is refused.
    if (isOpen || DialogueManager::IsConversationActive() || IsQuestLogOpen()) return;
    SetOpen(true);
}

void PauseSaveMenu::SetOpen(bool open) {
    // Only a change freezes or unfreezes, so the counted freeze stays balanced.
    const bool changed = open != isOpen;
    isOpen = open;
    if (open) {
        // Each opening recomputes the rectangle from windowScaledRect, replacing the 500 by 550
        // initial value. The default height of 370 holds the last button, which ends at 310 + 48 =
        // 358.
        windowRect = windowScaledRect.GetPixelRect();
        if (changed) FreezeThePlayer();
    } else if (changed) {
        UnfreezeThePlayer();
    }
    // Closing sets 1 whatever the scale was before opening.
    engine::Time::setTimeScale(open ? 0.0f : 1.0f);
}

// An unset window counts as closed, so it blocks neither the key nor the drawing.
bool PauseSaveMenu::IsQuestLogOpen() const { return questLogWindow && questLogWindow->IsOpen(); }

void PauseSaveMenu::OpenQuestLog() {
    if (questLogWindow && !questLogWindow->IsOpen()) questLogWindow->Open();
}

bool PauseSaveMenu::SaveGame() { return SavedGameActions::Save(); }

// The level manager is sought on this object and its children only, while the demo menu searches
// the whole scene.
void PauseSaveMenu::LoadGame() { SavedGameActions::Load(GetComponentInChildren<LevelManager>(), false); }

void PauseSaveMenu::ClearSavedGame() { SavedGameActions::Clear(); }

// Starts over from the first scene of the build with the dialogue database reset. The sync
// component's skipNextApply is set before the load is requested, so it is already in place when
// the new scene arrives.
void PauseSaveMenu::Restart() {
    engine::Debug::Log(menu_texts::kRestartLogLine);
    if (auto* sync = DialogueManager::Instance()->GetComponent<SyncLuaPlayerOnLoadLevel>()) sync->skipNextApply = true;
    // Sent while the old scene still stands, so that components heeding the notice, such as
    // PersistentDestructible, do not write its teardown into the freshly reset data.
    PersistentDataManager::LevelWillBeUnloaded();
    DialogueManager::ResetDatabase(DatabaseResetMode::DefaultOnly);
    engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single);
}

namespace {
// Looks the player up afresh at each call. Returns null, with a warning, when no object has the
// player tag or it carries no FreezePlayer; the callers then skip their step.
FreezePlayer* PlayerFreeze() {
    engine::GameObject* player = engine::GameObject::FindGameObjectWithTag(fp::inventory_names::kPlayerTag);
    FreezePlayer* freeze = player ? player->GetComponent<FreezePlayer>() : nullptr;
    if (!freeze) engine::Debug::LogWarning(menu_texts::kNoFreezePlayerWarning);
    return freeze;
}
}  // namespace

void PauseSaveMenu::FreezeThePlayer() {
    if (FreezePlayer* freeze = PlayerFreeze()) freeze->Freeze();
}

void PauseSaveMenu::UnfreezeThePlayer() {
    if (FreezePlayer* freeze = PlayerFreeze()) freeze->Unfreeze();
}

void PauseSaveMenu::OnGUI() {
    // While the quest log is up nothing is drawn, yet isOpen stays true and time stays stopped, so
    // the menu comes back when the log closes.
    if (!isOpen || IsQuestLogOpen()) return;
    if (guiSkin) engine::GUI::setSkin(guiSkin.get());
    // The returned rectangle is stored and passed in again at the next call, which is how an
    // immediate-mode window keeps its place.
    windowRect = engine::GUI::Window(0, windowRect, [this](int id) { WindowFunction(id); }, menu_texts::kPauseTitle);
}

// Rows start 50 apart and are 48 high, leaving a gap of 2: 60 to 108, then 110 to 158. In a window
// 300 wide each button is 280 wide.
void PauseSaveMenu::WindowFunction(int) {
    const engine::Rect w = windowRect;
    if (engine::GUI::Button(ButtonRect(w, 60), menu_texts::kQuestLogButton)) OpenQuestLog();
    if (engine::GUI::Button(ButtonRect(w, 110), menu_texts::kSaveButton)) {
        // Closed first, so the player is unfrozen and time runs again before the save collects its
        // data.
        SetOpen(false);
        SaveGame();
    }
    if (engine::GUI::Button(ButtonRect(w, 160), menu_texts::kLoadButton)) {
        SetOpen(false);
        LoadGame();
    }
    if (engine::GUI::Button(ButtonRect(w, 210), menu_texts::kClearButton)) {
        SetOpen(false);
        ClearSavedGame();
    }
    if (engine::GUI::Button(ButtonRect(w, 260), menu_texts::kRestartButton)) {
        // Must come before Restart: the time scale is global, and the new scene would otherwise
        // begin with time stopped.
        SetOpen(false);
        Restart();
    }
    if (engine::GUI::Button(ButtonRect(w, 310), menu_texts::kCloseButton)) SetOpen(false);
}

// ---- DemoSaveMenu ----

void DemoSaveMenu::Describe(engine::reflection::ClassBuilder<DemoSaveMenu, engine::MonoBehaviour>& c) {
    c.field("menuKey", &DemoSaveMenu::menuKey);
    c.field("guiSkin", &DemoSaveMenu::guiSkin);
    c.field("questLogWindow", &DemoSaveMenu::questLogWindow);
    c.field("isOpen", &DemoSaveMenu::isOpen);
}

void DemoSaveMenu::Start() {
    // An assigned window wins; the scene is searched only when the reference is empty.
    if (!questLogWindow) questLogWindow = engine::Object::FindObjectOfType<QuestLogWindow>();
    DialogueManager::ShowAlert(std::string(menu_texts::kDemoStartAlertPrefix) + engine::ToString(menuKey) +
                               std::string(menu_texts::kDemoStartAlertSuffix));
}

void DemoSaveMenu::Update() {
    if (engine::Input::GetKeyDown(menuKey) && !DialogueManager::IsConversationActive() && !IsQuestLogOpen())
        SetMenuStatus(!isOpen);
}

// Nothing is counted here, so unlike PauseSaveMenu::SetOpen it needs no test for a real change:
// repeating a state just sets the same time scale again.
void DemoSaveMenu::SetMenuStatus(bool open) {
    isOpen = open;
    if (open) windowRect = windowScaledRect.GetPixelRect();
    engine::Time::setTimeScale(open ? 0.0f : 1.0f);
}

bool DemoSaveMenu::IsQuestLogOpen() const { return questLogWindow && questLogWindow->IsOpen(); }

void DemoSaveMenu::OpenQuestLog() {
    if (questLogWindow && !questLogWindow->IsOpen()) questLogWindow->Open();
}

bool DemoSaveMenu::SaveGame() { return SavedGameActions::Save(); }

void DemoSaveMenu::LoadGame() { SavedGameActions::Load(engine::Object::FindObjectOfType<LevelManager>(), true); }

void DemoSaveMenu::ClearSavedGame() { SavedGameActions::Clear(); }

void DemoSaveMenu::OnGUI() {
    if (!isOpen) return;
    if (guiSkin) engine::GUI::setSkin(guiSkin.get());
    windowRect = engine::GUI::Window(0, windowRect, [this](int id) { WindowFunction(id); }, menu_texts::kDemoTitle);
}

void DemoSaveMenu::WindowFunction(int) {
    const engine::Rect w = windowRect;
    if (engine::GUI::Button(ButtonRect(w, 60), menu_texts::kQuestLogButton)) {
        // OnGUI of this menu does not look at the quest log, so the menu has to be closed here or
        // both would be drawn. Time is back at 1 before the log opens.
        SetMenuStatus(false);
        OpenQuestLog();
    }
    if (engine::GUI::Button(ButtonRect(w, 110), menu_texts::kSaveButton)) {
        SetMenuStatus(false);
        SaveGame();
    }
    if (engine::GUI::Button(ButtonRect(w, 160), menu_texts::kLoadButton)) {
        SetMenuStatus(false);
        LoadGame();
    }
    if (engine::GUI::Button(ButtonRect(w, 210), menu_texts::kClearButton)) {
        SetMenuStatus(false);
        ClearSavedGame();
    }
    // The last row ends at 260 + 48 = 308, inside the default window height of 320.
    if (engine::GUI::Button(ButtonRect(w, 260), menu_texts::kCloseButton)) SetMenuStatus(false);
}

}  // namespace dialogue
