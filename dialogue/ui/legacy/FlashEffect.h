#pragma once
// Shows and hides the control on its object by turns.

#include "dialogue/ui/legacy/GUIEffect.h"

namespace dialogue {

class FlashEffect : public GUIEffect {
public:
    float interval = 0.5f;

    engine::IEnumerator Play() override;
};

}  // namespace dialogue
