/*
 * Finds the Animator once in Start, then on each IK callback either aims the chosen hand and the
 * gaze at their targets or, with IkActive off, releases both.
 */
#include "ai/navigation/HandAndLookIk.h"

namespace ai {

void HandAndLookIk::Start() { Animator = GetComponent<engine::Animator>(); }

void HandAndLookIk::OnAnimatorIK(int) {
    engine::Animator* animator = Animator.get();
    if (!animator) return;
    if (IkActive) {
        // Gaze and hand are independent, so either target may be missing.
        if (const engine::Transform* look = LookTarget.get()) {
            animator->SetLookAtWeight(1.0f, 0.0f, 1.0f, 0.0f, 0.5f);
            animator->SetLookAtPosition(look->position());
        }
        if (const engine::Transform* hand = HandTarget.get()) {
            animator->SetIKPositionWeight(goal_, 1.0f);
            animator->SetIKRotationWeight(goal_, 1.0f);
            animator->SetIKPosition(goal_, hand->position());
            animator->SetIKRotation(goal_, hand->rotation());
        }
    } else {
        // Zero weights give the pose back to the animation.
        animator->SetIKPositionWeight(goal_, 0.0f);
        animator->SetIKRotationWeight(goal_, 0.0f);
        animator->SetLookAtWeight(0.0f);
    }
}

}  // namespace ai
