#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::Describe(reflection::ClassBuilder<EventTrigger, UIBehaviour>& c) {
    c.field("triggers", &EventTrigger::triggers);
}

void EventTrigger::Execute(EventTriggerType id, BaseEventData& eventData) {
    // By index: a callback may add entries (they wait for the next event) or remove some.
    const std::size_t count = triggers.size();
    for (std::size_t i = 0; i < count && i < triggers.size(); ++i)
        if (triggers[i].eventID == id) triggers[i].callback.Invoke(&eventData);
}

}  // namespace engine
