/*
 * Completes an operation once and runs its listeners, logging what a listener throws so that the
 * rest still run.
 */
#include "engine/scene/AsyncOperation.h"

#include <exception>

#include "engine/log/Debug.h"

namespace engine {

void AsyncOperation::AddCompletedListener(std::function<void(AsyncOperation&)> listener) {
    if (!listener) return;
    if (done_) {
        listener(*this);
        return;
    }
    completed_.push_back(std::move(listener));
}

void AsyncOperation::Complete() {
    if (done_) return;
    progress_ = 1.0f;
    done_ = true;
    std::vector<std::function<void(AsyncOperation&)>> listeners;
    // With done_ already set, a listener added during the loop runs at once and does not touch
    // this list.
    listeners.swap(completed_);
    for (auto& listener : listeners) {
        try {
            listener(*this);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

}  // namespace engine
