/*
 * Keeps a list of the usables touching this object's trigger area, picks one as the target and
 * sends it the use message when the player asks. Trigger messages fill the list, each touching
 * collider being stamped with the physics step that last reported it. DropGone uses those stamps
 * to remove what left without an exit message, and runs before the list is relied on. When the
 * target goes, HandOverTarget passes the role to the usable longest in range. Displays learn of it
 * through the selected and deselected events.
 */
#include "dialogue/integration/selection/ProximitySelector.h"

#include <algorithm>
#include <iterator>
#include <optional>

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

// In order of entry, without those destroyed since the last clean-up.
std::vector<Usable*> ProximitySelector::usablesInRange() const {
    std::vector<Usable*> out;
    for (const InRange& r : targeting_.inRange)
        if (r.usable) out.push_back(r.usable.get());
    return out;
}

// Use is held back for the first UseDelaySeconds.
void ProximitySelector::Start() { timeToEnableUseButton_ = engine::Time::time() + UseDelaySeconds; }

void ProximitySelector::OnTriggerEnter(engine::Collider* other) { CheckTriggerEnter(other->gameObject(), other); }
void ProximitySelector::OnTriggerEnter2D(engine::Collider2D* other) { CheckTriggerEnter(other->gameObject(), other); }
void ProximitySelector::OnTriggerStay(engine::Collider* other) { NoteTouching(other); }
void ProximitySelector::OnTriggerStay2D(engine::Collider2D* other) { NoteTouching(other); }
void ProximitySelector::OnTriggerExit(engine::Collider* other) { CheckTriggerExit(other->gameObject(), other); }
void ProximitySelector::OnTriggerExit2D(engine::Collider2D* other) { CheckTriggerExit(other->gameObject(), other); }

namespace {

// The fixed step a trigger message comes from; none outside the physics step.
std::optional<double> CurrentStep() {
    if (!engine::Time::inFixedTimeStep()) return std::nullopt;
    // Every message of one step reads the same time, so stamps can be compared for equality.
    return engine::Time::timeAsDouble();
}

}  // namespace

// A touch stamped 1.00 is stale once the latest fixed step is 1.02, while one stamped 1.02 stays.
// Within a step the stamp is not judged, as this step's report may still be to come. A touch
// without a stamp is judged by its object and collider alone.
bool ProximitySelector::StillCounts(const Touch& touch) {
    engine::Component* c = touch.collider.get();
    if (!c || !c->gameObject()->activeInHierarchy()) return false;
    // Between steps: reported before, but not by the latest step.
    if (touch.step && !engine::Time::inFixedTimeStep() && static_cast<float>(*touch.step) < engine::Time::fixedTime())
        return false;
    if (const auto* collider3D = dynamic_cast<const engine::Collider*>(c)) return collider3D->enabled();
    if (const auto* collider2D = dynamic_cast<const engine::Collider2D*>(c)) return collider2D->enabled();
    return true;  // the object itself stands for its collider
}

// The pointer is good only until the list next grows or shrinks.
ProximitySelector::InRange* ProximitySelector::Find(const Usable* usable) {
    for (InRange& r : targeting_.inRange)
        if (r.usable.get() == usable) return &r;
    return nullptr;
}

void ProximitySelector::CheckTriggerEnter(engine::GameObject* other, engine::Component* collider) {
    Usable* usable = other->GetComponent<Usable>();
    if (!usable) return;
    // Comes before Find, since erasing would move the entries it points to.
    DropGone();
    // The latest to enter becomes the target, even if already listed; the former one stays in
    // range and can get the role back.
    SetCurrentUsable(usable);
    InRange* listed = Find(usable);
    if (!listed) listed = &targeting_.inRange.emplace_back(InRange{engine::Ref<Usable>(usable), {}});
    // Without a collider the object's transform stands in for it, here and on exit alike.
    engine::Component* counted = collider ? collider : static_cast<engine::Component*>(other->transform());
    // Each collider once: entering again without an exit (switched off and on, another collider
    // of this object touching it too) adds nothing.
    auto touch = std::find_if(listed->colliders.begin(), listed->colliders.end(),
                              [counted](const Touch& t) { return t.collider.get() == counted; });
    if (touch == listed->colliders.end()) {
        listed->colliders.push_back(Touch{engine::Ref<engine::Component>(counted), {}});
        touch = std::prev(listed->colliders.end());
    }
    touch->step = CurrentStep();
    // Raised last, so a handler that changes the list cannot upset the pointers used above.
    SelectedUsableObject.Raise(usable);
}

void ProximitySelector::NoteTouching(const engine::Component* collider) {
    const std::optional<double> step = CurrentStep();
    // Outside a physics step there is nothing to stamp with, and the old stamp is kept.
    if (!step) return;
    for (InRange& r : targeting_.inRange)
        for (Touch& t : r.colliders)
            if (t.collider.get() == collider) {
                t.step = step;
                return;
            }
}

void ProximitySelector::CheckTriggerExit(engine::GameObject* other, engine::Component* collider) {
    Usable* usable = other->GetComponent<Usable>();
    if (!usable) return;
    DropGone();
    InRange* listed = Find(usable);
    // DropGone may just have removed it and handed the target over already.
    if (!listed) return;
    engine::Component* counted = collider ? collider : static_cast<engine::Component*>(other->transform());
    const auto isCounted = [counted](const Touch& t) { return t.collider.get() == counted; };
    // The check that a stamp exists is needed: outside a step both sides are empty and would
    // compare equal, and the exit would be ignored.
    const auto touch = std::find_if(listed->colliders.begin(), listed->colliders.end(), isCounted);
    // Reported touching in this very step: another collider of this object still touches it.
    if (touch != listed->colliders.end() && touch->step && touch->step == CurrentStep()) return;
    std::erase_if(listed->colliders, isCounted);
    if (!listed->colliders.empty()) return;  // another of its colliders is still inside
    // Erased before the hand-over, which could otherwise choose the usable that is leaving.
    std::erase_if(targeting_.inRange, [usable](const InRange& r) { return r.usable.get() == usable; });
    if (usable == targeting_.current.get()) HandOverTarget(usable);
}

// Stale touches go first, then the usables left without any. The target is noted during the
// erasing but handed over only afterwards, when the list is settled.
void ProximitySelector::DropGone() {
    for (InRange& r : targeting_.inRange) std::erase_if(r.colliders, [](const Touch& t) { return !StillCounts(t); });
    Usable* leaving = nullptr;
    std::erase_if(targeting_.inRange, [&](const InRange& r) {
        const bool gone = !r.usable || r.colliders.empty();
        if (gone && r.usable && r.usable.get() == targeting_.current.get()) leaving = r.usable.get();
        return gone;
    });
    // A destroyed target reads as null, so it cannot be noted as leaving; hasTarget still being
    // set reveals it.
    if (leaving || (targeting_.hasTarget && !targeting_.current)) HandOverTarget(leaving);
}

void ProximitySelector::HandOverTarget(Usable* leaving) {
    // A destroyed target is heard leaving as none, for it is gone.
    DeselectedUsableObject.Raise(leaving);
    // With A, B and C entered in that order and C leaving as target, A is next. Deselection is
    // raised before selection, because a display that hides everything on deselect would otherwise
    // hide the new target.
    Usable* next = targeting_.inRange.empty() ? nullptr : targeting_.inRange.front().usable.get();
    if (next) SelectedUsableObject.Raise(next);
    SetCurrentUsable(next);
}

void ProximitySelector::OnEnable() {
    // Switched off, the area may have gone and come back elsewhere (its object deactivated) with
    // no exits: what it no longer touches leaves now, not at the use key.
    DropGone();
}

void ProximitySelector::OnDisable() {
    // Deactivated, the trigger area forgets what is inside without exits and hears it enter
    // again when it is back: what it held would otherwise stay in range for good.
    if (gameObject()->activeInHierarchy()) return;  // only switched off: the area still reports
    // Both are saved before the state is cleared. The flag is separate so that a destroyed target
    // is still announced as leaving, with null.
    Usable* target = targeting_.current.get();
    const bool hadTarget = targeting_.hasTarget;
    targeting_.inRange.clear();
    SetCurrentUsable(nullptr);
    if (hadTarget) DeselectedUsableObject.Raise(target);
}

// The heading and hint are copied at this moment; a later change of name or message shows when the
// usable is next made the target.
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
    // A paused game takes no use input.
    if (!enabled() || engine::Time::timeScale() <= 0.0f) return;
    DropGone();
    // Pushed forward on every frame of a conversation, so use comes back only UseDelaySeconds
    // after its last active frame.
    if (DialogueManager::IsConversationActive()) timeToEnableUseButton_ = engine::Time::time() + UseDelaySeconds;
    Usable* target = targeting_.current.get();
    if (IsUseButtonDown() && target && engine::Time::time() >= timeToEnableUseButton_) {
        // Without an assigned actor, this object counts as the user.
        SelectorTools::SendUseMessage(target->gameObject(), actorTransform ? actorTransform.get() : transform(),
                                      broadcastToChildren);
    }
}

bool ProximitySelector::IsUseButtonDown() const {
    if (DialogueManager::IsDialogueInputDisabled()) return false;
    if (enableTouch && IsTouchDown()) return true;
    // The key acts when pressed, the button below when released.
    if (useKey != engine::KeyCode::None && engine::Input::GetKeyDown(useKey)) return true;
    if (useButton.empty()) return false;
    return engine::Input::GetButtonUp(useButton);
}

bool ProximitySelector::IsTouchDown() const {
    if (engine::Input::touchCount() == 0) return false;
    const engine::Rect area = touchArea.GetPixelRect();
    // Touches are measured from the bottom of the screen and the area from the top, so at height
    // 300 a touch at y 290 is tested at 10.
    const float height = static_cast<float>(engine::Screen::height());
    // Any phase: a finger resting on the area uses on every frame.
    for (const engine::Touch& touch : engine::Input::touches())
        if (area.Contains(engine::Vector2(touch.position.x, height - touch.position.y))) return true;
    return false;
}

void ProximitySelector::SetGuiStyle() {
    engine::GUI::setSkin(UnityGUITools::GetValidGUISkin(guiSkin.get()));
    // The skin is set on every call, but the style is made only once.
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
    // Asks the reference, not hasTarget, so a target destroyed since the last Update is no longer
    // drawn although its heading is still held.
    if (!targeting_.current) return;
    SelectorTools::DrawNameAndHint(targeting_.heading, targeting_.useMessage, *guiStyle_, textStyle, textStyleColor);
}

}  // namespace dialogue
