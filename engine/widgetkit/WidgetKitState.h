#pragma once
// The widget kit's process-wide state (registered widgets, panels, event cameras, the
// input state of the event camera, the "current" instances), put back by the stand-in's reset.
// Internal to the kit.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class UIWidget;
class UIPanel;
class UIRoot;
class UICamera;
class UIButton;
class UIToggle;
class UIProgressBar;
class UIInput;
class UIPopupList;
class UITweener;
class SpringPosition;
class UIColorPicker;
}  // namespace engine

namespace engine::detail {

struct WidgetKitState {
    std::vector<Ref<UIWidget>> widgets;
    std::vector<Ref<UIPanel>> panels;
    std::vector<Ref<UIRoot>> roots;
    std::vector<Ref<UICamera>> cameras;
    std::vector<Ref<UIToggle>> toggles;

    // Event camera input.
    Vector2 lastTouchPosition;
    Vector3 lastWorldPosition;
    Ref<GameObject> lastHit;
    Ref<GameObject> hovered;
    Ref<GameObject> selected;
    Ref<GameObject> pressed;
    Ref<UICamera> currentCamera;
    Ref<UICamera> current;
    int currentTouchID = -100;
    bool mouseSeen = false;
    Vector2 lastMousePosition;

    UIButton* currentButton = nullptr;
    UIToggle* currentToggle = nullptr;
    UIProgressBar* currentProgressBar = nullptr;
    UIInput* currentInput = nullptr;
    Ref<UIInput> selection;
    UIPopupList* currentPopupList = nullptr;
    UITweener* currentTweener = nullptr;
    SpringPosition* currentSpring = nullptr;
    UIColorPicker* notifyingPicker = nullptr;
    Ref<UIColorPicker> activePicker;
};

// The state, with the reset registered on first use.
WidgetKitState& KitState();

// Drops the entries whose object was destroyed.
template <class T>
void Prune(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& r) { return r.get() == nullptr; });
}
template <class T>
void Unregister(std::vector<Ref<T>>& list, const T* item) {
    std::erase_if(list, [item](const Ref<T>& r) { return r.get() == nullptr || r.get() == item; });
}

}  // namespace engine::detail
