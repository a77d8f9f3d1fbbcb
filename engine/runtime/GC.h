#pragma once
// The script runtime's garbage collector. Memory here is freed as it goes, so a full collection
// has nothing to do; the requests are counted so that tests can see when one was asked for.

namespace engine {

class GC {
public:
    // A full collection at once: nothing to reclaim, one more request counted.
    static void Collect();
    // Requests since the last Runtime::reset.
    static int collectCount() noexcept;
    // Part of Runtime::reset.
    static void Reset() noexcept;
};

}  // namespace engine
