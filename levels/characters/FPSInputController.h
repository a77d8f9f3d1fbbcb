#pragma once
// Input controllers of the character motor: each frame they read the move axes and the jump
// button and write the motor's moveInput and jumpInput. FPSInputController moves relative to the
// character's own facing (editor menu "Character/FPS Input Controller"; the one class serves the
// copy packaged with the motor and the one among the level scripts).

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "levels/characters/CharacterMotor.h"

namespace game {

// Keeps the direction and gives the length a quadratic response capped at 1: half deflection
// asks for a quarter of the speed, a full diagonal for no more than straight input.
engine::Vector3 ShapeMoveInput(engine::Vector3 raw);

class FPSInputController : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FPSInputController, engine::MonoBehaviour>& c);
    void Awake() override;
    void Update() override;

    engine::Ref<CharacterMotor> motor;
};

}  // namespace game
