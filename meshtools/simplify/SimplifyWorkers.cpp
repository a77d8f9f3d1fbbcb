/*
 * Runs each simplification on a detached thread and counts those still running, so waiting means
 * waiting for zero, not joining. Start raises the count and the thread lowers it under the same
 * mutex.
 */
#include "meshtools/simplify/SimplifyWorkers.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/runtime/FrameHooks.h"
#include "meshtools/simplify/MeshSimplifier.h"
#include "meshtools/simplify/SimplifyArguments.h"

namespace meshtools {
namespace {

struct Workers {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
};

Workers& workers() {
    static Workers w;
    return w;
}

void ResetWorkers() { SimplifyWorkers::WaitForWorkers(); }

}  // namespace

void SimplifyWorkers::Start(std::shared_ptr<SimplifyArguments> arguments) {
    static const bool registered = [] {
        engine::detail::FrameHooks::AddReset(&ResetWorkers);
        return true;
    }();
    (void)registered;
    {
        std::lock_guard lock(workers().mutex);
        // Counted before the thread exists, so a WaitForWorkers right after Start cannot see zero
        // and return early.
        ++workers().running;
    }
    std::thread([args = std::move(arguments)]() mutable {
        MeshSimplifier::SimplifyThreaded(args);
        // The share is dropped before the count falls, so a finished wait means no worker still
        // holds its table.
        args.reset();
        std::lock_guard lock(workers().mutex);
        if (--workers().running == 0) workers().idle.notify_all();
    }).detach();
}

void SimplifyWorkers::WaitForWorkers() {
    std::unique_lock lock(workers().mutex);
    workers().idle.wait(lock, [] { return workers().running == 0; });
}

int SimplifyWorkers::runningCount() {
    std::lock_guard lock(workers().mutex);
    return workers().running;
}

}  // namespace meshtools
