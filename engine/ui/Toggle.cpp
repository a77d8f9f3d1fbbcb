/*
 * Keeps a toggle's on/off state, its check mark and its group in step. Clicks, submits and the
 * public setters end in Toggle::Set, which stores the state, lets the group react, fades the
 * graphic and then raises the callback. The group switches its other members off through setIsOn,
 * so control re-enters Set for them. A toggle registers itself only while active: enabling joins
 * the group's list and disabling leaves it, while group_ is kept.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Toggle::Describe(reflection::ClassBuilder<Toggle, Selectable>& c) {
    c.field("isOn", &Toggle::isOn_);
    c.field("graphic", &Toggle::graphic_);
    c.field("group", &Toggle::group_);
    c.field("onValueChanged", &Toggle::onValueChanged_);
}

void Toggle::setGraphic(Graphic* value) {
    graphic_ = Ref<Graphic>(value);
    PlayEffect(true);
}

void Toggle::setGroup(ToggleGroup* value) { SetToggleGroup(value, true); }

void Toggle::SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue) {
    ToggleGroup* oldGroup = group_.get();
    if (oldGroup) oldGroup->UnregisterToggle(this);
    // setMemberValue is false when only the registration changes: uiDisable passes null to leave
    // the list, and group_ still names the group for the next uiEnable.
    if (setMemberValue) group_ = Ref<ToggleGroup>(newGroup);
    if (newGroup && IsActive()) newGroup->RegisterToggle(this);
    // Must follow the registration, because NotifyToggleOn refuses a toggle that is not in the
    // list.
    if (newGroup && newGroup != oldGroup && isOn_ && IsActive()) newGroup->NotifyToggleOn(this);
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    // Stored before the group is told: while the others are switched off, AnyTogglesOn already
    // finds this toggle on and lets them go off.
    isOn_ = value;
    ToggleGroup* g = group_.get();
    if (g && IsActive()) {
        // Switching off the only toggle that is on, in a group without allowSwitchOff, ends with
        // it on again.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(this);
        }
    }
    PlayEffect(toggleTransition_ == ToggleTransition::None);
    // Comes last, so listeners find the group and this toggle's state settled.
    if (sendCallback) onValueChanged_.Invoke(isOn_);
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic_.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::uiEnable() {
    Selectable::uiEnable();
    SetToggleGroup(group_.get(), false);
    PlayEffect(true);
}

void Toggle::uiDisable() {
    SetToggleGroup(nullptr, false);
    Selectable::uiDisable();
}

// ---- ToggleGroup ----

void ToggleGroup::Describe(reflection::ClassBuilder<ToggleGroup, UIBehaviour>&) {}

void ToggleGroup::RegisterToggle(Toggle* toggle) { detail::RegisterIn(toggles_, toggle); }

void ToggleGroup::UnregisterToggle(Toggle* toggle) { detail::UnregisterFrom(toggles_, toggle); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    bool member =
        std::any_of(toggles_.begin(), toggles_.end(), [toggle](const Ref<Toggle>& t) { return t.get() == toggle; });
    if (!member) {
        Debug::LogError("Toggle " + (toggle ? toggle->ToString() : std::string("null")) +
                            " is not part of ToggleGroup " + ToString(),
                        this);
        return;
    }
    // Members that were on raise their own callbacks here, even when the toggle turned on was set
    // without notifying.
    for (Toggle* t : detail::Alive(toggles_))
        if (t != toggle) t->setIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : detail::Alive(toggles_))
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : detail::Alive(toggles_))
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    bool old = allowSwitchOff_;
    // Lifts the rule during the loop; otherwise Set would turn the last toggle back on.
    allowSwitchOff_ = true;
    for (Toggle* t : detail::Alive(toggles_)) t->setIsOn(false);
    allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
    std::vector<Toggle*> toggles = detail::Alive(toggles_);
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles.empty()) toggles.front()->setIsOn(true);
}

}  // namespace engine
