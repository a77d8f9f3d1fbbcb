/*
 * Runs the countdown as a coroutine that lowers the slider from 1 towards 0, frame by frame, then
 * calls the handler.
 */
#include "dialogue/ui/widgetkit/NGUITimer.h"

#include "dialogue/core/manager/DialogueTime.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/widgetkit/UISlider.h"

namespace dialogue {

void NGUITimer::StartCountdown(float duration, Handler timeoutHandler) {
    StopAllCoroutines();
    StartCoroutine(Countdown(duration, std::move(timeoutHandler)));
}

engine::IEnumerator NGUITimer::Countdown(float duration, Handler timeoutHandler) {
    engine::Ref<engine::UISlider> slider(GetComponent<engine::UISlider>());
    if (!slider) co_return;
    const float start = DialogueTime::Time();
    const float end = start + duration;
    while (DialogueTime::Time() < end) {
        // With a duration of 4, one second in gives 1 - 1/4 = 0.75. A zero duration never enters
        // the loop, so nothing is divided by it.
        if (engine::UISlider* s = slider.get())
            s->setValue(engine::Mathf::Clamp01(1.0f - (DialogueTime::Time() - start) / duration));
        co_await nullptr;
    }
    if (timeoutHandler) timeoutHandler();
}

}  // namespace dialogue
