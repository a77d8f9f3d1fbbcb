#pragma once
// Pins one hand to a target and turns the head toward another in the Animator's IK pass. The
// two components differ only in the hand.

#include "engine/animation/Animator.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class HandAndLookIk : public engine::MonoBehaviour {
public:
    void Start() override;
    void OnAnimatorIK(int layerIndex) override;

    engine::Ref<engine::Animator> Animator;
    bool IkActive = false;
    engine::Ref<engine::Transform> HandTarget;
    engine::Ref<engine::Transform> LookTarget;

protected:
    explicit HandAndLookIk(engine::AvatarIKGoal goal) : goal_(goal) {}
    HandAndLookIk(const HandAndLookIk&) = default;

private:
    engine::AvatarIKGoal goal_;
};

class LeftHandAndLookIk : public HandAndLookIk {
public:
    LeftHandAndLookIk() : HandAndLookIk(engine::AvatarIKGoal::LeftHand) {}
};

class RightHandAndLookIk : public HandAndLookIk {
public:
    RightHandAndLookIk() : HandAndLookIk(engine::AvatarIKGoal::RightHand) {}
};

}  // namespace ai
