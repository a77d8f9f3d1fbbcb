#pragma once
// A dialogue UI drawn with the engine's immediate-mode GUI: the speaker's subtitle at the foot of
// the screen and the response menu as a column of buttons that answer mouse clicks. The abstract
// dialogue UI does the work; these control groups only keep what is shown and draw it.

#include <optional>
#include <string>
#include <vector>

#include "dialogue/core/ui/AbstractDialogueUI.h"
#include "engine/math/Rect.h"

namespace demo {

class DemoSubtitleControls : public dialogue::AbstractUISubtitleControls {
public:
    bool active = false;
    std::string speaker;
    std::string text;
    void SetActive(bool value) override { active = value; }
    bool HasText() const override { return !text.empty(); }
    void SetSubtitle(const dialogue::Subtitle& subtitle) override;
    void ClearSubtitle() override { text.clear(); }
    void ShowContinueButton() override {}
    void HideContinueButton() override {}
    void SetActorPortraitTexture(const std::string&, engine::Texture2D*) override {}
};

class DemoMenuControls : public dialogue::AbstractUIResponseMenuControls {
public:
    DemoSubtitleControls reminder;
    bool active = false;
    std::vector<dialogue::Response> buttons;
    void SetActive(bool value) override { active = value; }
    dialogue::AbstractUISubtitleControls* SubtitleReminderControls() override { return &reminder; }
    void ClearResponseButtons() override { buttons.clear(); }
    void SetResponseButtons(const std::vector<dialogue::Response>& responses, engine::Transform*) override {
        buttons = responses;
    }
    void StartTimer(float) override {}
};

class DemoDialogueControls : public dialogue::AbstractDialogueUIControls {
public:
    DemoSubtitleControls npc;
    DemoSubtitleControls pc;
    DemoMenuControls menu;
    dialogue::AbstractUISubtitleControls* NPCSubtitleControls() override { return &npc; }
    dialogue::AbstractUISubtitleControls* PCSubtitleControls() override { return &pc; }
    dialogue::AbstractUIResponseMenuControls* ResponseMenuControls() override { return &menu; }
    void ShowPanel() override {}
};

class DemoRoot : public dialogue::AbstractUIRoot {
public:
    bool visible = false;
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
};

class DemoAlertControls : public dialogue::AbstractUIAlertControls {
public:
    bool active = false;
    std::string message;
    void SetActive(bool value) override { active = value; }
    bool IsVisible() const override { return active; }
    void SetMessage(const std::string& text, float) override { message = text; }
};

class DemoQTEControls : public dialogue::AbstractUIQTEControls {
public:
    void SetActive(bool) override {}
    bool IsVisible() const override { return false; }
    void ShowIndicator(int) override {}
    void HideIndicator(int) override {}
};

class DemoDialogueUI : public dialogue::AbstractDialogueUI {
public:
    DemoRoot root;
    DemoDialogueControls dialogue;
    DemoQTEControls qte;
    DemoAlertControls alert;

    dialogue::AbstractUIRoot* UIRoot() override { return &root; }
    dialogue::AbstractDialogueUIControls* DialogueControls() override { return &dialogue; }
    dialogue::AbstractUIQTEControls* QTEControls() override { return &qte; }
    dialogue::AbstractUIAlertControls* AlertControls() override { return &alert; }

    // Where response button `index` is drawn, in GUI coordinates (origin top left).
    static engine::Rect ButtonRect(int index);
    // The index of the shown button with this text, if the menu shows one.
    std::optional<int> ButtonWithText(const std::string& text) const;

    void OnGUI() override;
};

}  // namespace demo
