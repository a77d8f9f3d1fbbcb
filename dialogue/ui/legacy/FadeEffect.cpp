/*
 * Moves a control's alpha over dialogue time, up to full, through a hold and down to zero. The
 * control is checked again after each wait because it may be destroyed in between.
 */
#include "dialogue/ui/legacy/FadeEffect.h"

#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/ui/legacy/GUIVisibleControl.h"

namespace dialogue {

engine::IEnumerator FadeEffect::Play() {
    engine::Ref<GUIVisibleControl> control(GetComponent<GUIVisibleControl>());
    if (!control) co_return;
    float start = DialogueTime::Time();
    // A duration of zero skips the loop, so the division is never by zero. At 0.1 of 0.5 seconds
    // alpha is 0.2.
    while (DialogueTime::Time() < start + fadeInDuration) {
        if (!control) co_return;
        control->setAlpha((DialogueTime::Time() - start) / fadeInDuration);
        control->visible = true;
        co_await nullptr;
    }
    if (!control) co_return;
    control->setAlpha(1.0f);
    control->visible = true;
    if (fadeOutDuration < 0.0001f) co_return;
    co_await WaitForDialogueSeconds(duration);
    start = DialogueTime::Time();
    while (DialogueTime::Time() < start + fadeOutDuration) {
        if (!control) co_return;
        control->setAlpha(1.0f - (DialogueTime::Time() - start) / fadeOutDuration);
        co_await nullptr;
    }
    // The last step in the loop usually stops short of zero, so the end value is set here.
    if (control) control->setAlpha(0.0f);
}

}  // namespace dialogue
