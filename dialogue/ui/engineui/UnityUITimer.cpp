/*
 * Runs a countdown as a coroutine that moves a slider each frame and then calls the timeout
 * handler.
 */
#include "dialogue/ui/engineui/UnityUITimer.h"

#include "dialogue/core/manager/DialogueTime.h"
#include "engine/math/Mathf.h"

namespace dialogue {

void UnityUITimer::Awake() { slider_ = engine::Ref<engine::Slider>(GetComponent<engine::Slider>()); }

void UnityUITimer::StartCountdown(float duration, Handler timeoutHandler) {
    StopAllCoroutines();
    StartCoroutine(Countdown(duration, std::move(timeoutHandler)));
}

void UnityUITimer::UpdateTimeLeft(float normalizedTimeLeft) {
    if (engine::Slider* slider = slider_.get()) slider->setValue(normalizedTimeLeft);
}

engine::IEnumerator UnityUITimer::Countdown(float duration, Handler timeoutHandler) {
    const float start = DialogueTime::Time();
    const float end = start + duration;
    // With a duration of 0 the loop is skipped, so nothing is divided by zero and the handler runs
    // at once. With 4 seconds, after 1 second the slider shows 1 - 1/4 = 0.75.
    while (DialogueTime::Time() < end) {
        UpdateTimeLeft(engine::Mathf::Clamp01(1.0f - (DialogueTime::Time() - start) / duration));
        co_await nullptr;
    }
    if (timeoutHandler) timeoutHandler();
}

}  // namespace dialogue
