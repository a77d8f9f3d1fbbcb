#pragma once
// Selectable: base of the controls the event system can select (Button, Toggle, Slider,
// Scrollbar, InputField, Dropdown). It is interactable when its own flag is set and every
// CanvasGroup above allows interaction. Its state (normal, highlighted, pressed, disabled)
// follows the pointer and the selection and is shown by its transition: tinting its target
// graphic, swapping the image's sprite, or setting an Animator trigger. Moves from the event
// system go to the next selectable by its navigation.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Animator;
class Graphic;
class Image;
class Sprite;

struct ColorBlock {
    Color normalColor = Color::white;
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    static ColorBlock defaultColorBlock() { return ColorBlock{}; }
};

struct SpriteState {
    Ref<Sprite> highlightedSprite;
    Ref<Sprite> pressedSprite;
    Ref<Sprite> disabledSprite;
};

struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string disabledTrigger = "Disabled";
};

class Selectable : public UIBehaviour,
                   public IMoveHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

    Selectable() = default;
    Selectable(const Selectable& other);
    static void Describe(reflection::ClassBuilder<Selectable, UIBehaviour>& c);

    // Enabled selectables, in the order they were enabled.
    static std::vector<Selectable*> allSelectables();

    const Navigation& navigation() const noexcept { return navigation_; }
    void setNavigation(const Navigation& value) { navigation_ = value; }
    Transition transition() const noexcept { return transition_; }
    void setTransition(Transition value);
    const ColorBlock& colors() const noexcept { return colors_; }
    void setColors(const ColorBlock& value);
    const SpriteState& spriteState() const noexcept { return spriteState_; }
    void setSpriteState(const SpriteState& value) { spriteState_ = value; }
    const AnimationTriggers& animationTriggers() const noexcept { return animationTriggers_; }
    void setAnimationTriggers(const AnimationTriggers& value) { animationTriggers_ = value; }
    Graphic* targetGraphic() const noexcept { return targetGraphic_.get(); }
    void setTargetGraphic(Graphic* value);
    // The target graphic as an image, or null.
    Image* image() const;
    Animator* animator() const;
    bool interactable() const noexcept { return interactable_; }
    void setInteractable(bool value);

    // Its own flag and the canvas groups above it.
    virtual bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool IsHighlighted() const;
    bool IsPressed() const;

    // Makes this the event system's selection (nothing while the system is selecting).
    virtual void Select();

    // The selectable the selection would move to, or null.
    Selectable* FindSelectable(Vector3 direction) const;
    virtual Selectable* FindSelectableOnLeft() const;
    virtual Selectable* FindSelectableOnRight() const;
    virtual Selectable* FindSelectableOnUp() const;
    virtual Selectable* FindSelectableOnDown() const;

    void OnMove(AxisEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    // The last trigger an Animation transition set (for tests and the demo).
    const std::string& lastAnimationTrigger() const noexcept { return lastTrigger_; }

protected:
    void uiAwake() override;
    void uiEnable() override;
    void uiDisable() override;

    void Navigate(AxisEventData& eventData, Selectable* selectable);
    // Shows a state through the transition, at once or fading.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState();

    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;

private:
    Navigation navigation_;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState spriteState_;
    AnimationTriggers animationTriggers_;
    Ref<Graphic> targetGraphic_;
    bool interactable_ = true;
    std::string lastTrigger_;
};

}  // namespace engine

namespace engine::reflection::detail {

// Instantiate points explicit navigation at the copies of its targets.
template <>
struct ReferenceRemap<engine::Navigation> {
    static constexpr bool holds = true;
    static void apply(engine::Navigation& n, const ObjectRemap& remap) {
        for (Ref<engine::Selectable>* r : {&n.selectOnUp, &n.selectOnDown, &n.selectOnLeft, &n.selectOnRight})
            ReferenceRemap<Ref<engine::Selectable>>::apply(*r, remap);
    }
};

}  // namespace engine::reflection::detail
