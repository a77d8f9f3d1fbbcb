#include "engine/runtime/ApplicationMessages.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/runtime/FrameHooks.h"

namespace engine::detail {

namespace {

struct Pending {
    ApplicationMessage message;
    bool value;
};

std::vector<Pending>& Queue() {
    static std::vector<Pending> queue;
    return queue;
}

void Deliver() {
    if (Queue().empty()) return;
    // A handler may queue a further change: that one waits for the next frame.
    std::vector<Pending> now;
    now.swap(Queue());
    World& world = World::get();
    for (const Pending& p : now) {
        if (p.message == ApplicationMessage::Focus)
            world.applicationFocus(p.value);
        else
            world.applicationPause(p.value);
    }
}

void Reset() { Queue().clear(); }

}  // namespace

void QueueApplicationMessage(ApplicationMessage message, bool value) {
    // After the input latch (order -100), before the mouse-press message (300) and Update.
    static const bool hooked = (FrameHooks::Add(FramePhase::FrameStart, &Deliver, -90), FrameHooks::AddReset(&Reset), true);
    (void)hooked;
    Queue().push_back({message, value});
}

}  // namespace engine::detail
