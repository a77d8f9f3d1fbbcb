/*
 * Sets the bar to the share of time left on the dialogue clock, such as 0.6 after 2 of 5 seconds,
 * then calls the handler.
 */
#include "dialogue/ui/legacy/TimerEffect.h"

#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/ui/legacy/GUIProgressBar.h"
#include "engine/math/Mathf.h"

namespace dialogue {

engine::IEnumerator TimerEffect::Play() {
    engine::Ref<GUIProgressBar> bar(GetComponent<GUIProgressBar>());
    if (!bar) co_return;
    const float start = DialogueTime::Time();
    while (DialogueTime::Time() < start + duration) {
        if (!bar) co_return;
        bar->progress = engine::Mathf::Clamp(1.0f - (DialogueTime::Time() - start) / duration, 0.0f, 1.0f);
        co_await nullptr;
    }
    // Reached only once the time is up; a bar that goes away ends the run without the event.
    if (TimeoutHandler) TimeoutHandler();
}

}  // namespace dialogue
