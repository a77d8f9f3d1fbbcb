#pragma once
// Moves the character relative to the main camera's view: screen up is away from the viewer on the
// character's ground plane. With autoRotate the character turns toward where it moves, at most
// maxRotationSpeed degrees a second, once the shaped input is longer than 0.1.
// Editor menu: "Character/Platform Input Controller".

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "levels/characters/CharacterMotor.h"

namespace game {

class PlatformInputController : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PlatformInputController, engine::MonoBehaviour>& c);
    void Awake() override;
    void Update() override;

    virtual engine::Vector3 ProjectOntoPlane(engine::Vector3 v, engine::Vector3 normal);
    // From `from` toward `to` by at most `angle` degrees; all the way when they coincide.
    virtual engine::Vector3 ConstantSlerp(engine::Vector3 from, engine::Vector3 to, float angle);

    bool autoRotate = true;
    float maxRotationSpeed = 360.0f;
    engine::Ref<CharacterMotor> motor;
};

}  // namespace game
