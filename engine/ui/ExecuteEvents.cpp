/*
 * Binds each event to the handler method that answers it, as plain function pointers that
 * ExecuteEvents::Execute calls for the handlers it finds. Events that need pointer or axis data
 * have the kind checked on the way through; the rest pass the base data as it is. The functions
 * hold no state, so one constant serves all callers.
 */
#include "engine/ui/ExecuteEvents.h"

namespace engine {

// The lambda captures nothing, which is what lets it convert to the function pointer type. Given
// data that is not a PointerEventData, ValidateEventData throws, this handler is not called, and
// Execute logs the error and goes on to the next.
const EventFunction<IPointerEnterHandler> ExecuteEvents::pointerEnterHandler =
    [](IPointerEnterHandler* h, BaseEventData& d) { h->OnPointerEnter(ValidateEventData<PointerEventData>(d)); };
const EventFunction<IPointerExitHandler> ExecuteEvents::pointerExitHandler =
    [](IPointerExitHandler* h, BaseEventData& d) { h->OnPointerExit(ValidateEventData<PointerEventData>(d)); };
const EventFunction<IPointerDownHandler> ExecuteEvents::pointerDownHandler =
    [](IPointerDownHandler* h, BaseEventData& d) { h->OnPointerDown(ValidateEventData<PointerEventData>(d)); };
const EventFunction<IPointerUpHandler> ExecuteEvents::pointerUpHandler = [](IPointerUpHandler* h, BaseEventData& d) {
    h->OnPointerUp(ValidateEventData<PointerEventData>(d));
};
const EventFunction<IPointerClickHandler> ExecuteEvents::pointerClickHandler =
    [](IPointerClickHandler* h, BaseEventData& d) { h->OnPointerClick(ValidateEventData<PointerEventData>(d)); };
const EventFunction<IInitializePotentialDragHandler> ExecuteEvents::initializePotentialDrag =
    [](IInitializePotentialDragHandler* h, BaseEventData& d) {
        h->OnInitializePotentialDrag(ValidateEventData<PointerEventData>(d));
    };
const EventFunction<IBeginDragHandler> ExecuteEvents::beginDragHandler = [](IBeginDragHandler* h, BaseEventData& d) {
    h->OnBeginDrag(ValidateEventData<PointerEventData>(d));
};
const EventFunction<IDragHandler> ExecuteEvents::dragHandler = [](IDragHandler* h, BaseEventData& d) {
    h->OnDrag(ValidateEventData<PointerEventData>(d));
};
const EventFunction<IEndDragHandler> ExecuteEvents::endDragHandler = [](IEndDragHandler* h, BaseEventData& d) {
    h->OnEndDrag(ValidateEventData<PointerEventData>(d));
};
const EventFunction<IDropHandler> ExecuteEvents::dropHandler = [](IDropHandler* h, BaseEventData& d) {
    h->OnDrop(ValidateEventData<PointerEventData>(d));
};
const EventFunction<IScrollHandler> ExecuteEvents::scrollHandler = [](IScrollHandler* h, BaseEventData& d) {
    h->OnScroll(ValidateEventData<PointerEventData>(d));
};
const EventFunction<IUpdateSelectedHandler> ExecuteEvents::updateSelectedHandler =
    [](IUpdateSelectedHandler* h, BaseEventData& d) { h->OnUpdateSelected(d); };
// No check here: SetSelectedGameObject sends either the data its caller gave or a bare
// BaseEventData, and both must be accepted.
const EventFunction<ISelectHandler> ExecuteEvents::selectHandler = [](ISelectHandler* h, BaseEventData& d) {
    h->OnSelect(d);
};
const EventFunction<IDeselectHandler> ExecuteEvents::deselectHandler = [](IDeselectHandler* h, BaseEventData& d) {
    h->OnDeselect(d);
};
// Needs AxisEventData; pointer data sent through this function throws.
const EventFunction<IMoveHandler> ExecuteEvents::moveHandler = [](IMoveHandler* h, BaseEventData& d) {
    h->OnMove(ValidateEventData<AxisEventData>(d));
};
const EventFunction<ISubmitHandler> ExecuteEvents::submitHandler = [](ISubmitHandler* h, BaseEventData& d) {
    h->OnSubmit(d);
};
const EventFunction<ICancelHandler> ExecuteEvents::cancelHandler = [](ICancelHandler* h, BaseEventData& d) {
    h->OnCancel(d);
};

}  // namespace engine
