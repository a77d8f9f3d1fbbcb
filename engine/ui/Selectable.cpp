/*
 * Tracks whether a control is hovered, held down or selected, derives one visual state from that,
 * and moves the selection between controls. Event handlers set a flag and then re-evaluate; the
 * state itself is not stored but computed from the flags, the activity and the interactability,
 * and DoStateTransition shows it as a tint, a sprite or an animator trigger. Enabling registers
 * the control in a shared registry, which is the list that directional search looks through, and
 * disabling removes it and clears the flags.
 */
#include "engine/ui/Selectable.h"

#include <cmath>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

// Copies the settings only. The pointer and selection flags and lastTrigger_ describe a live
// instance and are not taken over; uiEnable works out the selection afresh.
Selectable::Selectable(const Selectable& other)
    : UIBehaviour(other),
      navigation_(other.navigation_),
      transition_(other.transition_),
      colors_(other.colors_),
      spriteState_(other.spriteState_),
      animationTriggers_(other.animationTriggers_),
      targetGraphic_(other.targetGraphic_),
      interactable_(other.interactable_) {}

void Selectable::Describe(reflection::ClassBuilder<Selectable, UIBehaviour>& c) {
    c.field("navigation", &Selectable::navigation_);
    c.field("targetGraphic", &Selectable::targetGraphic_);
    c.field("interactable", &Selectable::interactable_);
}

// Returns a list of its own, so a caller can loop over it while controls are enabled or disabled.
std::vector<Selectable*> Selectable::allSelectables() { return detail::Alive(detail::uiRegistry().selectables); }

// Re-evaluates at once so that the new setting shows without waiting for the next event; the two
// setters below do the same.
void Selectable::setTransition(Transition value) {
    transition_ = value;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::setColors(const ColorBlock& value) {
    colors_ = value;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::setTargetGraphic(Graphic* value) {
    targetGraphic_ = Ref<Graphic>(value);
    EvaluateAndTransitionToSelectionState();
}

// Null when the target graphic is some other kind of Graphic, in which case a sprite swap does
// nothing.
Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic_.get()); }

Animator* Selectable::animator() const { return GetComponent<Animator>(); }

void Selectable::setInteractable(bool value) {
    if (interactable_ == value) return;
    // Written before the selection is cleared, so a state evaluated during that call already comes
    // out as Disabled.
    interactable_ = value;
    if (!value) {
        // A control that stops being interactable gives up the selection.
        EventSystem* es = EventSystem::current();
        // The selection is left alone while another change of it is under way, and when it belongs
        // to a different object.
        if (es && es->currentSelectedGameObject() == gameObject() && !es->alreadySelecting())
            es->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransitionToSelectionState();
}

// Needs both the control's own flag and the consent of the canvas groups, so it can be false while
// interactable_ is true.
bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::GroupsAllowInteraction(gameObject()); }

// The order sets the priority: Disabled hides a press, and a press hides a highlight. An inactive
// but interactable control comes out as Normal, because both later tests require IsActive.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (IsHighlighted()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

bool Selectable::IsHighlighted() const { return IsActive() && (isPointerInside_ || hasSelection_) && !IsPressed(); }

// Needs the pointer inside as well as down. Sliding off a held control ends the pressed look, and
// sliding back restores it, since isPointerDown_ stays set until the release.
bool Selectable::IsPressed() const { return IsActive() && isPointerInside_ && isPointerDown_; }

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // Does nothing during a selection change, so a handler that calls Select cannot start a nested
    // one.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(gameObject());
}

namespace {

// Dividing by the larger component stretches dir until it meets the edge of a square, which is
// then scaled to the rect. For a 100 by 40 rect, (0.6, 0.3) becomes (1, 0.5) and the point lies
// (50, 10) from the centre. A zero direction gives the centre itself and avoids dividing by zero.
Vector3 PointOnRectEdge(const RectTransform* rect, Vector2 dir) {
    if (!rect) return Vector3::zero;
    if (dir != Vector2::zero) dir /= std::max(std::fabs(dir.x), std::fabs(dir.y));
    Rect r = rect->rect();
    Vector2 p = r.center() + Vector2::Scale(r.size(), dir * 0.5f);
    return Vector3(p.x, p.y, 0.0f);
}

}  // namespace

// Searches from this control's edge towards the centres of the others, in world space, and returns
// the best scored one or null if none lies ahead.
Selectable* Selectable::FindSelectable(Vector3 direction) const {
    direction = direction.normalized();
    Transform* t = transform();
    // The edge point is chosen in the rect's own axes, so the world direction is first turned into
    // local space.
    Vector3 localDir = Quaternion::Inverse(t->rotation()) * direction;
    Vector3 pos = t->TransformPoint(PointOnRectEdge(GetComponent<RectTransform>(), Vector2(localDir.x, localDir.y)));
    float best = -std::numeric_limits<float>::infinity();
    Selectable* pick = nullptr;
    for (Selectable* sel : allSelectables()) {
        // Controls with navigation mode None are passed over here, just as OnPointerDown does not
        // select them.
        if (sel == this || !sel->IsInteractable() || sel->navigation().mode == Navigation::Mode::None) continue;
        RectTransform* selRect = sel->GetComponent<RectTransform>();
        Vector2 center = selRect ? selRect->rect().center() : Vector2::zero;
        Vector3 toward = sel->transform()->TransformPoint(Vector3(center.x, center.y, 0.0f)) - pos;
        float dot = Vector3::Dot(direction, toward);
        // Drops what lies behind or exactly sideways. It also drops a centre that coincides with
        // the start point, where the score would divide by zero.
        if (dot <= 0.0f) continue;
        // Equals the cosine of the angle divided by the distance, so near and well aligned
        // controls win. One 20 units straight ahead scores 20 / 400 = 0.05; one 5 ahead and 5
        // aside scores 5 / 50 = 0.1 and is picked.
        float score = dot / toward.sqrMagnitude();
        // Strictly greater, so on a tie the control that comes first in the list is kept.
        if (score > best) {
            best = score;
            pick = sel;
        }
    }
    return pick;
}

namespace {

// Reads the mode as a set of bits, so a mode holding both axis bits answers for both. Explicit is
// ruled out separately, so its number is not taken for an axis.
bool Has(Navigation::Mode mode, Navigation::Mode flag) {
    return (static_cast<int>(mode) & static_cast<int>(flag)) != 0 && mode != Navigation::Mode::Explicit;
}

}  // namespace

// Explicit mode returns the assigned neighbour even when it is null and does not fall back to a
// search. Otherwise the control's own left is searched, so a rotated control navigates along its
// rotated axes. The three methods below work alike.
Selectable* Selectable::FindSelectableOnLeft() const {
    if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnLeft.get();
    if (Has(navigation_.mode, Navigation::Mode::Horizontal))
        return FindSelectable(transform()->rotation() * Vector3::left);
    return nullptr;
}

Selectable* Selectable::FindSelectableOnRight() const {
    if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnRight.get();
    if (Has(navigation_.mode, Navigation::Mode::Horizontal))
        return FindSelectable(transform()->rotation() * Vector3::right);
    return nullptr;
}

Selectable* Selectable::FindSelectableOnUp() const {
    if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnUp.get();
    if (Has(navigation_.mode, Navigation::Mode::Vertical)) return FindSelectable(transform()->rotation() * Vector3::up);
    return nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const {
    if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnDown.get();
    if (Has(navigation_.mode, Navigation::Mode::Vertical))
        return FindSelectable(transform()->rotation() * Vector3::down);
    return nullptr;
}

// An explicit neighbour has not been through the filter in FindSelectable, so its activity is
// checked here. Without a usable target the selection stays where it is.
void Selectable::Navigate(AxisEventData& eventData, Selectable* selectable) {
    if (selectable && selectable->IsActive()) eventData.setSelectedObject(selectable->gameObject());
}

// Calls the virtual Find methods, so a subclass can block or redirect one direction by overriding
// just that method.
void Selectable::OnMove(AxisEventData& eventData) {
    switch (eventData.moveDir) {
        case MoveDirection::Right:
            Navigate(eventData, FindSelectableOnRight());
            break;
        case MoveDirection::Up:
            Navigate(eventData, FindSelectableOnUp());
            break;
        case MoveDirection::Left:
            Navigate(eventData, FindSelectableOnLeft());
            break;
        case MoveDirection::Down:
            Navigate(eventData, FindSelectableOnDown());
            break;
        case MoveDirection::None:
            break;
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    EventSystem* es = EventSystem::current();
    // Selecting comes before the pressed flag is set, so the evaluation at the end is the one that
    // settles on Pressed. The flag is set even on a control that is not interactable, which still
    // shows as Disabled.
    if (IsInteractable() && navigation_.mode != Navigation::Mode::None && es)
        es->SetSelectedGameObject(gameObject(), &eventData);
    isPointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

// Clears the flag without asking for interactability, so a control disabled while held does not
// stay pressed.
void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    isPointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

// Falls back to a graphic on the same object only if none was assigned.
void Selectable::uiAwake() {
    if (!targetGraphic_) targetGraphic_ = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::uiEnable() {
    detail::RegisterIn(detail::uiRegistry().selectables, this);
    EventSystem* es = EventSystem::current();
    // Selection may have changed while the control was disabled, so it is read from the event
    // system instead of waiting for OnSelect.
    hasSelection_ = es && es->currentSelectedGameObject() == gameObject();
    // Instant, so the control appears in its proper state and does not fade into it.
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::uiDisable() {
    detail::UnregisterFrom(detail::uiRegistry().selectables, this);
    // Without this, a control disabled while hovered or held would come back looking so.
    isPointerInside_ = isPointerDown_ = hasSelection_ = false;
    // Takes the tint off at once, leaving the graphic in its own colour while the control is off.
    if (Graphic* g = targetGraphic_.get(); g && transition_ == Transition::ColorTint)
        g->CrossFadeColor(Color::white, 0.0f, true, true);
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    // An inactive control keeps its flags up to date but shows nothing; uiEnable applies the state
    // later.
    if (!IsActive()) return;
    DoStateTransition(currentSelectionState(), false);
}

// First picks the tint, trigger and sprite for the state, then applies only the one that the
// transition mode uses.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Color tint = colors_.normalColor;
    const std::string* trigger = &animationTriggers_.normalTrigger;
    // Stays empty for Normal, so a sprite swap back to Normal replaces the override with an empty
    // reference.
    Ref<Sprite> sprite;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = colors_.highlightedColor;
            trigger = &animationTriggers_.highlightedTrigger;
            sprite = spriteState_.highlightedSprite;
            break;
        case SelectionState::Pressed:
            tint = colors_.pressedColor;
            trigger = &animationTriggers_.pressedTrigger;
            sprite = spriteState_.pressedSprite;
            break;
        case SelectionState::Disabled:
            tint = colors_.disabledColor;
            trigger = &animationTriggers_.disabledTrigger;
            sprite = spriteState_.disabledSprite;
            break;
    }
    if (!gameObject()->activeInHierarchy()) return;
    switch (transition_) {
        case Transition::ColorTint:
            if (Graphic* g = targetGraphic_.get())
                g->CrossFadeColor(tint * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
            break;
        case Transition::SpriteSwap:
            if (Image* img = image()) img->setOverrideSprite(sprite);
            break;
        case Transition::Animation:
            // Recorded even if there is no usable animator or the trigger name is empty.
            lastTrigger_ = *trigger;
            if (Animator* a = animator(); a && a->isActiveAndEnabled() && !trigger->empty()) {
                // Triggers stay set until a transition consumes them, so an earlier state's
                // trigger could still fire after this one. All four are reset first, and the
                // wanted one is set afterwards because it is among them.
                for (const std::string* t : {&animationTriggers_.normalTrigger, &animationTriggers_.highlightedTrigger,
                                             &animationTriggers_.pressedTrigger, &animationTriggers_.disabledTrigger})
                    if (!t->empty()) a->ResetTrigger(*t);
                a->SetTrigger(*trigger);
            }
            break;
        case Transition::None:
            break;
    }
}

}  // namespace engine
