#include "dialogue/integration/selection/ProximitySelector.h"

#include <algorithm>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/selection/SelectorTools.h"
#include "dialogue/ui/engineui/Usable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIContent.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Time.h"

namespace dialogue {

void ProximitySelector::Describe(engine::reflection::ClassBuilder<ProximitySelector, engine::MonoBehaviour>& c) {
    c.field("useDefaultGUI", &ProximitySelector::useDefaultGUI);
    c.field("guiStyleName", &ProximitySelector::guiStyleName);
    c.field("defaultUseMessage", &ProximitySelector::defaultUseMessage);
    c.field("useButton", &ProximitySelector::useButton);
    c.field("enableTouch", &ProximitySelector::enableTouch);
    c.field("broadcastToChildren", &ProximitySelector::broadcastToChildren);
    c.field("actorTransform", &ProximitySelector::actorTransform);
}

ProximitySelector::ProximitySelector()
    : guiStyleName(SelectorTexts::DefaultGuiStyleName),
      defaultUseMessage(SelectorTexts::DefaultUseMessage),
      useButton(SelectorTexts::DefaultUseButton) {}

std::vector<Usable*> ProximitySelector::usablesInRange() const {
    std::vector<Usable*> out;
    for (const auto& u : usablesInRange_)
        if (u) out.push_back(u.get());
    return out;
}

void ProximitySelector::Start() { timeToEnableUseButton_ = engine::Time::time() + UseDelaySeconds; }

void ProximitySelector::OnTriggerEnter(engine::Collider* other) { CheckTriggerEnter(other->gameObject()); }
void ProximitySelector::OnTriggerEnter2D(engine::Collider2D* other) { CheckTriggerEnter(other->gameObject()); }
void ProximitySelector::OnTriggerExit(engine::Collider* other) { CheckTriggerExit(other->gameObject()); }
void ProximitySelector::OnTriggerExit2D(engine::Collider2D* other) { CheckTriggerExit(other->gameObject()); }

void ProximitySelector::CheckTriggerEnter(engine::GameObject* other) {
    Usable* usable = other->GetComponent<Usable>();
    if (!usable) return;
    DropDestroyed();
    SetCurrentUsable(usable);
    const bool listed = std::any_of(usablesInRange_.begin(), usablesInRange_.end(),
                                    [usable](const engine::Ref<Usable>& u) { return u.get() == usable; });
    if (!listed) usablesInRange_.emplace_back(usable);
    SelectedUsableObject.Raise(usable);
}

void ProximitySelector::CheckTriggerExit(engine::GameObject* other) {
    Usable* usable = other->GetComponent<Usable>();
    if (!usable) return;
    DropDestroyed();
    std::erase_if(usablesInRange_, [usable](const engine::Ref<Usable>& u) { return u.get() == usable; });
    if (usable != currentUsable_.get()) return;
    DeselectedUsableObject.Raise(usable);
    Usable* next = usablesInRange_.empty() ? nullptr : usablesInRange_.front().get();
    if (next) SelectedUsableObject.Raise(next);
    SetCurrentUsable(next);
}

void ProximitySelector::DropDestroyed() {
    std::erase_if(usablesInRange_, [](const engine::Ref<Usable>& u) { return !u; });
    if (!hasTarget_ || currentUsable_) return;
    // The target itself went: listeners hear it leave (as none, for it is gone), then the next.
    DeselectedUsableObject.Raise(nullptr);
    Usable* next = usablesInRange_.empty() ? nullptr : usablesInRange_.front().get();
    if (next) SelectedUsableObject.Raise(next);
    SetCurrentUsable(next);
}

void ProximitySelector::SetCurrentUsable(Usable* usable) {
    currentUsable_ = engine::Ref<Usable>(usable);
    hasTarget_ = usable != nullptr;
    if (usable) {
        currentHeading_ = usable->GetName();
        currentUseMessage_ = usable->overrideUseMessage.empty() ? defaultUseMessage : usable->overrideUseMessage;
    } else {
        currentHeading_.clear();
        currentUseMessage_.clear();
    }
}

void ProximitySelector::Update() {
    if (!enabled() || engine::Time::timeScale() <= 0.0f) return;
    DropDestroyed();
    if (DialogueManager::IsConversationActive()) timeToEnableUseButton_ = engine::Time::time() + UseDelaySeconds;
    if (IsUseButtonDown() && currentUsable_ && engine::Time::time() >= timeToEnableUseButton_) {
        SelectorTools::SendUseMessage(currentUsable_->gameObject(), actorTransform ? actorTransform.get() : transform(),
                                      broadcastToChildren);
    }
}

bool ProximitySelector::IsUseButtonDown() const {
    if (DialogueManager::IsDialogueInputDisabled()) return false;
    if (enableTouch && IsTouchDown()) return true;
    if (useKey != engine::KeyCode::None && engine::Input::GetKeyDown(useKey)) return true;
    if (useButton.empty()) return false;
    return engine::Input::GetButtonUp(useButton);
}

bool ProximitySelector::IsTouchDown() const {
    if (engine::Input::touchCount() == 0) return false;
    const engine::Rect area = touchArea.GetPixelRect();
    const float height = static_cast<float>(engine::Screen::height());
    // Any phase: a finger resting on the area uses on every frame.
    for (const engine::Touch& touch : engine::Input::touches())
        if (area.Contains(engine::Vector2(touch.position.x, height - touch.position.y))) return true;
    return false;
}

void ProximitySelector::SetGuiStyle() {
    engine::GUI::setSkin(UnityGUITools::GetValidGUISkin(guiSkin.get()));
    if (guiStyle_) return;
    // The colour is the style's from its making on.
    guiStyle_ = SelectorTools::MakeLabelStyle(guiStyleName, alignment);
    guiStyle_->normal.textColor = color;
}

engine::GUIStyle& ProximitySelector::GuiStyle() {
    SetGuiStyle();
    return *guiStyle_;
}

void ProximitySelector::OnGUI() {
    if (!useDefaultGUI) return;
    SetGuiStyle();
    if (!currentUsable_) return;
    SelectorTools::DrawNameAndHint(currentHeading_, currentUseMessage_, *guiStyle_, textStyle, textStyleColor);
}

}  // namespace dialogue
