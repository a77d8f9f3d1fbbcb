#pragma once
// UIInput: a text field. While selected (clicked, through the event camera's OnSelect, or
// isSelected set) it takes the typed text of each frame: characters are added up to
// characterLimit, a backspace removes the last one, Return submits (onSubmit with `current`
// pointing at the field). The label shows the value, or defaultText while empty and not selected.

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/widgetkit/EventDelegate.h"
#include "engine/widgetkit/UILabel.h"

namespace engine {

class UIInput : public MonoBehaviour {
public:
    static void Describe(reflection::ClassBuilder<UIInput, MonoBehaviour>& c);
    UIInput() = default;
    UIInput(const UIInput&) = default;

    // The field submitting or changing now; null otherwise.
    static UIInput* current();
    // The selected field; null when none.
    static UIInput* selection();

    Ref<UILabel> label;
    // Characters at most (0: no limit).
    int characterLimit = 0;
    std::vector<EventDelegate> onSubmit;
    std::vector<EventDelegate> onChange;

    const std::string& value() const noexcept { return value_; }
    // Cut to the character limit; a change updates the label and runs onChange.
    void setValue(std::string value);
    // The label's text when the field first woke, unless set.
    const std::string& defaultText();
    void setDefaultText(std::string value);
    bool isSelected() const;
    void setIsSelected(bool value);

    // Runs onSubmit (while the field is active and enabled).
    void Submit();
    void RemoveFocus() { setIsSelected(false); }

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void OnSelect(bool selected);

private:
    void init();
    void updateLabel();
    void insert(std::string_view text);
    bool initDone_ = false;
    std::string value_;
    std::string defaultText_;
};

}  // namespace engine
