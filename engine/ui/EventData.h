#pragma once
// What the event system hands its handlers: the base event data (the event system, the
// selection), a pointer's event data (position, buttons, what it is over, pressed and dragging)
// and a navigation move. Plain data: fields as they stand.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class BaseInputModule;
class BaseRaycaster;
class Camera;
class EventSystem;
class GameObject;

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

// One object found under a point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    float distance = 0.0f;
    float index = 0.0f;
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;

    bool isValid() const;
    void Clear() { *this = RaycastResult{}; }
};

class AbstractEventData {
public:
    virtual ~AbstractEventData() = default;
    virtual void Reset() { used_ = false; }
    virtual void Use() { used_ = true; }
    virtual bool used() const { return used_; }

private:
    bool used_ = false;
};

class BaseEventData : public AbstractEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem);

    EventSystem* eventSystem() const noexcept;
    BaseInputModule* currentInputModule() const;
    // The event system's selection; setting it selects (SetSelectedGameObject).
    GameObject* selectedObject() const;
    void setSelectedObject(GameObject* value);

private:
    Ref<EventSystem> eventSystem_;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };
    enum class FramePressState { Pressed = 0, Released = 1, PressedAndReleased = 2, NotChanged = 3 };

    explicit PointerEventData(EventSystem* eventSystem);

    Ref<GameObject> pointerEnter;
    // The object that received the press; setting it keeps the previous one as lastPress.
    GameObject* pointerPress() const noexcept { return pointerPress_.get(); }
    void setPointerPress(GameObject* value);
    GameObject* lastPress() const noexcept { return lastPress_.get(); }
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    float clickTime = 0.0f;
    int clickCount = 0;
    Vector2 scrollDelta;
    bool useDragThreshold = true;
    bool dragging = false;
    InputButton button = InputButton::Left;

    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;
    bool IsPointerMoving() const noexcept { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const noexcept { return scrollDelta.sqrMagnitude() > 0.0f; }

private:
    Ref<GameObject> pointerPress_;
    Ref<GameObject> lastPress_;
};

class AxisEventData : public BaseEventData {
public:
    explicit AxisEventData(EventSystem* eventSystem) : BaseEventData(eventSystem) {}

    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

}  // namespace engine
