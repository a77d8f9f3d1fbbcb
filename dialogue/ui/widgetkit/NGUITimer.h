#pragma once
// Counts the time left to choose a response down on the kit slider of its object and calls a
// handler when it is up; on the dialogue clock, so a paused clock holds it.

#include <functional>

#include "engine/core/MonoBehaviour.h"

namespace dialogue {

class NGUITimer : public engine::MonoBehaviour {
public:
    using Handler = std::function<void()>;

    // Stops a countdown already running, so one menu never times out twice. Without a slider on
    // the object the countdown ends at once and never calls the handler.
    void StartCountdown(float duration, Handler timeoutHandler);
    // A hidden timer never fires.
    void OnDisable() override { StopAllCoroutines(); }

private:
    engine::IEnumerator Countdown(float duration, Handler timeoutHandler);
};

}  // namespace dialogue
