#pragma once
// Runs the progress bar on its object down from full over a duration, then raises its event.

#include "dialogue/ui/legacy/GUIEffect.h"
#include "engine/reflection/Delegate.h"

namespace dialogue {

class TimerEffect : public GUIEffect {
public:
    float duration = 5.0f;
    // Once when a run ends.
    engine::Delegate<void()> TimeoutHandler;

    engine::IEnumerator Play() override;
};

}  // namespace dialogue
