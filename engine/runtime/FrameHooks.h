#pragma once
// How the stand-in's areas (coroutines, physics, input, rendering, GUI, ...) take part in the
// main loop without the loop knowing them: each area registers its handlers the first time it is
// used, and its reset, which Runtime::reset runs. Registrations last for the process.

namespace engine::detail {

// Where in a frame a handler runs, in the loop's order.
enum class FramePhase {
    FrameStart,       // before anything else: input edges, per-frame bookkeeping
    FixedStep,        // after each fixed step's FixedUpdate: physics, contacts, fixed-step waits
    AfterUpdate,      // after Update: coroutines, Invoke, animation
    AfterLateUpdate,  // after LateUpdate
    Render,           // camera render callbacks
    GUI,              // the immediate-mode GUI passes
    EndOfFrame,       // end-of-frame waits, before deferred destruction
    Count
};

using FrameHandler = void (*)();

class FrameHooks {
public:
    // Handlers of one phase run by ascending order, then by registration.
    static void Add(FramePhase phase, FrameHandler handler, int order = 0);
    static void AddReset(FrameHandler handler);
    static void Run(FramePhase phase);
    static void RunResets();
};

}  // namespace engine::detail
