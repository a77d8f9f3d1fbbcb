#pragma once
// The handle of a started coroutine, as StartCoroutine answers it: for StopCoroutine and for
// waiting on it from another coroutine. Empty when the start was refused.

#include <cstddef>
#include <memory>

namespace engine {

namespace detail {
struct CoroutineState;
class CoroutineScheduler;
}  // namespace detail

class Coroutine {
public:
    Coroutine() noexcept = default;
    Coroutine(std::nullptr_t) noexcept {}

    // A coroutine was started (it may have ended since).
    explicit operator bool() const noexcept { return state_ != nullptr; }
    // Started and not yet finished, stopped or failed.
    bool isRunning() const noexcept;

    friend bool operator==(const Coroutine& a, const Coroutine& b) noexcept { return a.state_ == b.state_; }
    friend bool operator==(const Coroutine& a, std::nullptr_t) noexcept { return a.state_ == nullptr; }

private:
    friend class detail::CoroutineScheduler;
    friend class IEnumerator;
    explicit Coroutine(std::shared_ptr<detail::CoroutineState> state) noexcept : state_(std::move(state)) {}

    std::shared_ptr<detail::CoroutineState> state_;
};

}  // namespace engine
