#include "engine/coroutines/CoroutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/log/Debug.h"
#include "engine/reflection/Value.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"

namespace engine {

bool Coroutine::isRunning() const noexcept { return state_ && !state_->finished; }

detail::WaitAwaiter IEnumerator::promise_type::await_transform(const Coroutine& started) const {
    if (!started.state_ || started.state_->finished) return {};
    detail::Wait wait(detail::WaitKind::Routine);
    wait.routine = started.state_;
    return {std::move(wait)};
}

namespace detail {

namespace {
// Slack for float clocks summed frame by frame.
constexpr double kTimeSlack = 1e-6;
// Counts the resets, so that a pass can tell that the list it walks was emptied under it.
std::uint64_t clears = 0;
}  // namespace

CoroutineScheduler* CoroutineScheduler::instance_ = nullptr;

void SuspendRoutine(CoroutineState& state, std::coroutine_handle<> leaf, Wait wait) {
    CoroutineScheduler::get().suspend(state, leaf, std::move(wait));
}

CoroutineScheduler& CoroutineScheduler::get() {
    if (!instance_) {
        instance_ = new CoroutineScheduler();  // lives for the process, as the loop's hooks do
        FrameHooks::Add(
            FramePhase::AfterUpdate, [] { instance_->runPass(Pass::AfterUpdate); }, -100);
        FrameHooks::Add(
            FramePhase::FixedStep, [] { instance_->runPass(Pass::FixedStep); }, -100);
        FrameHooks::Add(
            FramePhase::EndOfFrame, [] { instance_->runPass(Pass::EndOfFrame); }, -100);
        FrameHooks::AddReset([] { Clear(); });
    }
    return *instance_;
}

void CoroutineScheduler::Clear() {
    if (!instance_) return;
    ++clears;
    // Detach first: destructors of the bodies' locals may start or stop coroutines.
    std::vector<std::shared_ptr<CoroutineState>> states;
    states.swap(instance_->states_);
    for (const auto& s : states)
        if (!s->running) instance_->finish(*s, false);
    instance_->woken_.clear();
    instance_->serial_ = 0;
}

Coroutine CoroutineScheduler::start(MonoBehaviour* host, IEnumerator body, std::string methodName,
                                    std::shared_ptr<reflection::Value> argument) {
    if (!body || !host || host->isDestroyed()) return {};
    GameObject* go = host->gameObject();
    if (!go || !go->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + host->name() + "' is inactive!",
                        host);
        return {};
    }
    auto state = std::make_shared<CoroutineState>();
    state->self = state;
    state->root = body.release();
    state->leaf = state->root;
    state->root.promise().state = state.get();
    state->host = host;
    state->hostKey = host;
    state->methodName = std::move(methodName);
    state->argument = std::move(argument);
    states_.push_back(state);
    ++host->coroutineCount_;
    resume(state);
    return Coroutine(state);
}

void CoroutineScheduler::suspend(CoroutineState& state, std::coroutine_handle<> leaf, Wait wait) {
    state.leaf = leaf;
    state.waitFrame = Time::frameCount();
    state.waitSerial = serial_;
    switch (wait.kind) {
        case WaitKind::ScaledTime:
            state.due = Time::timeAsDouble() + wait.seconds;
            break;
        case WaitKind::RealTime:
            state.due = static_cast<double>(Time::realtimeSinceStartup()) + wait.seconds;
            break;
        case WaitKind::Routine:
            if (wait.routine.get() == &state) {
                Debug::LogError("A coroutine cannot wait for itself; it goes on in the next frame.", state.host.get());
                wait = Wait(WaitKind::Ready);
            } else {
                wait.routine->waiters.push_back(state.self);
            }
            break;
        default:
            break;
    }
    state.wait = std::move(wait);
}

void CoroutineScheduler::resume(const std::shared_ptr<CoroutineState>& state) {
    const std::shared_ptr<CoroutineState> keep = state;  // the body may drop the last handle
    state->wait = Wait{};
    state->running = true;
    state->leaf.resume();
    state->running = false;
    if (state->root.done() || state->stopRequested) finish(*state, true);
}

void CoroutineScheduler::finish(CoroutineState& state, bool wakeWaiters) {
    if (state.finished) return;
    state.finished = true;
    state.running = false;
    if (MonoBehaviour* host = state.host.get()) --host->coroutineCount_;
    IEnumerator::Handle root = std::exchange(state.root, {});
    state.leaf = {};
    state.wait = Wait{};  // lets go of an awaited coroutine
    std::exception_ptr error = root && root.done() ? root.promise().error : nullptr;
    // A stopped body is destroyed where it waits: its locals' destructors run now.
    if (root) root.destroy();
    if (error) Debug::LogException(error, state.host.get());
    std::vector<std::weak_ptr<CoroutineState>> waiters;
    waiters.swap(state.waiters);
    if (!wakeWaiters) return;
    for (const auto& weak : waiters) {
        std::shared_ptr<CoroutineState> waiter = weak.lock();
        if (!waiter || waiter->finished || waiter->wait.kind != WaitKind::Routine ||
            waiter->wait.routine.get() != &state)
            continue;
        waiter->wait = Wait(WaitKind::Ready);
        woken_.push_back(waiter);
    }
}

void CoroutineScheduler::stopState(const std::shared_ptr<CoroutineState>& state) {
    if (!state || state->finished) return;
    if (state->running) {
        state->stopRequested = true;  // it is on the stack: it ends at its next wait
        return;
    }
    finish(*state, true);
}

void CoroutineScheduler::stop(const Coroutine& coroutine) { stopState(coroutine.state_); }

void CoroutineScheduler::stopAll(const MonoBehaviour* host) {
    // By index: destructors of stopped bodies may start coroutines.
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->hostKey == host) stopState(std::shared_ptr<CoroutineState>(states_[i]));
}

void CoroutineScheduler::stopNamed(const MonoBehaviour* host, std::string_view methodName) {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->hostKey == host && !states_[i]->methodName.empty() && states_[i]->methodName == methodName)
            stopState(std::shared_ptr<CoroutineState>(states_[i]));
}

bool CoroutineScheduler::isDue(CoroutineState& s, Pass pass, std::uint64_t serial) {
    const bool frameLater = Time::frameCount() > s.waitFrame;
    switch (s.wait.kind) {
        case WaitKind::None:
            return false;
        case WaitKind::Ready:
            return pass == Pass::AfterUpdate;
        case WaitKind::NextFrame:
            return pass == Pass::AfterUpdate && frameLater;
        case WaitKind::ScaledTime:
            return pass == Pass::AfterUpdate && frameLater && Time::timeAsDouble() + kTimeSlack >= s.due;
        case WaitKind::RealTime:
            return pass == Pass::AfterUpdate && frameLater &&
                   static_cast<double>(Time::realtimeSinceStartup()) + kTimeSlack >= s.due;
        case WaitKind::EndOfFrame:
            return pass == Pass::EndOfFrame && s.waitSerial < serial;
        case WaitKind::FixedStep:
            return pass == Pass::FixedStep && s.waitSerial < serial;
        case WaitKind::Routine:
            return pass == Pass::AfterUpdate && (!s.wait.routine || s.wait.routine->finished);
        case WaitKind::Predicate: {
            if (pass != Pass::AfterUpdate || s.waitSerial >= serial) return false;
            try {
                return s.wait.done();
            } catch (...) {
                // A failing condition ends its coroutine, as a failing body does.
                Debug::LogException(std::current_exception(), s.host.get());
                finish(s, true);
                return false;
            }
        }
    }
    return false;
}

void CoroutineScheduler::resumeWoken() {
    while (!woken_.empty()) {
        std::vector<std::weak_ptr<CoroutineState>> batch;
        batch.swap(woken_);
        for (const auto& weak : batch)
            if (std::shared_ptr<CoroutineState> s = weak.lock())
                if (!s->finished && !s->running && s->wait.kind == WaitKind::Ready) resume(s);
    }
}

void CoroutineScheduler::runPass(Pass pass) {
    const std::uint64_t serial = ++serial_;
    // The fixed-step and end-of-frame passes resume only their own waits: most frames have none,
    // and then the pass need not copy the list.
    if (pass != Pass::AfterUpdate && woken_.empty()) {
        const WaitKind own = pass == Pass::FixedStep ? WaitKind::FixedStep : WaitKind::EndOfFrame;
        const bool due = std::any_of(states_.begin(), states_.end(), [own](const std::shared_ptr<CoroutineState>& s) {
            return !s->finished && !s->running && (s->wait.kind == own || !s->host);
        });
        if (!due) return;
    }
    // Coroutines started during the pass ran to their first wait already; they wait for the next.
    // Nothing leaves the list before the pass ends, so it is walked in place up to its length at
    // the start; only a coroutine that resumes is held, as its body may add to the list.
    const std::size_t count = states_.size();
    const std::uint64_t clearsBefore = clears;
    for (std::size_t i = 0; i < count && clears == clearsBefore; ++i) {
        CoroutineState& s = *states_[i];
        if (s.finished || s.running) continue;
        if (!s.host) {
            finish(s, true);  // the host went without telling
            continue;
        }
        if (isDue(s, pass, serial)) {
            const std::shared_ptr<CoroutineState> held = states_[i];
            resume(held);
        }
        // A coroutine that ended wakes its waiters within the same pass.
        resumeWoken();
    }
    std::erase_if(states_, [](const std::shared_ptr<CoroutineState>& s) { return s->finished; });
}

}  // namespace detail
}  // namespace engine
