/*
 * Holds messages in a process-wide queue between Send and the next FrameStart phase, when Deliver
 * empties it in order. The first Send registers Deliver and Reset with FrameHooks, so a process
 * that sends nothing has no handler to run.
 */
#include "engine/runtime/NativeMessages.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/reflection/Value.h"
#include "engine/runtime/FrameHooks.h"

namespace engine {
namespace {

struct Pending {
    std::string object;
    std::string method;
    std::string text;
};

std::vector<Pending>& Queue() {
    static std::vector<Pending> queue;
    return queue;
}

void Deliver() {
    if (Queue().empty()) return;
    // A receiver may send again: that message waits for the next frame.
    std::vector<Pending> now;
    // Taking the whole queue first also keeps the loop valid: a Send from a receiver grows the
    // other vector, not the one being walked.
    now.swap(Queue());
    for (const Pending& p : now) {
        // The name is resolved at delivery, so an object created after the Send can still receive
        // it.
        GameObject* target = GameObject::Find(p.object);
        if (!target) {
            Debug::LogWarning("Native message " + p.method + ": no object named \"" + p.object + "\"");
            continue;
        }
        target->SendMessage(p.method, reflection::Value(p.text), SendMessageOptions::DontRequireReceiver);
    }
}

void Reset() { Queue().clear(); }

}  // namespace

void NativeMessages::Send(std::string_view objectName, std::string_view methodName, std::string_view text) {
    // After the input latch and the application messages, before any Update.
    static const bool hooked =
        (detail::FrameHooks::Add(detail::FramePhase::FrameStart, &Deliver, -80), detail::FrameHooks::AddReset(&Reset), true);
    (void)hooked;
    // The views may point at text that is gone by the next frame, so the queue keeps its own
    // copies.
    Queue().push_back({std::string(objectName), std::string(methodName), std::string(text)});
}

std::size_t NativeMessages::pendingCount() { return Queue().size(); }

}  // namespace engine
