#pragma once
// The body of a coroutine: what a coroutine function returns.
//
//     IEnumerator Blink() {
//         WaitForSeconds pause(0.5f);
//         while (true) {
//             Toggle();
//             co_await pause;
//         }
//     }
//     ...
//     StartCoroutine(Blink());
//
// A body does nothing until a MonoBehaviour starts it; it then runs at once up to its first
// wait (see Waits.h). Dropping a body that never started frees it. Coroutine functions take
// their parameters by value: a reference parameter would outlive what it refers to.

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/coroutines/Coroutine.h"
#include "engine/coroutines/Waits.h"

namespace engine {

namespace detail {

struct CoroutineState;

enum class WaitKind : unsigned char {
    None,  // no wait: running, or go on at once
    NextFrame,
    ScaledTime,
    RealTime,
    EndOfFrame,
    FixedStep,
    Predicate,
    Routine,  // another started coroutine
    Ready,    // the awaited coroutine ended: go on in the next pass
};

struct Wait {
    Wait() = default;
    explicit Wait(WaitKind kind, double seconds = 0.0) : kind(kind), seconds(seconds) {}

    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> done;  // Predicate: true once the wait is over
    std::shared_ptr<CoroutineState> routine;
};

// Records what a body waits for; the scheduler resumes `leaf` when the wait is over.
void SuspendRoutine(CoroutineState& state, std::coroutine_handle<> leaf, Wait wait);

template <class Y>
concept KeepsWaiting = requires(const Y& y) {
    { y.keepWaiting() } -> std::convertible_to<bool>;
};

struct WaitAwaiter;
struct NestedAwaiter;

}  // namespace detail

class [[nodiscard]] IEnumerator {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    IEnumerator() noexcept = default;
    IEnumerator(IEnumerator&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    IEnumerator& operator=(IEnumerator&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~IEnumerator() { reset(); }

    explicit operator bool() const noexcept { return static_cast<bool>(handle_); }

private:
    friend class detail::CoroutineScheduler;
    friend struct detail::NestedAwaiter;

    explicit IEnumerator(Handle handle) noexcept : handle_(handle) {}
    void reset() noexcept {
        if (handle_) std::exchange(handle_, {}).destroy();
    }
    Handle release() noexcept { return std::exchange(handle_, {}); }

    Handle handle_;
};

namespace detail {

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return wait.kind == WaitKind::None; }
    void await_suspend(IEnumerator::Handle body);
    void await_resume() const noexcept {}
};

struct NestedAwaiter {
    IEnumerator child;
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(IEnumerator::Handle parent) noexcept;
    void await_resume() const;
};

}  // namespace detail

struct IEnumerator::promise_type {
    detail::CoroutineState* state = nullptr;  // the started coroutine this body runs in
    std::coroutine_handle<> continuation;     // the body waiting for this nested one
    std::exception_ptr error;

    IEnumerator get_return_object() noexcept { return IEnumerator(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle body) const noexcept {
            std::coroutine_handle<> next = body.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    detail::WaitAwaiter await_transform(std::nullptr_t) const { return {detail::Wait(detail::WaitKind::NextFrame)}; }
    detail::WaitAwaiter await_transform(const WaitForSeconds& wait) const {
        return {detail::Wait(detail::WaitKind::ScaledTime, wait.seconds)};
    }
    detail::WaitAwaiter await_transform(const WaitForSecondsRealtime& wait) const {
        return {detail::Wait(detail::WaitKind::RealTime, wait.seconds)};
    }
    detail::WaitAwaiter await_transform(WaitForEndOfFrame) const {
        return {detail::Wait(detail::WaitKind::EndOfFrame)};
    }
    detail::WaitAwaiter await_transform(WaitForFixedUpdate) const {
        return {detail::Wait(detail::WaitKind::FixedStep)};
    }
    detail::WaitAwaiter await_transform(const WaitUntil& wait) const { return Until(wait.predicate); }
    detail::WaitAwaiter await_transform(const WaitWhile& wait) const {
        return Until([p = wait.predicate] { return !p(); });
    }
    detail::NestedAwaiter await_transform(IEnumerator&& nested) const noexcept { return {std::move(nested)}; }
    detail::WaitAwaiter await_transform(const Coroutine& started) const;
    template <class Y>
    requires detail::KeepsWaiting<std::remove_cvref_t<Y>> detail::WaitAwaiter await_transform(Y&& instruction)
    const {
        if constexpr (std::is_lvalue_reference_v<Y>) {
            const auto* held = &instruction;
            return Until([held] { return !held->keepWaiting(); });
        } else {
            auto held = std::make_shared<std::remove_cvref_t<Y>>(std::forward<Y>(instruction));
            return Until([held] { return !held->keepWaiting(); });
        }
    }
    template <class Y>
    requires detail::KeepsWaiting<Y> detail::WaitAwaiter await_transform(Y* instruction)
    const {
        return Until([instruction] { return !instruction || !instruction->keepWaiting(); });
    }

    template <class Y>
    auto yield_value(Y&& value) {
        return await_transform(std::forward<Y>(value));
    }

private:
    static detail::WaitAwaiter Until(std::function<bool()> done) {
        if (!done || done()) return {};
        detail::Wait wait(detail::WaitKind::Predicate);
        wait.done = std::move(done);
        return {std::move(wait)};
    }
};

namespace detail {

inline void WaitAwaiter::await_suspend(IEnumerator::Handle body) {
    SuspendRoutine(*body.promise().state, body, std::move(wait));
}

inline std::coroutine_handle<> NestedAwaiter::await_suspend(IEnumerator::Handle parent) noexcept {
    IEnumerator::Handle nested = child.handle_;
    nested.promise().state = parent.promise().state;
    nested.promise().continuation = parent;
    return nested;  // runs the nested body now, up to its first wait
}

inline void NestedAwaiter::await_resume() const {
    if (child.handle_ && child.handle_.promise().error) std::rethrow_exception(child.handle_.promise().error);
}

}  // namespace detail
}  // namespace engine
