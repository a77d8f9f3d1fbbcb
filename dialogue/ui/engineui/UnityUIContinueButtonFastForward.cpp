/*
 * Gives one click two meanings, depending on whether the typewriter effect is playing. Awake fills
 * in only the references left unset, and OnFastForward then reads them on each click.
 */
#include "dialogue/ui/engineui/UnityUIContinueButtonFastForward.h"

#include "dialogue/core/tools/Tools.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void UnityUIContinueButtonFastForward::Describe(
    engine::reflection::ClassBuilder<UnityUIContinueButtonFastForward, engine::MonoBehaviour>& c) {
    // Registered by name so that a button's event can reach it.
    c.method("OnFastForward", &UnityUIContinueButtonFastForward::OnFastForward);
}

void UnityUIContinueButtonFastForward::Awake() {
    if (!dialogueUI)
        dialogueUI = engine::Ref<AbstractDialogueUI>(Tools::GetComponentInSelfOrParents<AbstractDialogueUI>(gameObject()));
    if (!typewriterEffect)
        typewriterEffect = engine::Ref<UnityUITypewriterEffect>(GetComponentInChildren<UnityUITypewriterEffect>());
}

void UnityUIContinueButtonFastForward::OnFastForward() {
    // Only one branch runs per click: the click that stops the typing does not also continue. With
    // no typewriter, or one that has finished, the first click continues.
    if (UnityUITypewriterEffect* typewriter = typewriterEffect.get(); typewriter && typewriter->IsPlaying()) {
        typewriter->Stop();
    } else if (AbstractDialogueUI* ui = dialogueUI.get()) {
        ui->OnContinue();
    }
}

}  // namespace dialogue
