#pragma once
// The receiver of a continue button: the first press completes a running typewriter, the next
// continues the conversation through the dialogue UI.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace dialogue {

class AbstractDialogueUI;
class TypewriterEffect;

class ContinueButtonFastForward : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ContinueButtonFastForward, engine::MonoBehaviour>& c);

    engine::Ref<AbstractDialogueUI> dialogueUI;
    engine::Ref<TypewriterEffect> typewriterEffect;

    void OnFastForward();
};

}  // namespace dialogue
