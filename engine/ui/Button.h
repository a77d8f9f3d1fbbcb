#pragma once
// Button: a selectable that raises onClick when clicked with the left button, or submitted,
// while it is active and interactable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UnityEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    class ButtonClickedEvent : public UnityEvent<> {};

    Button() = default;
    Button(const Button&) = default;
    static void Describe(reflection::ClassBuilder<Button, Selectable>& c);

    ButtonClickedEvent& onClick() noexcept { return onClick_; }
    const ButtonClickedEvent& onClick() const noexcept { return onClick_; }
    void setOnClick(const ButtonClickedEvent& value) { onClick_ = value; }

    // Clicks the button as the pointer would (nothing while inactive or not interactable).
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    ButtonClickedEvent onClick_;
};

}  // namespace engine
