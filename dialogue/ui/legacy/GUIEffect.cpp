/*
 * Plays the effect as a coroutine when its object is enabled with the matching trigger, and stops
 * all its coroutines on disable.
 */
#include "dialogue/ui/legacy/GUIEffect.h"

#include "dialogue/core/manager/DialogueTime.h"

namespace dialogue {

void GUIEffect::OnEnable() {
    if (enabled() && trigger == GUIEffectTrigger::OnEnable) StartCoroutine(Play());
}

void GUIEffect::OnDisable() { Stop(); }

void GUIEffect::Stop() { StopAllCoroutines(); }

engine::IEnumerator GUIEffect::WaitForDialogueSeconds(float seconds) {
    co_await DialogueTime::WaitForSeconds(seconds);
}

}  // namespace dialogue
