/*
 * Gives tests a fully wired dialogue UI before their first line runs. SetUp builds the objects
 * while their top object is inactive, stores the controls in the UI's fields, then activates that
 * object, hands the UI to the manager and runs one frame. The controls tests touch most stay
 * reachable through the fixture's own pointers. Placement goes through the base fixture's Add, so
 * rectangles are pixels from the top left.
 */
#pragma once
// A legacy dialogue UI built in code: a root with the conversation panel (NPC and PC subtitle
// groups, a response menu of four buttons with a countdown bar), an alert line with a fade and
// three quick-time indicators, made the dialogue manager's UI.

#include <string>
#include <vector>

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/ui/legacy/FadeEffect.h"
#include "dialogue/ui/legacy/GUIButton.h"
#include "dialogue/ui/legacy/GUILabel.h"
#include "dialogue/ui/legacy/GUIProgressBar.h"
#include "dialogue/ui/legacy/TimerEffect.h"
#include "dialogue/ui/legacy/UnityDialogueUI.h"
#include "dialogue/ui/legacy/tests/LegacyGUIFixture.h"
#include "engine/log/Debug.h"

namespace dialogue::testing {

class LegacyDialogueUITest : public LegacyGUITest {
protected:
    void SetUp() override {
        LegacyGUITest::SetUp();
        AddMainCamera();
        {
            // The capture ends with this block, so it takes in only what is logged while the
            // manager is being fetched.
            engine::LogCapture quiet;
            manager = DialogueManager::Instance();
        }
        // The root of the base fixture is not this UI's.
        engine::Object::DestroyImmediate(root->gameObject());
        // From the destroy above until the new GUIRoot is assigned, `root` points at a dead
        // object. Child passes a parent each time, so Add does not read `root` in between.
        uiObject = engine::GameObject::Create("Dialogue UI");
        uiObject->SetActive(false);  // wakes once its fields are set
        root = Child<GUIRoot>("Root", uiObject, ScaledRect::wholeScreen);
        auto* panel = Child<GUIControl>("Panel", root->gameObject(), ScaledRect::wholeScreen);
        ui = uiObject->AddComponent<UnityDialogueUI>();
        auto& d = ui->dialogue;
        d.panel = panel;
        d.npcSubtitle.line = Child<GUILabel>("NPC Line", panel->gameObject(), Pixels(100, 500, 800, 40));
        d.npcSubtitle.portraitName = Child<GUILabel>("NPC Name", panel->gameObject(), Pixels(100, 460, 200, 30));
        d.npcSubtitle.continueButton = continueButton =
            Child<GUIButton>("NPC Continue", panel->gameObject(), Pixels(900, 540, 100, 30));
        continueButton->text = "Continue";
        d.pcSubtitle.line = Child<GUILabel>("PC Line", panel->gameObject(), Pixels(100, 600, 800, 40));
        d.pcSubtitle.portraitName = Child<GUILabel>("PC Name", panel->gameObject(), Pixels(100, 560, 200, 30));
        auto* menu = Child<GUIControl>("Menu", panel->gameObject(), ScaledRect::wholeScreen);
        d.responseMenu.panel = menu;
        d.responseMenu.subtitleReminder.line = Child<GUILabel>("Reminder", menu->gameObject(), Pixels(100, 300, 800, 30));
        // The tops are 350, 390, 430 and 470; the last button ends at 505, above the timer bar at
        // 520.
        for (int i = 0; i < 4; ++i) {
            auto* b = Child<GUIButton>(("Response " + std::to_string(i)).c_str(), menu->gameObject(),
                                       Pixels(100, 350 + 40.0f * static_cast<float>(i), 400, 35));
            d.responseMenu.buttons.emplace_back(b);
        }
        timer = Child<GUIProgressBar>("Timer", menu->gameObject(), Pixels(100, 520, 400, 10));
        timer->gameObject()->AddComponent<TimerEffect>();
        d.responseMenu.timer = timer;
        alert = Child<GUILabel>("Alert", root->gameObject(), Pixels(300, 50, 400, 40));
        alertFade = alert->gameObject()->AddComponent<FadeEffect>();
        // Half a second in, one second held, half a second out: an alert is gone 2 seconds after
        // its fade starts.
        alertFade->SetDurations(0.5f, 1.0f, 0.5f);
        ui->alert.line = alert;
        // Switched off by itself, so the alert stays hidden when the whole UI is activated below.
        // The indicators are treated the same way.
        alert->gameObject()->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            auto* indicator = Child<GUILabel>(("QTE " + std::to_string(i)).c_str(), root->gameObject(),
                                              Pixels(10, 10 + 30.0f * static_cast<float>(i), 50, 25));
            indicator->text = "QTE " + std::to_string(i);
            indicator->gameObject()->SetActive(false);
            ui->qteIndicators.emplace_back(indicator);
        }
        // Must come after the last field is set, because the UI component wakes here.
        uiObject->SetActive(true);
        manager->setDialogueUI(ui);
        // One frame lets the new tree be laid out and drawn before a test looks at it.
        engine::Runtime::step();
    }

    template <class T>
    T* Child(const char* name, engine::GameObject* parent, ScaledRect rect) {
        return Add<T>(name, rect, parent);
    }

    // Takes 0 to 3, the buttons SetUp adds.
    GUIButton* Button(int i) { return ui->dialogue.responseMenu.buttons[static_cast<std::size_t>(i)].get(); }

    DialogueManagerController* manager = nullptr;
    engine::GameObject* uiObject = nullptr;
    UnityDialogueUI* ui = nullptr;
    GUIButton* continueButton = nullptr;
    GUIProgressBar* timer = nullptr;
    GUILabel* alert = nullptr;
    FadeEffect* alertFade = nullptr;
};

}  // namespace dialogue::testing
