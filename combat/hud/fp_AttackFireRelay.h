#pragma once
// Turns the player's Attack activity into fire attempts: every frame while Attack runs it tries
// the Fire attempt, which the current weapon's shooter answers.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_PlayerEventHandler;

class fp_AttackFireRelay : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_AttackFireRelay, engine::MonoBehaviour>&) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Ref<fp_PlayerEventHandler> player_;
};

}  // namespace fp
