/*
 * Turns handler calls into data: each handler method passes its event type and the event data to
 * the private Execute, which invokes the callbacks of the entries with that type. Entries are
 * walked in list order, so two entries for the same type both run, the earlier first. Listeners
 * get a pointer to the caller's data, not a copy. The specialization at the end redirects the
 * listeners' targets when an object is instantiated.
 */
#pragma once
// EventTrigger: answers every event-system event with the entries given for it, each an event
// whose listeners receive the event data.

#include <vector>

#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UnityEvent.h"

namespace engine {

// Entry::eventID is matched against these by equality. The numbers do not follow the order of the
// base classes below: Drag is 5 while BeginDrag is 13.
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

// Deriving from the interfaces makes an enabled trigger a handler of all these events, whether or
// not an entry exists for them. ExecuteEvents::ExecuteHierarchy therefore stops at its object: a
// scroll sent to a child with an empty trigger counts as handled there, and the parents are not
// tried.
class EventTrigger : public UIBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
public:
    class TriggerEvent : public UnityEvent<BaseEventData*> {};
    struct Entry {
        // An entry whose type is not set answers clicks.
        EventTriggerType eventID = EventTriggerType::PointerClick;
        TriggerEvent callback;
        // Events do not compare: an entry equals only itself.
        friend bool operator==(const Entry& a, const Entry& b) noexcept { return &a == &b; }
    };

    EventTrigger() = default;
    EventTrigger(const EventTrigger&) = default;
    static void Describe(reflection::ClassBuilder<EventTrigger, UIBehaviour>& c);

    std::vector<Entry> triggers;

    // The data goes on as BaseEventData; a listener that needs the position or the button has to
    // cast the pointer back to PointerEventData.
    void OnPointerEnter(PointerEventData& eventData) override { Execute(EventTriggerType::PointerEnter, eventData); }
    void OnPointerExit(PointerEventData& eventData) override { Execute(EventTriggerType::PointerExit, eventData); }
    void OnPointerDown(PointerEventData& eventData) override { Execute(EventTriggerType::PointerDown, eventData); }
    void OnPointerUp(PointerEventData& eventData) override { Execute(EventTriggerType::PointerUp, eventData); }
    void OnPointerClick(PointerEventData& eventData) override { Execute(EventTriggerType::PointerClick, eventData); }
    void OnInitializePotentialDrag(PointerEventData& eventData) override {
        Execute(EventTriggerType::InitializePotentialDrag, eventData);
    }
    void OnBeginDrag(PointerEventData& eventData) override { Execute(EventTriggerType::BeginDrag, eventData); }
    void OnDrag(PointerEventData& eventData) override { Execute(EventTriggerType::Drag, eventData); }
    void OnEndDrag(PointerEventData& eventData) override { Execute(EventTriggerType::EndDrag, eventData); }
    void OnDrop(PointerEventData& eventData) override { Execute(EventTriggerType::Drop, eventData); }
    void OnScroll(PointerEventData& eventData) override { Execute(EventTriggerType::Scroll, eventData); }
    void OnUpdateSelected(BaseEventData& eventData) override { Execute(EventTriggerType::UpdateSelected, eventData); }
    // The data may be a local of EventSystem::SetSelectedGameObject, gone once that call returns,
    // so a listener must not keep the pointer.
    void OnSelect(BaseEventData& eventData) override { Execute(EventTriggerType::Select, eventData); }
    void OnDeselect(BaseEventData& eventData) override { Execute(EventTriggerType::Deselect, eventData); }
    void OnMove(AxisEventData& eventData) override { Execute(EventTriggerType::Move, eventData); }
    void OnSubmit(BaseEventData& eventData) override { Execute(EventTriggerType::Submit, eventData); }
    void OnCancel(BaseEventData& eventData) override { Execute(EventTriggerType::Cancel, eventData); }

private:
    void Execute(EventTriggerType id, BaseEventData& eventData);
};

}  // namespace engine

namespace engine::reflection::detail {

// Instantiate points the entries' persistent listeners at the copies of their targets.
template <>
struct ReferenceRemap<engine::EventTrigger::Entry> {
    static constexpr bool holds = true;
    // Only the callback can refer to objects; eventID is a plain value and needs no remapping.
    static void apply(engine::EventTrigger::Entry& entry, const ObjectRemap& remap) {
        entry.callback.RemapTargets(remap);
    }
};

}  // namespace engine::reflection::detail
