/*
 * Runs the sequence commands that wait for time, a message or the player, and the one that fades
 * the screen. Start reads the parameters and sets up what the command needs; the end is reported
 * through Stop, from Update for the clocked commands and from a callback for WaitForMessage and
 * TextInput. ScreenFade leaves its timing to TimedSequencerCommand and supplies only the picture.
 * Commands that put something on screen take it away in the destroy step, which also covers a
 * sequence cut short.
 */
#include "dialogue/sequencer/commands/SequencerCommandDelay.h"

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/core/ui/ITextFieldUI.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "dialogue/sequencer/SequencerTools.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "engine/log/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"
#include "engine/text/StringCompare.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace dialogue {

namespace {

bool IgnoringCase(std::string_view a, std::string_view b) { return engine::StringCompare::EqualsOrdinalIgnoreCase(a, b); }

}  // namespace

// ---- Delay ----

void SequencerCommandDelay::Start() {
    const float seconds = GetParameterAsFloat(0, 0.0f);
    // The end is fixed once as a point on the dialogue clock: started at 12.0 with "2.5", the
    // command ends at the first update at or after 14.5. A missing or unreadable number counts as
    // 0 and ends at the first update.
    stopTime = DialogueTime::Time() + seconds;
    LogInfo(engine::NumberFormat::InvariantSingle(seconds) + " s");
}

void SequencerCommandDelay::Update() {
    if (IsPlaying && DialogueTime::Time() >= stopTime) Stop();
}

// ---- WaitForMessage ----

void SequencerCommandWaitForMessage::Describe(
    engine::reflection::ClassBuilder<SequencerCommandWaitForMessage, SequencerCommand>& c) {
    // Registers the handler under the message's name, which lets a message sent by name reach it.
    c.method(SequencerTexts::SequencerMessage, &SequencerCommandWaitForMessage::OnSequencerMessage);
}

void SequencerCommandWaitForMessage::Start() {
    awaited = GetParameter(0);
    LogInfo("waiting for " + awaited);
}

void SequencerCommandWaitForMessage::OnSequencerMessage(std::string message) {
    // The comparison is exact, including case. With no Update and no time limit here, a message
    // that never comes leaves the command playing until the sequencer removes it.
    if (!IsPlaying || message != awaited) return;
    LogInfo("received " + message);
    Stop();
}

// ---- ScreenFade ----

void SequencerCommandScreenFade::Start() {
    const std::string mode = GetParameter(0);
    const float seconds = GetParameterAsFloat(1, 0.0f);
    const std::string colorText = GetParameter(2, SequencerTexts::DefaultFadeColor);
    LogInfo(mode + ", " + engine::NumberFormat::InvariantSingle(seconds) + ", " + colorText);
    // An instant fade ends before any object is created, so ApplyFinal later finds no canvas and
    // does nothing.
    if (seconds <= InstantLimit) return Stop();
    try {
        // WebColor reports unreadable text by throwing; black is used then, so a mistyped colour
        // does not stop the fade.
        color = Tools::WebColor(colorText);
    } catch (const std::invalid_argument&) {
        LogWarning("not a colour: " + colorText);
        color = Tools::WebColor(SequencerTexts::DefaultFadeColor);
    }
    engine::GameObject* canvasObject = engine::GameObject::Create(std::string(CanvasName));
    canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->setRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->setSortingOrder(9999);
    engine::GameObject* imageObject = engine::GameObject::Create(std::string(ImageName));
    image = imageObject->AddComponent<engine::Image>();
    imageObject->transform()->SetParent(canvasObject->transform(), false);
    // Anchors at opposite corners with zero offsets stretch the image over the whole canvas,
    // whatever the screen size.
    if (auto* rect = imageObject->GetComponent<engine::RectTransform>()) {
        rect->setAnchorMin(engine::Vector2(0, 0));
        rect->setAnchorMax(engine::Vector2(1, 1));
        rect->setOffsetMin(engine::Vector2(0, 0));
        rect->setOffsetMax(engine::Vector2(0, 0));
    }
    image->setSprite(nullptr);
    // Any mode other than "in" fades out, a missing one included.
    fadeIn = IgnoringCase(mode, "in");
    // Sets the starting alpha before the first Apply, so the picture does not show in a wrong
    // state: opaque for a fade in, transparent for a fade out.
    image->setColor(engine::Color(color.r, color.g, color.b, fadeIn ? 1.0f : 0.0f));
    BeginTimed(seconds);
}

void SequencerCommandScreenFade::Apply(float t) {
    // A fade in uncovers the scene, so its alpha falls. At t = 0.25 the alpha is 0.75 for "in" and
    // 0.25 for a fade out.
    if (image) image->setColor(engine::Color(color.r, color.g, color.b, fadeIn ? 1.0f - t : t));
    // The picture is visible again in the frame the fade ends.
    if (t >= 1.0f) ApplyFinal();
}

void SequencerCommandScreenFade::ApplyFinal() {
    // Destroying the canvas object takes its child image with it. The check matters because Apply
    // can call this before the destroy step does.
    if (canvas) engine::Object::Destroy(canvas->gameObject());
}

// ---- QuickTimeEvent ----

void SequencerCommandQuickTimeEvent::Start() {
    index = GetParameterAsInt(0, 0);
    const float window = GetParameterAsFloat(1, 0.0f);
    variableName = GetParameter(2);
    valueText = GetParameter(3);
    if (IDialogueUserInterface* ui = DialogueManager::DialogueUI()) {
        ui->ShowQTEIndicator(index);
        shown = true;
    }
    const auto settings = DialogueManager::GetDisplaySettings();
    const auto& buttons = settings && settings->inputSettings ? settings->inputSettings->qteButtons
                                                               : std::vector<std::string>{};
    // An index outside the configured buttons leaves buttonName empty; no button is queried then
    // and the event can only run out.
    if (index >= 0 && index < static_cast<int>(buttons.size())) buttonName = buttons[static_cast<std::size_t>(index)];
    stopTime = DialogueTime::Time() + window;
    float number = 0.0f;
    // The type is settled from the text once: "true" becomes a Boolean, "3.5" a Number and "yes" a
    // Text. Update uses it to store a typed Lua value instead of the raw string.
    valueType = IgnoringCase(valueText, "true") || IgnoringCase(valueText, "false") ? FieldType::Boolean
                : SequencerTools::TryParseInvariantFloat(valueText, number)                             ? FieldType::Number
                                                                                     : FieldType::Text;
    LogInfo(std::to_string(index) + ", " + engine::NumberFormat::InvariantSingle(window) + ", " + variableName + ", " +
            valueText);
    // The variable starts cleared; its name never becomes Lua text.
    DialogueLua::SetVariable(variableName, lua::HostObject());
}

void SequencerCommandQuickTimeEvent::Update() {
    if (!IsPlaying) return;
    // The button is checked before the clock, so a press in the very update in which the window
    // closes still counts.
    if (!buttonName.empty()) {
        const InputButtonDownDelegate query = DialogueManager::GetInputButtonDown();
        if (query && query(buttonName)) {
            // The variable is set before the continue message goes out, so receivers already read
            // the new value. When the time runs out it stays cleared, as Start left it.
            DialogueLua::SetVariable(variableName,
                                     lua::HostObject(DialogueLua::ValueAsLuaValue(valueType, valueText)));
            if (DialogueManagerController* manager = DialogueManager::Instance())
                manager->gameObject()->SendMessage(SequencerTexts::ContinueAllMessage,
                                                   engine::SendMessageOptions::DontRequireReceiver);
            return Stop();
        }
    }
    if (DialogueTime::Time() >= stopTime) Stop();
}

void SequencerCommandQuickTimeEvent::OnDestroy() {
    if (!shown) return;
    if (IDialogueUserInterface* ui = DialogueManager::DialogueUI()) ui->HideQTEIndicator(index);
}

// ---- TextInput ----

ITextFieldUI* SequencerCommandTextInput::textFieldUI() const { return dynamic_cast<ITextFieldUI*>(textField.get()); }

void SequencerCommandTextInput::Start() {
    engine::Transform* subject = GetSubjectAt(0);
    if (subject) {
        engine::GameObject* holder = subject->gameObject();
        // An inactive holder is active only during the search and then returns to its former
        // state. The first matching component is kept.
        const bool wasActive = holder->activeSelf();
        if (!wasActive) holder->SetActive(true);
        for (engine::Component* c : holder->GetComponentsInChildren<engine::Component>(true))
            if (dynamic_cast<ITextFieldUI*>(c)) {
                textField = c;
                break;
            }
        if (!wasActive) holder->SetActive(false);
    }
    std::string label = GetParameter(1);
    variableName = GetParameter(2);
    const int maxLength = GetParameterAsInt(3, 0);
    const bool clear = GetParameter(4) == "clear";
    LogInfo(Tools::GetNameOrDefault(subject) + ", " + label + ", " + variableName + ", " + std::to_string(maxLength));
    ITextFieldUI* ui = textFieldUI();
    if (!ui) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(std::string(LogPrefix) + " Sequencer: TextInput: no text field UI on " + GetParameter(0),
                                      this);
        return Stop();
    }
    // A label "var=Prompt" shows the value of the variable Prompt; other labels are shown as
    // written.
    if (label.starts_with("var=")) label = DialogueLua::GetVariable(label.substr(4)).AsString();
    // Unless the fifth parameter is exactly "clear", the field starts with the variable's present
    // value.
    const std::string text = clear ? std::string() : DialogueLua::GetVariable(variableName).AsString();
    ui->StartTextInput(label, text, maxLength,
                       AcceptedTextDelegate::Method(this, &SequencerCommandTextInput::OnAcceptedText));
}

void SequencerCommandTextInput::OnAcceptedText(const std::string& text) {
    // Only the first accepted text is stored; later calls must not overwrite it.
    if (accepted) return;
    DialogueDatabase* database = DialogueManager::MergedDatabase();
    const Variable* record = database ? database->GetVariable(variableName) : nullptr;
    // The database record decides how the text is stored. For a Number variable "12.5" is stored
    // as 12.5 and "abc" as 0; without a record, or with another type, the text is stored as it is.
    if (record && record->Type() == FieldType::Number) {
        float number = 0.0f;
        if (!SequencerTools::TryParseInvariantFloat(text, number)) number = 0.0f;
        DialogueLua::SetVariable(variableName, number);
    } else {
        DialogueLua::SetVariable(variableName, text);
    }
    accepted = true;
    Stop();
}

void SequencerCommandTextInput::OnDestroy() {
    // Input that was never accepted is cancelled, since its callback is bound to this command,
    // which is going away.
    if (accepted) return;
    if (ITextFieldUI* ui = textFieldUI()) ui->CancelTextInput();
}

}  // namespace dialogue
