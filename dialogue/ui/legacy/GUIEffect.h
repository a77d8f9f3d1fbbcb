#pragma once
// Base of the effects that animate the legacy GUI control on their object, on the dialogue
// clock, so they pause with it. An effect plays when its object is enabled or when a dialogue
// UI starts it; disabling stops it. Starting Play again while it runs runs a second effect.

#include "engine/coroutines/IEnumerator.h"
#include "engine/core/MonoBehaviour.h"

namespace dialogue {

enum class GUIEffectTrigger : int { OnEnable = 0 };

class GUIEffect : public engine::MonoBehaviour {
public:
    GUIEffectTrigger trigger = GUIEffectTrigger::OnEnable;

    void OnEnable() override;
    void OnDisable() override;
    virtual engine::IEnumerator Play() = 0;
    // Stops every coroutine of the effect.
    virtual void Stop();

protected:
    GUIEffect() = default;
    GUIEffect(const GUIEffect&) = default;
    // Ends when the dialogue clock has passed now + seconds.
    static engine::IEnumerator WaitForDialogueSeconds(float seconds);
};

}  // namespace dialogue
