#pragma once
// Runs the started coroutines: resumes each when its wait is over, in the order they were
// started. Frame waits resume after Update, fixed-step waits after each fixed step's
// FixedUpdate, end-of-frame waits at the end of the frame. Internal to the stand-in; scripts
// use MonoBehaviour's StartCoroutine and StopCoroutine.

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/coroutines/Coroutine.h"
#include "engine/coroutines/IEnumerator.h"

namespace engine {

class MonoBehaviour;
namespace reflection {
class Value;
}  // namespace reflection

namespace detail {

struct CoroutineState {
    IEnumerator::Handle root;      // the started body; owned until the coroutine ends
    std::coroutine_handle<> leaf;  // the innermost body running, resumed when the wait is over
    std::weak_ptr<CoroutineState> self;
    Ref<MonoBehaviour> host;
    const MonoBehaviour* hostKey = nullptr;       // identity of the host, also once it is gone
    std::string methodName;                       // set when started by name
    std::shared_ptr<reflection::Value> argument;  // the by-name argument the body refers to
    Wait wait;
    double due = 0.0;
    int waitFrame = 0;
    std::uint64_t waitSerial = 0;
    std::vector<std::weak_ptr<CoroutineState>> waiters;  // coroutines waiting for this one
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

class CoroutineScheduler {
public:
    // The scheduler, joining the loop's phases on first use.
    static CoroutineScheduler& get();
    // Ends every coroutine without waking anyone; the world calls it before it empties itself.
    static void Clear();

    // Runs the body up to its first wait. Refused (empty handle, error logged) when the host's
    // object is inactive.
    Coroutine start(MonoBehaviour* host, IEnumerator body, std::string methodName = {},
                    std::shared_ptr<reflection::Value> argument = {});
    // A coroutine stopped while it runs ends at its next wait.
    void stop(const Coroutine& coroutine);
    void stopAll(const MonoBehaviour* host);
    void stopNamed(const MonoBehaviour* host, std::string_view methodName);
    static bool IsRunning(const CoroutineState& state) noexcept { return !state.finished; }

    void suspend(CoroutineState& state, std::coroutine_handle<> leaf, Wait wait);

private:
    enum class Pass { AfterUpdate, FixedStep, EndOfFrame };

    CoroutineScheduler() = default;
    void runPass(Pass pass);
    bool isDue(CoroutineState& state, Pass pass, std::uint64_t serial);
    void resume(const std::shared_ptr<CoroutineState>& state);
    void stopState(const std::shared_ptr<CoroutineState>& state);
    void finish(CoroutineState& state, bool wakeWaiters);
    void resumeWoken();

    static CoroutineScheduler* instance_;

    std::vector<std::shared_ptr<CoroutineState>> states_;  // start order
    std::vector<std::weak_ptr<CoroutineState>> woken_;
    std::uint64_t serial_ = 0;
};

}  // namespace detail
}  // namespace engine
