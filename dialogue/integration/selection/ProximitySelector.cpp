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
    for (const InRange& r : targeting_.inRange)
        if (r.usable) out.push_back(r.usable.get());
    return out;
}

void ProximitySelector::Start() { timeToEnableUseButton_ = engine::Time::time() + UseDelaySeconds; }

void ProximitySelector::OnTriggerEnter(engine::Collider* other) { CheckTriggerEnter(other->gameObject(), other); }
void ProximitySelector::OnTriggerEnter2D(engine::Collider2D* other) { CheckTriggerEnter(other->gameObject(), other); }
void ProximitySelector::OnTriggerExit(engine::Collider* other) { CheckTriggerExit(other->gameObject(), other); }
void ProximitySelector::OnTriggerExit2D(engine::Collider2D* other) { CheckTriggerExit(other->gameObject(), other); }

namespace {

// Whether a collider that entered can still be inside: a disabled or deactivated one left
// without an exit, and will enter afresh when it is back.
bool StillCounts(const engine::Ref<engine::Component>& collider) {
    engine::Component* c = collider.get();
    if (!c || !c->gameObject()->activeInHierarchy()) return false;
    if (const auto* collider3D = dynamic_cast<const engine::Collider*>(c)) return collider3D->enabled();
    if (const auto* collider2D = dynamic_cast<const engine::Collider2D*>(c)) return collider2D->enabled();
    return true;  // the object itself stands for its collider
}

}  // namespace

ProximitySelector::InRange* ProximitySelector::Find(const Usable* usable) {
    for (InRange& r : targeting_.inRange)
        if (r.usable.get() == usable) return &r;
    return nullptr;
}

void ProximitySelector::CheckTriggerEnter(engine::GameObject* other, engine::Component* collider) {
    Usable* usable = other->GetComponent<Usable>();
    if (!usable) return;
    DropGone();
    SetCurrentUsable(usable);
    InRange* listed = Find(usable);
    if (!listed) listed = &targeting_.inRange.emplace_back(InRange{engine::Ref<Usable>(usable), {}});
    engine::Component* counted = collider ? collider : static_cast<engine::Component*>(other->transform());
    const auto isCounted = [counted](const engine::Ref<engine::Component>& c) { return c.get() == counted; };
    if (std::none_of(listed->colliders.begin(), listed->colliders.end(), isCounted))
        listed->colliders.emplace_back(counted);
    SelectedUsableObject.Raise(usable);
}

void ProximitySelector::CheckTriggerExit(engine::GameObject* other, engine::Component* collider) {
    Usable* usable = other->GetComponent<Usable>();
    if (!usable) return;
    DropGone();
    InRange* listed = Find(usable);
    if (!listed) return;
    engine::Component* counted = collider ? collider : static_cast<engine::Component*>(other->transform());
    std::erase_if(listed->colliders, [counted](const engine::Ref<engine::Component>& c) { return c.get() == counted; });
    if (!listed->colliders.empty()) return;  // another of its colliders is still inside
    std::erase_if(targeting_.inRange, [usable](const InRange& r) { return r.usable.get() == usable; });
    if (usable == targeting_.current.get()) HandOverTarget(usable);
}

void ProximitySelector::DropGone() {
    for (InRange& r : targeting_.inRange) std::erase_if(r.colliders, [](const auto& c) { return !StillCounts(c); });
    Usable* leaving = nullptr;
    std::erase_if(targeting_.inRange, [&](const InRange& r) {
        const bool gone = !r.usable || r.colliders.empty();
        if (gone && r.usable && r.usable.get() == targeting_.current.get()) leaving = r.usable.get();
        return gone;
    });
    if (leaving || (targeting_.hasTarget && !targeting_.current)) HandOverTarget(leaving);
}

void ProximitySelector::HandOverTarget(Usable* leaving) {
    // A destroyed target is heard leaving as none, for it is gone.
    DeselectedUsableObject.Raise(leaving);
    Usable* next = targeting_.inRange.empty() ? nullptr : targeting_.inRange.front().usable.get();
    if (next) SelectedUsableObject.Raise(next);
    SetCurrentUsable(next);
}

void ProximitySelector::OnDisable() {
    // Deactivated, the trigger area forgets what is inside without exits and hears it enter
    // again when it is back: what it held would otherwise stay in range for good.
    if (gameObject()->activeInHierarchy()) return;  // only switched off: the area still reports
    Usable* target = targeting_.current.get();
    const bool hadTarget = targeting_.hasTarget;
    targeting_.inRange.clear();
    SetCurrentUsable(nullptr);
    if (hadTarget) DeselectedUsableObject.Raise(target);
}

void ProximitySelector::SetCurrentUsable(Usable* usable) {
    targeting_.current = engine::Ref<Usable>(usable);
    targeting_.hasTarget = usable != nullptr;
    if (usable) {
        targeting_.heading = usable->GetName();
        targeting_.useMessage = usable->overrideUseMessage.empty() ? defaultUseMessage : usable->overrideUseMessage;
    } else {
        targeting_.heading.clear();
        targeting_.useMessage.clear();
    }
}

void ProximitySelector::Update() {
    if (!enabled() || engine::Time::timeScale() <= 0.0f) return;
    DropGone();
    if (DialogueManager::IsConversationActive()) timeToEnableUseButton_ = engine::Time::time() + UseDelaySeconds;
    Usable* target = targeting_.current.get();
    if (IsUseButtonDown() && target && engine::Time::time() >= timeToEnableUseButton_) {
        SelectorTools::SendUseMessage(target->gameObject(), actorTransform ? actorTransform.get() : transform(),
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
    if (!targeting_.current) return;
    SelectorTools::DrawNameAndHint(targeting_.heading, targeting_.useMessage, *guiStyle_, textStyle, textStyleColor);
}

}  // namespace dialogue
