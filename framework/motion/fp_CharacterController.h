#pragma once
// The controller bound to the engine's CharacterController: captures the standing size at wake,
// derives the crouching size, switches between them with the player's crouch, publishes the
// collider's radius, height, step offset and slope limit, and carries out the player's Move.

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflection/ClassBuilder.h"
#include "framework/motion/fp_Controller.h"

namespace fp {

class fp_CharacterController : public fp_Controller {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_CharacterController, fp_Controller>& c);

    fp_CharacterController() = default;
    fp_CharacterController(const fp_CharacterController& other) : fp_Controller(other) {}

    // Cached; fetched again once destroyed.
    engine::CharacterController* CharacterController();

    // Without a character controller these do nothing and the getters answer 0.
    void InitCollider() override;
    void RefreshCollider() override;

    float get_Value_Radius();
    float get_Value_Height();
    float get_Value_StepOffset();
    float get_Value_SlopeLimit();
    void Receive_Move(engine::Vector3 motion);

protected:
    // The standing size, or the crouching one while crouched (never in the air in free flight).
    void ApplyColliderSize(engine::CharacterController& cc);

private:
    engine::Ref<engine::CharacterController> characterController_;
};

}  // namespace fp
