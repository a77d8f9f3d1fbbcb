#pragma once
// Slides the control on its object in from just outside a screen edge to its place.

#include "dialogue/ui/legacy/GUIEffect.h"

namespace dialogue {

enum class SlideDirection : int { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

class SlideEffect : public GUIEffect {
public:
    SlideDirection direction = SlideDirection::FromBottom;
    float duration = 0.3f;

    engine::IEnumerator Play() override;
};

}  // namespace dialogue
