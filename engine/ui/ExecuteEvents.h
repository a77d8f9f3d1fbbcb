#pragma once
// ExecuteEvents: delivers an event to the handlers of an object. Execute reaches every enabled
// component of the object that implements the handler interface, in component order; what a
// handler throws is logged and the others still run. ExecuteHierarchy tries the object, then
// each parent, until one handles the event.

#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

template <class T>
using EventFunction = void (*)(T* handler, BaseEventData& eventData);

class ExecuteEvents {
public:
    static const EventFunction<IPointerEnterHandler> pointerEnterHandler;
    static const EventFunction<IPointerExitHandler> pointerExitHandler;
    static const EventFunction<IPointerDownHandler> pointerDownHandler;
    static const EventFunction<IPointerUpHandler> pointerUpHandler;
    static const EventFunction<IPointerClickHandler> pointerClickHandler;
    static const EventFunction<IInitializePotentialDragHandler> initializePotentialDrag;
    static const EventFunction<IBeginDragHandler> beginDragHandler;
    static const EventFunction<IDragHandler> dragHandler;
    static const EventFunction<IEndDragHandler> endDragHandler;
    static const EventFunction<IDropHandler> dropHandler;
    static const EventFunction<IScrollHandler> scrollHandler;
    static const EventFunction<IUpdateSelectedHandler> updateSelectedHandler;
    static const EventFunction<ISelectHandler> selectHandler;
    static const EventFunction<IDeselectHandler> deselectHandler;
    static const EventFunction<IMoveHandler> moveHandler;
    static const EventFunction<ISubmitHandler> submitHandler;
    static const EventFunction<ICancelHandler> cancelHandler;

    // The event data as the handler's kind; std::invalid_argument when it is another kind.
    template <class D>
    static D& ValidateEventData(BaseEventData& data) {
        if (D* d = dynamic_cast<D*>(&data)) return *d;
        throw std::invalid_argument(std::string("Invalid type: event data is not ") + typeid(D).name());
    }

    // True when at least one handler on the object was called.
    template <class T>
    static bool Execute(GameObject* target, BaseEventData& eventData, EventFunction<T> functor);
    // The object that handled the event, or null.
    template <class T>
    static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& eventData, EventFunction<T> functor);
    template <class T>
    static bool CanHandleEvent(GameObject* go);
    // The object, or its nearest parent, with a handler; null when none.
    template <class T>
    static GameObject* GetEventHandler(GameObject* root);

private:
    template <class T>
    static std::vector<Ref<Component>> Handlers(GameObject* go);
};

template <class T>
std::vector<Ref<Component>> ExecuteEvents::Handlers(GameObject* go) {
    std::vector<Ref<Component>> out;
    if (!go || !go->activeInHierarchy()) return out;
    for (Component* c : go->GetComponents<Component>()) {
        if (!dynamic_cast<T*>(c)) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
        out.emplace_back(c);
    }
    return out;
}

template <class T>
bool ExecuteEvents::Execute(GameObject* target, BaseEventData& eventData, EventFunction<T> functor) {
    std::vector<Ref<Component>> handlers = Handlers<T>(target);
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.get();
        if (!c) continue;  // destroyed by an earlier handler
        try {
            functor(dynamic_cast<T*>(c), eventData);
        } catch (const std::exception& e) {
            Debug::LogException(e, c);
        }
    }
    return !handlers.empty();
}

template <class T>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* root, BaseEventData& eventData, EventFunction<T> functor) {
    for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent()) {
        Ref<GameObject> go(t->gameObject());
        if (Execute(go.get(), eventData, functor)) return go.get();
        if (!go) return nullptr;
    }
    return nullptr;
}

template <class T>
bool ExecuteEvents::CanHandleEvent(GameObject* go) {
    return !Handlers<T>(go).empty();
}

template <class T>
GameObject* ExecuteEvents::GetEventHandler(GameObject* root) {
    for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
        if (CanHandleEvent<T>(t->gameObject())) return t->gameObject();
    return nullptr;
}

}  // namespace engine
