#pragma once
// The controller bound to a CapsuleCollider (a player body that something else moves): captures
// the standing size at wake, derives the crouching size, switches with the player's crouch and
// publishes the capsule's radius and height. A trigger capsule is never used.

#include "engine/core/Ref.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/reflection/ClassBuilder.h"
#include "framework/motion/fp_Controller.h"

namespace fp {

class fp_CapsuleController : public fp_Controller {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_CapsuleController, fp_Controller>& c);

    fp_CapsuleController() = default;
    fp_CapsuleController(const fp_CapsuleController& other) : fp_Controller(other) {}

    // The component's collider when it is a non-trigger capsule; asked again while there is none.
    engine::CapsuleCollider* Capsule();

    // Without a usable capsule these do nothing and the getters answer 0.
    void InitCollider() override;
    void RefreshCollider() override;
    void EnableCollider(bool enabled) override;

    float get_Value_Radius();
    float get_Value_Height();

private:
    engine::Ref<engine::CapsuleCollider> capsule_;
};

}  // namespace fp
