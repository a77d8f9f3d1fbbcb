#pragma once
// The click target of a continue button: a click while the line is still typing shows it whole,
// a click after that continues the conversation.

#include "dialogue/core/ui/AbstractDialogueUI.h"
#include "dialogue/ui/engineui/UnityUITypewriterEffect.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace dialogue {

class UnityUIContinueButtonFastForward : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<UnityUIContinueButtonFastForward, engine::MonoBehaviour>& c);

    engine::Ref<AbstractDialogueUI> dialogueUI;                // this object's or the nearest parent's when unset
    engine::Ref<UnityUITypewriterEffect> typewriterEffect;    // this object's or a child's when unset

    void Awake() override;
    void OnFastForward();
};

}  // namespace dialogue
