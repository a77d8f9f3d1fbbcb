#pragma once
// Fades the visible control on its object in, holds it, and fades it out.

#include "dialogue/ui/legacy/GUIEffect.h"

namespace dialogue {

class FadeEffect : public GUIEffect {
public:
    float fadeInDuration = 0.5f;
    float duration = 1.0f;
    float fadeOutDuration = 0.5f;  // below 0.0001: stays shown after the fade-in

    // The control shows from the first fade-in step: a dialogue UI hides it on activation and
    // counts on the fade to bring it in.
    engine::IEnumerator Play() override;
    void SetDurations(float fadeIn, float hold, float fadeOut) {
        fadeInDuration = fadeIn;
        duration = hold;
        fadeOutDuration = fadeOut;
    }
};

}  // namespace dialogue
