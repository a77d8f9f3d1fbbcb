#pragma once
// Shows the time left to choose a response on the Slider of its object and calls a handler when
// the time is up; measured on the dialogue clock, so a paused clock holds it.

#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace dialogue {

class UnityUITimer : public engine::MonoBehaviour {
public:
    using Handler = std::function<void()>;

    void Awake() override;
    // Stops a countdown already running, so one menu never times out twice.
    virtual void StartCountdown(float duration, Handler timeoutHandler);
    // 1 at the start, 0 at the end.
    virtual void UpdateTimeLeft(float normalizedTimeLeft);
    // A hidden timer never fires.
    void OnDisable() override { StopAllCoroutines(); }

private:
    engine::IEnumerator Countdown(float duration, Handler timeoutHandler);
    engine::Ref<engine::Slider> slider_;
};

}  // namespace dialogue
