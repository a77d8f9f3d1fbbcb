#pragma once
// Starts the worker threads of the asynchronous simplifications. Each worker runs detached and
// holds its own share of its SimplifyArguments, so a caller that stops waiting leaves it to
// finish alone. WaitForWorkers joins every running worker (tests call it before stepping past a
// poll); the stand-in's reset waits for them too, so no worker outlives a test.

#include <memory>

namespace meshtools {

class SimplifyArguments;

class SimplifyWorkers {
public:
    // One new thread running MeshSimplifier::SimplifyThreaded on the table.
    static void Start(std::shared_ptr<SimplifyArguments> arguments);
    // Blocks until no worker runs.
    static void WaitForWorkers();
    static int runningCount();
};

}  // namespace meshtools
