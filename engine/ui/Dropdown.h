#pragma once
// Dropdown: a selectable that shows its caption (the chosen option's text and image) and, when
// clicked or submitted, a list of its options built from its template: a copy of the template
// with one copy of its item toggle per option, the chosen one on, and a blocker over the rest of
// the root canvas that closes the list when clicked. Choosing an item sets value, raises
// onValueChanged and closes the list; cancel closes it too.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UnityEvent.h"

namespace engine {

class Canvas;
class Image;
class RectTransform;
class Sprite;
class Text;
class Toggle;

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    struct OptionData {
        OptionData() = default;
        explicit OptionData(std::string text_) : text(std::move(text_)) {}
        std::string text;
        Ref<Sprite> image;
    };
    class DropdownEvent : public UnityEvent<int> {};

    Dropdown() = default;
    Dropdown(const Dropdown& other);
    static void Describe(reflection::ClassBuilder<Dropdown, Selectable>& c);

    RectTransform* templateRect() const noexcept { return template_.get(); }
    void setTemplate(RectTransform* value);
    Text* captionText() const noexcept { return captionText_.get(); }
    void setCaptionText(Text* value);
    Image* captionImage() const noexcept { return captionImage_.get(); }
    void setCaptionImage(Image* value);
    Text* itemText() const noexcept { return itemText_.get(); }
    void setItemText(Text* value);
    Image* itemImage() const noexcept { return itemImage_.get(); }
    void setItemImage(Image* value);
    std::vector<OptionData>& options() noexcept { return options_; }
    const std::vector<OptionData>& options() const noexcept { return options_; }
    void setOptions(std::vector<OptionData> value);
    int value() const noexcept { return value_; }
    // Clamped to the options; raises onValueChanged when it changes.
    void setValue(int value);
    DropdownEvent& onValueChanged() noexcept { return onValueChanged_; }
    const DropdownEvent& onValueChanged() const noexcept { return onValueChanged_; }
    float alphaFadeSpeed() const noexcept { return alphaFadeSpeed_; }
    void setAlphaFadeSpeed(float value) noexcept { alphaFadeSpeed_ = value; }

    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& data);
    void ClearOptions();
    void RefreshShownValue();

    // Opens the list (nothing while one is open, or without a usable template).
    void Show();
    void Hide();
    bool IsExpanded() const noexcept { return list_.get() != nullptr; }
    // The open list's object, or null.
    GameObject* list() const noexcept { return list_.get(); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;

    // Called by an item's toggle.
    void OnSelectItem(Toggle* toggle);

protected:
    void uiEnable() override;
    void uiDisable() override;

private:
    bool SetupTemplate();

    Ref<RectTransform> template_;
    Ref<Text> captionText_;
    Ref<Image> captionImage_;
    Ref<Text> itemText_;
    Ref<Image> itemImage_;
    std::vector<OptionData> options_;
    int value_ = 0;
    DropdownEvent onValueChanged_;
    float alphaFadeSpeed_ = 0.15f;

    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
    std::vector<Ref<Toggle>> items_;
    bool validTemplate_ = false;
};

// The dropdown's item: the template's toggle carries one, made when the template is set up.
class DropdownItem : public UIBehaviour, public IPointerEnterHandler, public ICancelHandler {
public:
    DropdownItem() = default;
    DropdownItem(const DropdownItem&) = default;
    static void Describe(reflection::ClassBuilder<DropdownItem, UIBehaviour>& c);

    Ref<Text> text;
    Ref<Image> image;
    Ref<Toggle> toggle;
    Ref<Dropdown> dropdown;

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;
};

}  // namespace engine
