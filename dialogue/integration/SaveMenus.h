#pragma once
// The in-level menus drawn with the immediate-mode GUI: the pause menu (Escape; stops time,
// freezes the player; quest log, save, load, clear, restart, close) and the demo scenes' save
// menu (a key; stops time; quest log, save, load, clear, close). Both keep the one saved game
// under menu_texts::GameSaverDefaultKey, which the shell's continue reads too.

#include "dialogue/quests/QuestLogWindow.h"
#include "dialogue/ui/legacy/ScaledRect.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUISkin.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Rect.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

class LevelManager;

// The saved game's actions shared by the menus. Loading goes through the save service's checked
// apply (or the level manager's checked load): a refused text shows the failure alert and
// changes nothing.
struct SavedGameActions {
    // The text written to the preference file under the key; a text that cannot be built, or a
    // file that cannot be written, keeps the stored save, shows the failure alert and answers false.
    static bool Save();
    // Answers whether the text was taken.
    static bool Load(LevelManager* levelManager, bool updateTrackerWithoutManager);
    static void Clear();
};

class PauseSaveMenu : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PauseSaveMenu, engine::MonoBehaviour>& c);

    engine::Ref<engine::GUISkin> guiSkin;
    engine::Ref<QuestLogWindow> questLogWindow;
    bool isOpen = false;
    engine::Rect windowRect{0, 0, 500, 550};
    ScaledRect windowScaledRect{ScaledRectAlignment::MiddleCenter, ScaledRectAlignment::MiddleCenter,
                                ScaledValue::zero, ScaledValue::zero, ScaledValue::FromPixelValue(300),
                                ScaledValue::FromPixelValue(370)};

    void Start() override;
    void Update() override;
    void OnGUI() override;
    void Open();
    void SetOpen(bool open);
    bool IsQuestLogOpen() const;
    void OpenQuestLog();
    static bool SaveGame();
    void LoadGame();
    static void ClearSavedGame();
    static void Restart();
    static void FreezeThePlayer();
    static void UnfreezeThePlayer();

private:
    void WindowFunction(int id);
};

class DemoSaveMenu : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DemoSaveMenu, engine::MonoBehaviour>& c);

    engine::KeyCode menuKey = engine::KeyCode::Escape;
    engine::Ref<engine::GUISkin> guiSkin;
    engine::Ref<QuestLogWindow> questLogWindow;
    bool isOpen = false;
    engine::Rect windowRect{0, 0, 500, 500};
    ScaledRect windowScaledRect{ScaledRectAlignment::MiddleCenter, ScaledRectAlignment::MiddleCenter,
                                ScaledValue::zero, ScaledValue::zero, ScaledValue::FromPixelValue(300),
                                ScaledValue::FromPixelValue(320)};

    void Start() override;
    void Update() override;
    void OnGUI() override;
    void SetMenuStatus(bool open);
    bool IsQuestLogOpen() const;
    void OpenQuestLog();
    static bool SaveGame();
    static void LoadGame();
    static void ClearSavedGame();

private:
    void WindowFunction(int id);
};

}  // namespace dialogue
