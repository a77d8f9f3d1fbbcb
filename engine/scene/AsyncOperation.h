#pragma once
// An operation the engine carries out over frames (a scene load or unload). A scene load's
// progress climbs to 0.9 while it loads; the scene is activated once allowSceneActivation is
// true, and the operation is then done with progress 1. Held by shared pointer: the scene manager
// keeps it until it is done, the caller as long as it likes.

#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    float progress() const noexcept { return progress_; }
    bool isDone() const noexcept { return done_; }
    bool allowSceneActivation() const noexcept { return allowSceneActivation_; }
    void setAllowSceneActivation(bool value) noexcept { allowSceneActivation_ = value; }
    int priority() const noexcept { return priority_; }
    void setPriority(int value) noexcept { priority_ = value; }

    // A coroutine that awaits the operation waits while this is true.
    bool keepWaiting() const noexcept { return !done_; }

    // Called once when the operation is done; at once when it already is.
    void AddCompletedListener(std::function<void(AsyncOperation&)> listener);

    // Internal to the engine's operations.
    void setProgress(float value) noexcept { progress_ = value; }
    void Complete();

private:
    std::vector<std::function<void(AsyncOperation&)>> completed_;
    float progress_ = 0.0f;
    int priority_ = 0;
    bool done_ = false;
    bool allowSceneActivation_ = true;
};

}  // namespace engine
