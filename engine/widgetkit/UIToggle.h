#pragma once
// UIToggle: a checkbox, or a radio button when it has a group (switching one of a group on
// switches the others off; the last one cannot be switched off unless optionCanBeNone). A click
// flips it. Each change shows or hides activeSprite and runs onChange with `current` pointing at
// the toggle.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/widgetkit/EventDelegate.h"
#include "engine/widgetkit/UIWidget.h"

namespace engine {

class UIToggle : public MonoBehaviour {
public:
    static void Describe(reflection::ClassBuilder<UIToggle, MonoBehaviour>& c);
    UIToggle() = default;
    UIToggle(const UIToggle&) = default;

    static UIToggle* current();
    // Every enabled toggle.
    static std::vector<UIToggle*> list();
    // The toggle of the group that is on; null when none.
    static UIToggle* GetActiveToggle(int group);

    int group = 0;
    Ref<UIWidget> activeSprite;
    bool startsActive = false;
    bool optionCanBeNone = false;
    std::vector<EventDelegate> onChange;

    // Before the toggle started, the state it will start with.
    bool value() const noexcept { return started_ ? isActive_ : startsActive; }
    void setValue(bool value);
    void Set(bool state);

    void Start() override;
    void OnClick();

protected:
    // Registration, kept out of OnEnable/OnDisable so that subclasses may override those freely.
    void onEnabled() override;
    void onDisabled() override;

private:
    bool started_ = false;
    bool isActive_ = true;
};

}  // namespace engine
