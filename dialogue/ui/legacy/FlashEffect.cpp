/*
 * Toggles a control's visibility after each interval of dialogue time, starting visible, and ends
 * only when the control is gone or the coroutine is stopped.
 */
#include "dialogue/ui/legacy/FlashEffect.h"

#include "dialogue/ui/legacy/GUIControl.h"

namespace dialogue {

engine::IEnumerator FlashEffect::Play() {
    engine::Ref<GUIControl> control(GetComponent<GUIControl>());
    if (!control) co_return;
    control->visible = true;
    while (true) {
        co_await WaitForDialogueSeconds(interval);
        if (!control) co_return;
        control->visible = !control->visible;
    }
}

}  // namespace dialogue
