/*
 * Holds the state of one response choice and sends that response to the target when the button is
 * clicked. labelColor_ is the label's colour at full strength; SetColor and setIsClickable both go
 * through applyLabelColor, which works out the colour on screen from it and from whether the
 * button is interactable. UIButtonKeyTrigger sits on the same object as a selectable and turns a
 * key or input button press into a submit event for it.
 */
#include "dialogue/ui/engineui/UnityUIResponseButton.h"

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/ui/engineui/EngineUITexts.h"
#include "dialogue/ui/engineui/UITools.h"
#include "dialogue/ui/engineui/UnityUITypewriterEffect.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace dialogue {

void UnityUIResponseButton::Describe(
    engine::reflection::ClassBuilder<UnityUIResponseButton, engine::MonoBehaviour>& c) {
    // Described so that a template's copy points at its own button and label.
    c.field("button", &UnityUIResponseButton::button);
    c.field("label", &UnityUIResponseButton::label);
    c.field("defaultColor", &UnityUIResponseButton::defaultColor);
    c.field("setLabelColor", &UnityUIResponseButton::setLabelColor);
    // Registered by name so that the button's click event can call it.
    c.method("OnClick", &UnityUIResponseButton::OnClick);
}

std::string UnityUIResponseButton::Text() const { return label ? label->text() : std::string(); }

void UnityUIResponseButton::setText(const std::string& value) {
    if (engine::Text* l = label.get()) {
        l->setText(UnityUITypewriterEffect::StripRPGMakerCodes(value));
        UITools::SendTextChangeMessage(l);
    } else if (DialogueDebug::LogErrors()) {
        engine::Debug::LogError(std::string(LogPrefix) + " No label is assigned to response button " +
                                    gameObject()->name(),
                                this);
    }
}

// Without a button the response counts as not clickable.
bool UnityUIResponseButton::isClickable() const { return button && button->interactable(); }

void UnityUIResponseButton::setIsClickable(bool value) {
    engine::Text* l = label.get();
    // The label's own colour is read once, before it is first dimmed. Reading it again later could
    // pick up the dimmed colour, and each further disabling would darken it more.
    if (l && !labelColorKnown_) {
        labelColor_ = l->color();
        labelColorKnown_ = true;
    }
    if (engine::Button* b = button.get()) b->setInteractable(value);
    applyLabelColor();
}

void UnityUIResponseButton::applyLabelColor() {
    engine::Text* l = label.get();
    if (!l || !labelColorKnown_) return;
    const engine::Button* b = button.get();
    // A response without a button is shown at full colour, as an enabled one is.
    if (!b || b->interactable()) {
        l->setColor(labelColor_);
        return;
    }
    const engine::ColorBlock& colors = b->colors();
    // A white label with a disabled colour of 0.5 in each channel and a multiplier of 1 becomes
    // 0.5 in each channel. The product starts from labelColor_, not from the colour on screen, so
    // repeated calls give the same result.
    l->setColor(labelColor_ * colors.disabledColor * colors.colorMultiplier);
}

void UnityUIResponseButton::Reset() {
    setText("");
    setIsClickable(false);
    isVisible = false;
    // An empty response is what marks the button as free for the menu's next assignment. The
    // target is left as it was.
    response.reset();
    SetColor(defaultColor);
}

void UnityUIResponseButton::SetFormattedText(const FormattedText* formattedText) {
    if (!formattedText) return;
    setText(UITools::GetUIFormattedText(formattedText));
    // The first emphasis colours the whole label; later ones have no effect on it here.
    SetColor(formattedText->emphases.empty() ? defaultColor : formattedText->emphases.front().color);
}

void UnityUIResponseButton::SetUnformattedText(const std::string& text) {
    setText(text);
    SetColor(defaultColor);
}

void UnityUIResponseButton::SetColor(engine::Color color) {
    if (!button && DialogueDebug::LogWarnings())
        engine::Debug::LogWarning(std::string(LogPrefix) + " No button is assigned to response button " +
                                      gameObject()->name(),
                                  this);
    if (label.get()) {
        // With setLabelColor off, labelColor_ keeps the colour that setIsClickable read from the
        // label, and dimming works from that.
        if (setLabelColor) {
            labelColor_ = color;
            labelColorKnown_ = true;
            applyLabelColor();
        }
    } else if (DialogueDebug::LogWarnings()) {
        engine::Debug::LogWarning(std::string(LogPrefix) + " No label is assigned to response button " +
                                      gameObject()->name(),
                                  this);
    }
}

void UnityUIResponseButton::OnClick() {
    engine::Transform* t = target.get();
    // Until the menu has set a target, a click does nothing.
    if (!t) return;
    // A button without a response sends a default-constructed one, so the receiver gets a Response
    // in either case.
    t->gameObject()->SendMessage(EngineUITexts::ClickMessage,
                                 response ? engine::reflection::Value(*response) : engine::reflection::Value(Response()),
                                 engine::SendMessageOptions::RequireReceiver);
}

void UIButtonKeyTrigger::Awake() {
    selectable_ = engine::Ref<engine::Selectable>(GetComponent<engine::Selectable>());
    // With no selectable to submit to, the component switches itself off and Update is no longer
    // called.
    if (!selectable_) setEnabled(false);
}

void UIButtonKeyTrigger::Update() {
    if (DialogueManager::IsDialogueInputDisabled() || !selectable_) return;
    bool down = key != engine::KeyCode::None && engine::Input::GetKeyDown(key);
    // The named input button is asked for only when the key isn't down and a name is set. Either
    // of the two is enough, and both together in one frame still submit once.
    if (!down && !buttonName.empty()) {
        InputButtonDownDelegate query = DialogueManager::GetInputButtonDown();
        down = !query.empty() && query(buttonName);
    }
    if (!down) return;
    engine::PointerEventData pointer(engine::EventSystem::current());
    engine::ExecuteEvents::Execute(selectable_->gameObject(), pointer, engine::ExecuteEvents::submitHandler);
}

}  // namespace dialogue
