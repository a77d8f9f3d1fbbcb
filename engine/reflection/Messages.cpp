/*
 * Delivers a message by name in two passes: it first gathers the active objects in reach and their
 * behaviours, then looks up and invokes a matching method on one behaviour after another.
 * Gathering ends before the first call, so a behaviour added by a receiver gets no message and a
 * destroyed one is skipped. Activity is tested while gathering and not again before a call. A
 * failed match is logged, and delivery carries on with the next receiver.
 */
#include "engine/reflection/Messages.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflection/ClassInfo.h"
#include "engine/reflection/Value.h"

namespace engine::detail {
namespace {

const char* CallName(MessageReach reach) {
    switch (reach) {
        case MessageReach::Self:
            return "SendMessage";
        case MessageReach::Upwards:
            return "SendMessageUpwards";
        case MessageReach::Broadcast:
            return "BroadcastMessage";
    }
    return "SendMessage";
}

// Lists a parent before its children. An inactive or destroyed object ends the walk of its branch,
// so nothing below it is visited.
void CollectActive(GameObject* go, std::vector<GameObject*>& out) {
    if (!go->activeInHierarchy() || go->isDestroyed()) return;
    out.push_back(go);
    for (Transform* child : go->transform()->children()) CollectActive(child->gameObject(), out);
}

// Builds text such as (int, string) for the error log; a method without parameters gives ().
std::string ParameterList(const reflection::MethodInfo& method) {
    std::string text = "(";
    for (std::size_t i = 0; i < method.parameterTypes().size(); ++i)
        text += (i ? ", " : "") + method.parameterTypes()[i]->name();
    return text + ")";
}

}  // namespace

void DeliverMessage(GameObject* origin, MessageReach reach, std::string_view methodName,
                    const reflection::Value* argument, SendMessageOptions options) {
    if (!origin) return;
    std::vector<GameObject*> objects;
    switch (reach) {
        case MessageReach::Self:
            if (origin->activeInHierarchy() && !origin->isDestroyed()) objects.push_back(origin);
            break;
        case MessageReach::Upwards:
            // An inactive or destroyed object is left out, but the climb goes on to its parent.
            for (Transform* t = origin->transform(); t; t = t->parent())
                if (t->gameObject()->activeInHierarchy() && !t->gameObject()->isDestroyed())
                    objects.push_back(t->gameObject());
            break;
        case MessageReach::Broadcast:
            CollectActive(origin, objects);
            break;
    }
    // Receivers may add, remove or destroy components: walk checked references to what was there.
    std::vector<Ref<MonoBehaviour>> receivers;
    for (GameObject* go : objects)
        for (MonoBehaviour* b : go->GetComponents<MonoBehaviour>()) receivers.emplace_back(b);

    bool received = false;
    for (const Ref<MonoBehaviour>& ref : receivers) {
        MonoBehaviour* b = ref.get();
        if (!b || b->isDestroyed()) continue;
        const reflection::ClassInfo& type = reflection::ClassOf(*b);
        const auto candidates = type.findMethods(methodName);
        if (candidates.empty()) continue;
        const reflection::MethodInfo* chosen = nullptr;
        std::span<const reflection::Value> args;
        // A method taking the argument first; else one without parameters, which ignores it.
        if (argument)
            for (const reflection::MethodInfo* m : candidates)
                if (!m->isStatic() && m->parameterCount() == 1 &&
                    m->accepts(std::span<const reflection::Value>(argument, 1))) {
                    chosen = m;
                    args = std::span<const reflection::Value>(argument, 1);
                    break;
                }
        // Also reached when there is no argument. With Hit(string) and Hit(), an int argument
        // selects Hit(); with Hit(string) alone nothing is chosen and the error below is logged.
        if (!chosen)
            for (const reflection::MethodInfo* m : candidates)
                if (!m->isStatic() && m->parameterCount() == 0) {
                    chosen = m;
                    break;
                }
        if (!chosen) {
            // A method of that name exists, so the behaviour counts as a receiver; the call fails.
            received = true;
            Debug::LogError("Failed to call function " + std::string(methodName) + " of class " + type.name() +
                                ": calling it with " + (argument ? "(" + argument->typeName() + ")" : "no argument") +
                                " but the function requires " + ParameterList(*candidates.front()) + ".",
                            b);
            continue;
        }
        // The flag is shared state that outlives a call, so it is cleared first to keep an earlier
        // answer from being taken for this one. Afterwards it is copied to defaultBody and cleared
        // again, which leaves it false for the next receiver and for a delivery that encloses this
        // one.
        messageNotHandled = false;
        World::call(b, [&] { chosen->invoke(b, args); });
        // A default message body answers that the behaviour does not handle the message.
        const bool defaultBody = messageNotHandled;
        messageNotHandled = false;
        if (!defaultBody) received = true;
    }
    if (!received && options == SendMessageOptions::RequireReceiver)
        Debug::LogError(std::string(CallName(reach)) + " " + std::string(methodName) + " has no receiver!", origin);
}

}  // namespace engine::detail
