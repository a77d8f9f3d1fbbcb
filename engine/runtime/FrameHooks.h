#pragma once
// How the stand-in's areas (coroutines, physics, input, rendering, GUI, ...) take part in the
// main loop without the loop knowing them: each area registers its handlers the first time it is
// used, and its reset, which Runtime::reset runs. Registrations last for the process.
// Start-up handlers make what must exist before any script wakes (service objects): they run
// once, before the process's first behaviour wakes (or at its first frame when none woke
// before), and again at the end of every Runtime::reset, after every area has reset.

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
    // Handlers run in registration order; one added after start-up runs at once (and after
    // every later reset).
    static void AddStartup(FrameHandler handler);
    static void Run(FramePhase phase);
    static void RunResets();
    // Runs the start-up handlers unless the process has started up; the world calls it before a
    // behaviour wakes, the loop at the start of each frame.
    static void RunStartupOnce() {
        if (!startedUp_) [[unlikely]]
            RunStartups();
    }
    // Every start-up handler, now (the end of Runtime::reset).
    static void RunStartups();
    static bool startedUp() noexcept { return startedUp_; }
    // As if the process had not started up yet, so that a test can watch the first wake.
    static void ForgetStartupForTesting() noexcept { startedUp_ = false; }

private:
    static inline bool startedUp_ = false;
};

}  // namespace engine::detail
