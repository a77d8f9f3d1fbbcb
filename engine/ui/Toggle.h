#pragma once
// Toggle: a selectable with an on/off state, flipped by a click or a submit. Its graphic (the
// check mark) shows while on. In a ToggleGroup, turning one on turns the others off, and one
// that is on cannot be turned off unless the group allows it.

#include "engine/ui/Selectable.h"
#include "engine/ui/UnityEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };
    class ToggleEvent : public UnityEvent<bool> {};

    Toggle() = default;
    Toggle(const Toggle&) = default;
    static void Describe(reflection::ClassBuilder<Toggle, Selectable>& c);

    bool isOn() const noexcept { return isOn_; }
    // Raises onValueChanged when the value changes.
    void setIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleTransition toggleTransition() const noexcept { return toggleTransition_; }
    void setToggleTransition(ToggleTransition value) noexcept { toggleTransition_ = value; }
    Graphic* graphic() const noexcept { return graphic_.get(); }
    void setGraphic(Graphic* value);
    ToggleGroup* group() const noexcept { return group_.get(); }
    void setGroup(ToggleGroup* value);
    ToggleEvent& onValueChanged() noexcept { return onValueChanged_; }
    const ToggleEvent& onValueChanged() const noexcept { return onValueChanged_; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void uiEnable() override;
    void uiDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void InternalToggle();
    void PlayEffect(bool instant);
    void SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue);

    bool isOn_ = false;
    ToggleTransition toggleTransition_ = ToggleTransition::Fade;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
    ToggleEvent onValueChanged_;
};

}  // namespace engine
