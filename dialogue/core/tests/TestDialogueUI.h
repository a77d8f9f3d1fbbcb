/*
 * Stands in for a real dialogue UI by keeping what it is told in public fields that a test can
 * read. The UI object holds its root, dialogue, quick-time and alert groups by value and hands out
 * their addresses, so these pointers last as long as the UI does. Flags let a test take a group
 * away or make the response menu throw. A variant also hides the responses on opening and at each
 * subtitle.
 */
#pragma once
// A dialogue UI for tests: every control group records what it was asked to do.

#include <stdexcept>
#include <string>
#include <vector>

#include "dialogue/core/ui/AbstractDialogueUI.h"
#include "engine/core/Object.h"

namespace dialogue::testing {

class TestRoot : public AbstractUIRoot {
public:
    bool visible = false;
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
};

class TestSubtitleControls : public AbstractUISubtitleControls {
public:
    bool active = false;
    bool continueButton = false;
    std::string text;
    std::string speaker;
    // Keeps call order and repeats. The texture is not looked at, so a call with a null one is
    // noted as well.
    std::vector<std::string> portraitsSet;  // actor names given a portrait
    void SetActive(bool value) override { active = value; }
    // Follows the stored text alone: a subtitle with empty text counts as none, and hiding the
    // controls does not change the answer.
    bool HasText() const override { return !text.empty(); }
    void SetSubtitle(const Subtitle& subtitle) override {
        text = subtitle.formattedText.text;
        speaker = subtitle.speakerInfo.Name();
    }
    // The speaker stays, so after a clear it still names whoever had the last subtitle.
    void ClearSubtitle() override { text.clear(); }
    void ShowContinueButton() override { continueButton = true; }
    void HideContinueButton() override { continueButton = false; }
    void SetActorPortraitTexture(const std::string& actorName, engine::Texture2D*) override {
        portraitsSet.push_back(actorName);
    }
};

class TestMenuControls : public AbstractUIResponseMenuControls {
public:
    TestSubtitleControls reminder;
    bool active = false;
    std::vector<Response> buttons;
    // One entry per start, so a test can check both how often a timer was started and with what
    // timeout.
    std::vector<float> timers;
    bool throwNullReference = false;
    bool throwOther = false;
    void SetActive(bool value) override { active = value; }
    AbstractUISubtitleControls* SubtitleReminderControls() override { return &reminder; }
    void ClearResponseButtons() override { buttons.clear(); }
    void SetResponseButtons(const std::vector<Response>& responses, engine::Transform*) override {
        // Both throws come before the assignment, so a failed call leaves the earlier buttons in
        // place. With both flags set, the null reference wins.
        if (throwNullReference) throw engine::NullReferenceException("no button template");
        if (throwOther) throw std::logic_error("not a null reference");
        buttons = responses;
    }
    void StartTimer(float timeout) override { timers.push_back(timeout); }
};

class TestDialogueControls : public AbstractDialogueUIControls {
public:
    TestSubtitleControls npc;
    TestSubtitleControls pc;
    TestMenuControls menu;
    bool panelShown = false;
    bool noMenu = false;
    void SetActive(bool value) override {
        // Hiding the controls forgets the panel, but showing them does not bring it back; that
        // takes a new ShowPanel.
        if (!value) panelShown = false;
        AbstractDialogueUIControls::SetActive(value);
    }
    AbstractUISubtitleControls* NPCSubtitleControls() override { return &npc; }
    AbstractUISubtitleControls* PCSubtitleControls() override { return &pc; }
    // The null return lets a test run the dialogue without a response menu.
    AbstractUIResponseMenuControls* ResponseMenuControls() override { return noMenu ? nullptr : &menu; }
    void ShowPanel() override { panelShown = true; }
};

class TestAlertControls : public AbstractUIAlertControls {
public:
    bool active = false;
    std::string message;
    void SetActive(bool value) override { active = value; }
    bool IsVisible() const override { return active; }
    // Stores the text without making the alert visible; visibility changes through SetActive
    // alone.
    void SetMessage(const std::string& text, float) override { message = text; }
};

class TestQTEControls : public AbstractUIQTEControls {
public:
    bool active = false;
    std::vector<int> shown;
    void SetActive(bool value) override { active = value; }
    bool IsVisible() const override { return active; }
    void ShowIndicator(int index) override {
        // The list is a history and is not shortened by hiding. After showing 0 and 1, hiding
        // either one makes the whole group invisible, because the index is ignored there.
        shown.push_back(index);
        active = true;
    }
    void HideIndicator(int) override { active = false; }
};

class TestDialogueUI : public AbstractDialogueUI {
public:
    TestRoot root;
    TestDialogueControls dialogue;
    TestQTEControls qte;
    TestAlertControls alert;
    bool noDialogueControls = false;

    AbstractUIRoot* UIRoot() override { return &root; }
    AbstractDialogueUIControls* DialogueControls() override { return noDialogueControls ? nullptr : &dialogue; }
    AbstractUIQTEControls* QTEControls() override { return &qte; }
    AbstractUIAlertControls* AlertControls() override { return &alert; }
};

// As the engine-UI and widget-kit dialogue UIs do: the response menu goes at every line shown
// and at Open.
class MenuHidingTestDialogueUI : public TestDialogueUI {
public:
    void Open() override {
        TestDialogueUI::Open();
        // Runs after the base has opened, so the responses end up hidden whatever opening did to
        // them.
        HideResponses();
    }
    void ShowSubtitle(const Subtitle& subtitle) override {
        // Hidden before the base shows the line, so hiding cannot undo what the base does for it.
        HideResponses();
        TestDialogueUI::ShowSubtitle(subtitle);
    }
};

}  // namespace dialogue::testing
