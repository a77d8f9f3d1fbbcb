#pragma once
// Hint texts on the HUD in third-person view: one when a climb starts and one when an attack
// starts with the fourth weapon, each sent three times a second apart. A hint is given once per
// climb or uninterrupted attack, and again after the activity stopped for a frame.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_FirstPersonEventHandler;

class fp_FirstPersonHints : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_FirstPersonHints, engine::MonoBehaviour>& c);

    void Awake() override;
    void Update() override;
    void ShowClimbHint();
    void ShowAttackHint();

    bool AttackHintGiven = false;
    bool ClimbHintGiven = false;

private:
    engine::Ref<fp_FirstPersonEventHandler> player_;
};

}  // namespace fp
