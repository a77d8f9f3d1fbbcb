/*
 * Polls the input devices and turns their state into UI events. Process first serves the selected
 * object with update, move and submit or cancel events, then the pointers, where the mouse is read
 * only if no touch is present. Each touch or mouse button has its own PointerEventData, kept
 * between frames in pointerData_ by id. A pointer's data is refreshed and raycast, then passes
 * through ProcessPress, ProcessMove and ProcessDrag, which rely on the press, hover and drag state
 * that earlier frames left in it.
 */
#include "engine/ui/StandaloneInputModule.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

using FramePressState = PointerEventData::FramePressState;

// Copies the settings only. Pointer data is held by unique_ptr and cannot be copied, and the mouse
// positions and repeat state belong to the running instance.
StandaloneInputModule::StandaloneInputModule(const StandaloneInputModule& other)
    : BaseInputModule(other),
      horizontalAxis_(other.horizontalAxis_),
      verticalAxis_(other.verticalAxis_),
      submitButton_(other.submitButton_),
      cancelButton_(other.cancelButton_),
      inputActionsPerSecond_(other.inputActionsPerSecond_),
      repeatDelay_(other.repeatDelay_),
      forceModuleActive_(other.forceModuleActive_) {}

void StandaloneInputModule::Describe(reflection::ClassBuilder<StandaloneInputModule, BaseInputModule>&) {}

bool StandaloneInputModule::ButtonState::pressedThisFrame() const {
    // A press and release within one frame counts for both queries, so neither half of a quick
    // click is lost.
    return state == FramePressState::Pressed || state == FramePressState::PressedAndReleased;
}
bool StandaloneInputModule::ButtonState::releasedThisFrame() const {
    return state == FramePressState::Released || state == FramePressState::PressedAndReleased;
}

namespace {

Vector2 MousePosition() {
    Vector3 m = Input::mousePosition();
    return {m.x, m.y};
}

bool CursorLocked() { return Cursor::lockState() == CursorLockMode::Locked; }

}  // namespace

void StandaloneInputModule::UpdateModule() {
    // The old position must be saved before the new one is read; ShouldActivateModule compares the
    // two to detect mouse movement.
    lastMousePosition_ = mousePosition_;
    mousePosition_ = MousePosition();
}

bool StandaloneInputModule::ShouldActivateModule() const {
    // The base class can veto activation; after that, one sign of input is enough.
    if (!BaseInputModule::ShouldActivateModule()) return false;
    bool activate = forceModuleActive_;
    activate = activate || Input::GetButtonDown(submitButton_);
    activate = activate || Input::GetButtonDown(cancelButton_);
    activate = activate || !Mathf::Approximately(Input::GetAxisRaw(horizontalAxis_), 0.0f);
    activate = activate || !Mathf::Approximately(Input::GetAxisRaw(verticalAxis_), 0.0f);
    activate = activate || (mousePosition_ - lastMousePosition_).sqrMagnitude() > 0.0f;
    activate = activate || Input::GetMouseButtonDown(0);
    activate = activate || Input::touchCount() > 0;
    return activate;
}

void StandaloneInputModule::ActivateModule() {
    EventSystem* es = eventSystem();
    if (!es) return;
    // Setting both positions alike keeps movement from before activation from counting as new.
    mousePosition_ = lastMousePosition_ = MousePosition();
    GameObject* toSelect = es->currentSelectedGameObject();
    if (!toSelect) toSelect = es->firstSelectedGameObject();
    es->SetSelectedGameObject(toSelect, &GetBaseEventData());
}

void StandaloneInputModule::DeactivateModule() { ClearSelection(); }

void StandaloneInputModule::ClearSelection() {
    BaseEventData& data = GetBaseEventData();
    // Hovered objects get their exit events while the pointer data still exists; clearing first
    // would leave them looking hovered.
    for (auto& [id, pointer] : pointerData_) HandlePointerExitAndEnter(*pointer, nullptr);
    pointerData_.clear();
    if (EventSystem* es = eventSystem()) es->SetSelectedGameObject(nullptr, &data);
}

// Entries live on the heap, so a returned reference stays valid when other ids are added.
// ProcessMouseEvent depends on this, holding the left button's data while it fetches the other
// two.
PointerEventData& StandaloneInputModule::GetPointerData(int id, bool& created) {
    auto it = pointerData_.find(id);
    created = it == pointerData_.end();
    if (created) {
        auto data = std::make_unique<PointerEventData>(eventSystem());
        data->pointerId = id;
        it = pointerData_.emplace(id, std::move(data)).first;
    }
    return *it->second;
}

void StandaloneInputModule::RemovePointerData(int id) { pointerData_.erase(id); }

PointerEventData* StandaloneInputModule::GetLastPointerEventData(int pointerId) const {
    auto it = pointerData_.find(pointerId);
    return it == pointerData_.end() ? nullptr : it->second.get();
}

bool StandaloneInputModule::IsPointerOverGameObject(int pointerId) const {
    PointerEventData* last = GetLastPointerEventData(pointerId);
    return last && last->pointerEnter;
}

void StandaloneInputModule::Process() {
    bool usedEvent = SendUpdateEventToSelectedObject();
    EventSystem* es = eventSystem();
    if (es && es->sendNavigationEvents()) {
        // Each stage runs only if the one before left its event unused, so a selected control that
        // consumes the update event also blocks moves and submit for this frame.
        if (!usedEvent) usedEvent = SendMoveEventToSelectedObject();
        if (!usedEvent) SendSubmitEventToSelectedObject();
    }
    if (!ProcessTouchEvents() && Input::mousePresent()) ProcessMouseEvent();
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject() {
    EventSystem* es = eventSystem();
    if (!es || !es->currentSelectedGameObject()) return false;
    BaseEventData& data = GetBaseEventData();
    ExecuteEvents::Execute(es->currentSelectedGameObject(), data, ExecuteEvents::updateSelectedHandler);
    return data.used();
}

Vector2 StandaloneInputModule::GetRawMoveVector() const {
    Vector2 move(Input::GetAxisRaw(horizontalAxis_), Input::GetAxisRaw(verticalAxis_));
    // On the frame of the press a partial reading is pushed to full strength, such as 0.3 to 1, so
    // a fresh press counts at once. A zero stays zero.
    if (Input::GetButtonDown(horizontalAxis_)) {
        if (move.x < 0.0f) move.x = -1.0f;
        if (move.x > 0.0f) move.x = 1.0f;
    }
    if (Input::GetButtonDown(verticalAxis_)) {
        if (move.y < 0.0f) move.y = -1.0f;
        if (move.y > 0.0f) move.y = 1.0f;
    }
    return move;
}

bool StandaloneInputModule::SendMoveEventToSelectedObject() {
    const float time = Time::unscaledTime();
    Vector2 movement = GetRawMoveVector();
    if (Mathf::Approximately(movement.x, 0.0f) && Mathf::Approximately(movement.y, 0.0f)) {
        // Letting go restarts the count, so the next press in the same direction waits for the
        // long delay again before repeating.
        consecutiveMoveCount_ = 0;
        return false;
    }
    bool allow = Input::GetButtonDown(horizontalAxis_) || Input::GetButtonDown(verticalAxis_);
    // A positive dot product means less than 90 degrees between this move and the last one sent.
    // The first move compares with a zero vector and is not similar.
    bool similarDir = Vector2::Dot(movement, lastMoveVector_) > 0.0f;
    if (!allow) {
        // A held direction repeats after repeatDelay, then at inputActionsPerSecond.
        if (similarDir && consecutiveMoveCount_ == 1)
            allow = time > prevActionTime_ + repeatDelay_;
        else
            allow = inputActionsPerSecond_ > 0.0f && time > prevActionTime_ + 1.0f / inputActionsPerSecond_;
    }
    // Example with a delay of 0.5 and 10 actions per second: a press at time 0 moves at once and
    // sets the count to 1, the next move comes after 0.5, and later ones follow about 0.1 apart.
    // With a rate of 0 the division is skipped and only the delayed repeat happens.
    if (!allow) return false;
    AxisEventData& axis = GetAxisEventData(movement.x, movement.y, 0.6f);
    if (axis.moveDir != MoveDirection::None) {
        if (EventSystem* es = eventSystem())
            ExecuteEvents::Execute(es->currentSelectedGameObject(), axis, ExecuteEvents::moveHandler);
        // A change of direction starts a new series: the count becomes 1 below, and the long delay
        // applies again.
        if (!similarDir) consecutiveMoveCount_ = 0;
        ++consecutiveMoveCount_;
        prevActionTime_ = time;
        lastMoveVector_ = movement;
    } else {
        consecutiveMoveCount_ = 0;
    }
    return axis.used();
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
    EventSystem* es = eventSystem();
    if (!es || !es->currentSelectedGameObject()) return false;
    // Submit and cancel share one event object, so the result tells whether either was used.
    BaseEventData& data = GetBaseEventData();
    if (Input::GetButtonDown(submitButton_))
        ExecuteEvents::Execute(es->currentSelectedGameObject(), data, ExecuteEvents::submitHandler);
    if (Input::GetButtonDown(cancelButton_))
        ExecuteEvents::Execute(es->currentSelectedGameObject(), data, ExecuteEvents::cancelHandler);
    return data.used();
}

void StandaloneInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointerEvent) {
    EventSystem* es = eventSystem();
    if (!es) return;
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    // Pressing anything that does not lead to the current selection clears it. ProcessPress calls
    // this before sending pointer down, so a selection made by that handler survives.
    if (selectHandler != es->currentSelectedGameObject()) es->SetSelectedGameObject(nullptr, &pointerEvent);
}

bool StandaloneInputModule::ProcessTouchEvents() {
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& touch : touches) {
        // Indirect touches get no pointer events, though they still count in the return value that
        // holds back the mouse.
        if (touch.type == TouchType::Indirect) continue;
        bool created;
        PointerEventData& data = GetPointerData(touch.fingerId, created);
        data.Reset();
        const bool pressed = touch.phase == TouchPhase::Began;
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // A new pointer starts at the touch itself; otherwise its first delta would be measured
        // from a default position. Later, a finger going from (100, 100) to (104, 103) gives (4,
        // 3).
        if (created) data.position = touch.position;
        data.delta = pressed ? Vector2::zero : touch.position - data.position;
        data.position = touch.position;
        data.button = PointerEventData::InputButton::Left;
        if (EventSystem* es = eventSystem()) es->RaycastAll(data, raycastResultCache);
        data.pointerCurrentRaycast = FindFirstRaycast(raycastResultCache);
        raycastResultCache.clear();
        ProcessPress(data, pressed, released);
        if (!released) {
            ProcessMove(data);
            ProcessDrag(data);
        } else {
            // This destroys the object behind data, so nothing may use the reference afterwards.
            RemovePointerData(touch.fingerId);
        }
    }
    return !touches.empty();
}

void StandaloneInputModule::ProcessMouseEvent() {
    bool created;
    PointerEventData& left = GetPointerData(kMouseLeftId, created);
    left.Reset();
    Vector2 pos = MousePosition();
    if (created) left.position = pos;
    if (CursorLocked()) {
        // A locked cursor has no place on the screen, so the pointer is put outside it and does
        // not move.
        left.position = Vector2(-1.0f, -1.0f);
        left.delta = Vector2::zero;
    } else {
        left.delta = pos - left.position;
        left.position = pos;
    }
    left.scrollDelta = Input::mouseScrollDelta();
    left.button = PointerEventData::InputButton::Left;
    if (EventSystem* es = eventSystem()) es->RaycastAll(left, raycastResultCache);
    left.pointerCurrentRaycast = FindFirstRaycast(raycastResultCache);
    raycastResultCache.clear();

    // The right and middle buttons share the left's position and raycast.
    PointerEventData& right = GetPointerData(kMouseRightId, created);
    // Overwriting created is harmless, as the left pointer's first position is already set and
    // these two copy theirs.
    PointerEventData& middle = GetPointerData(kMouseMiddleId, created);
    for (PointerEventData* other : {&right, &middle}) {
        other->Reset();
        other->position = left.position;
        other->delta = left.delta;
        other->scrollDelta = left.scrollDelta;
        other->pointerCurrentRaycast = left.pointerCurrentRaycast;
    }
    right.button = PointerEventData::InputButton::Right;
    middle.button = PointerEventData::InputButton::Middle;

    ProcessPress(left, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
    // Hover is followed through the left pointer alone, so one mouse does not send its regular
    // enter and exit events three times.
    ProcessMove(left);
    ProcessDrag(left);
    ProcessPress(right, Input::GetMouseButtonDown(1), Input::GetMouseButtonUp(1));
    ProcessDrag(right);
    ProcessPress(middle, Input::GetMouseButtonDown(2), Input::GetMouseButtonUp(2));
    ProcessDrag(middle);

    if (left.scrollDelta.sqrMagnitude() > 0.0f) {
        GameObject* handler =
            ExecuteEvents::GetEventHandler<IScrollHandler>(left.pointerCurrentRaycast.gameObject.get());
        ExecuteEvents::ExecuteHierarchy(handler, left, ExecuteEvents::scrollHandler);
    }
}

void StandaloneInputModule::ProcessPress(PointerEventData& pointerEvent, bool pressed, bool released) {
    Ref<GameObject> currentOverGo = pointerEvent.pointerCurrentRaycast.gameObject;
    // Press comes before release, so a button that went down and up within one frame still runs
    // the full sequence.
    if (pressed) {
        pointerEvent.eligibleForClick = true;
        pointerEvent.delta = Vector2::zero;
        pointerEvent.dragging = false;
        // Restored on each press and before initializePotentialDrag is sent below, because that
        // handler may turn it off, as Slider does.
        pointerEvent.useDragThreshold = true;
        pointerEvent.pressPosition = pointerEvent.position;
        pointerEvent.pointerPressRaycast = pointerEvent.pointerCurrentRaycast;
        DeselectIfSelectionChanged(currentOverGo.get(), pointerEvent);
        GameObject* newPressed =
            ExecuteEvents::ExecuteHierarchy(currentOverGo.get(), pointerEvent, ExecuteEvents::pointerDownHandler);
        // If nothing handles pointer down, the click handler becomes the pressed object, so a
        // control that only listens for clicks can still receive one.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo.get());
        const float time = Time::unscaledTime();
        if (newPressed && newPressed == pointerEvent.lastPress()) {
            // Presses on the same object at 1.0, 1.2 and 1.6 seconds count 1, 2 and 1: the first
            // gap is under 0.3, the second is not. Time is measured from the previous press, not
            // from the start of the series.
            pointerEvent.clickCount = time - pointerEvent.clickTime < 0.3f ? pointerEvent.clickCount + 1 : 1;
        } else {
            pointerEvent.clickCount = 1;
        }
        pointerEvent.setPointerPress(newPressed);
        pointerEvent.rawPointerPress = currentOverGo;
        pointerEvent.clickTime = time;
        pointerEvent.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo.get()));
        if (pointerEvent.pointerDrag)
            ExecuteEvents::Execute(pointerEvent.pointerDrag.get(), pointerEvent,
                                   ExecuteEvents::initializePotentialDrag);
    }
    if (released) Release(pointerEvent, currentOverGo.get());
}

// Pointer up goes out first, then either a click or a drop, and end drag last. The press fields
// are cleared in between, so an end drag handler no longer sees a pressed object, while
// pointerDrag and dragging still hold.
void StandaloneInputModule::Release(PointerEventData& pointerEvent, GameObject* currentOverGo) {
    Ref<GameObject> over(currentOverGo);
    ExecuteEvents::Execute(pointerEvent.pointerPress(), pointerEvent, ExecuteEvents::pointerUpHandler);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());
    // A click needs the release to lead to the same object as the press. Sliding off a button
    // before letting go therefore cancels it.
    if (pointerEvent.pointerPress() && pointerEvent.pointerPress() == clickHandler && pointerEvent.eligibleForClick)
        ExecuteEvents::Execute(pointerEvent.pointerPress(), pointerEvent, ExecuteEvents::pointerClickHandler);
    else if (pointerEvent.pointerDrag && pointerEvent.dragging)
        ExecuteEvents::ExecuteHierarchy(over.get(), pointerEvent, ExecuteEvents::dropHandler);
    pointerEvent.eligibleForClick = false;
    pointerEvent.setPointerPress(nullptr);
    pointerEvent.rawPointerPress.reset();
    if (pointerEvent.pointerDrag && pointerEvent.dragging)
        ExecuteEvents::Execute(pointerEvent.pointerDrag.get(), pointerEvent, ExecuteEvents::endDragHandler);
    pointerEvent.dragging = false;
    pointerEvent.pointerDrag.reset();
    if (over.get() != pointerEvent.pointerEnter.get()) {
        HandlePointerExitAndEnter(pointerEvent, nullptr);
        HandlePointerExitAndEnter(pointerEvent, over.get());
    }
}

void StandaloneInputModule::ProcessMove(PointerEventData& pointerEvent) {
    // With the cursor locked there is no target, so whatever was hovered is left.
    GameObject* target = CursorLocked() ? nullptr : pointerEvent.pointerCurrentRaycast.gameObject.get();
    HandlePointerExitAndEnter(pointerEvent, target);
}

void StandaloneInputModule::ProcessDrag(PointerEventData& pointerEvent) {
    // Frames without movement send no drag event, even in the middle of a drag.
    if (!pointerEvent.IsPointerMoving() || CursorLocked() || !pointerEvent.pointerDrag) return;
    EventSystem* es = eventSystem();
    const float threshold = es ? static_cast<float>(es->pixelDragThreshold()) : 5.0f;
    // Squared lengths avoid a square root: with a threshold of 5, an offset of (3, 4) gives 25
    // against 25 and starts the drag. The distance is taken from the press position, so slow
    // movement adds up over frames.
    if (!pointerEvent.dragging &&
        (!pointerEvent.useDragThreshold ||
         (pointerEvent.pressPosition - pointerEvent.position).sqrMagnitude() >= threshold * threshold)) {
        ExecuteEvents::Execute(pointerEvent.pointerDrag.get(), pointerEvent, ExecuteEvents::beginDragHandler);
        pointerEvent.dragging = true;
    }
    if (pointerEvent.dragging) {
        // When another object owns the drag, such as a scrolling list around a button, the pressed
        // one gets its pointer up now and loses its click. If both are the same object, the press
        // stays in force during the drag.
        if (pointerEvent.pointerPress() != pointerEvent.pointerDrag.get()) {
            ExecuteEvents::Execute(pointerEvent.pointerPress(), pointerEvent, ExecuteEvents::pointerUpHandler);
            pointerEvent.eligibleForClick = false;
            pointerEvent.setPointerPress(nullptr);
            pointerEvent.rawPointerPress.reset();
        }
        ExecuteEvents::Execute(pointerEvent.pointerDrag.get(), pointerEvent, ExecuteEvents::dragHandler);
    }
}

}  // namespace engine
