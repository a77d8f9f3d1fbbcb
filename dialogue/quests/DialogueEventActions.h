#pragma once
// The action loop of the components that act on dialogue events: every action in order whose
// condition holds for the event's actor is performed; a false one is passed over and the rest
// still run. Indexed, so an action that changes the list never reads past it.

#include <cstddef>
#include <vector>

namespace engine {
class Transform;
}

namespace dialogue {

template <class A, class F>
void RunDialogueEventActions(std::vector<A>& actions, engine::Transform* actor, F&& perform) {
    for (std::size_t i = 0; i < actions.size(); ++i) {
        A action = actions[i];  // a copy: the action may change the list it stands in
        if (action.condition.IsTrue(actor)) perform(action, actor);
    }
}

}  // namespace dialogue
