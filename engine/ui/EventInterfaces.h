/*
 * Gives one abstract interface per event, so a component declares what it answers by what it
 * derives from. ExecuteEvents finds handlers by a dynamic_cast from the component to the
 * interface, then calls the interface's method through a matching function. Handlers get the event
 * data by reference and share it within one delivery, so a change one makes is seen by those after
 * it. Raycast filters stand apart: Graphic::Raycast asks them, and no event is delivered through
 * them.
 */
#pragma once
// The handler interfaces the event system calls. A component answers an event by deriving
// from its interface; the event system reaches enabled components of active objects only.

#include "engine/math/Vector2.h"
#include "engine/ui/EventData.h"

namespace engine {

class Camera;

// Inherited virtually, so a component with several handler interfaces holds a single
// IEventSystemHandler; without that, converting an EventTrigger to this type would be ambiguous.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
class IUpdateSelectedHandler : public virtual IEventSystemHandler {
public:
    virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};
class IMoveHandler : public virtual IEventSystemHandler {
public:
    // ExecuteEvents::moveHandler must be sent an AxisEventData; another kind throws before the
    // handler is reached.
    virtual void OnMove(AxisEventData& eventData) = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};
class ICancelHandler : public virtual IEventSystemHandler {
public:
    virtual void OnCancel(BaseEventData& eventData) = 0;
};

// Lets a component refuse a raycast at a point (a mask outside its area, a group that does
// not block raycasts).
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    // False refuses the point: Graphic::Raycast gives up at the first filter that returns false,
    // on the graphic or on a parent within its climb.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) = 0;
};

}  // namespace engine
