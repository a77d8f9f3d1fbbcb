/*
 * Turns one press into either finishing the running typewriter or continuing the dialogue, never
 * both.
 */
#include "dialogue/ui/legacy/ContinueButtonFastForward.h"

#include "dialogue/core/ui/AbstractDialogueUI.h"
#include "dialogue/ui/legacy/TypewriterEffect.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void ContinueButtonFastForward::Describe(
    engine::reflection::ClassBuilder<ContinueButtonFastForward, engine::MonoBehaviour>& c) {
    c.method("OnFastForward", &ContinueButtonFastForward::OnFastForward);
}

void ContinueButtonFastForward::OnFastForward() {
    // With no typewriter, or an idle one, the press continues at once. With no dialogue UI either,
    // it does nothing.
    if (typewriterEffect && typewriterEffect->IsPlaying())
        typewriterEffect->Stop();
    else if (dialogueUI)
        dialogueUI->OnContinue();
}

}  // namespace dialogue
