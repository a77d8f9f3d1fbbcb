/*
 * Fits the object's solid capsule to a standing or crouching player and reports its radius and
 * height. Code that touches the collider gets it through Capsule(), which caches it. InitCollider
 * takes the current height as the standing size, so it has to run before RefreshCollider first
 * shrinks the capsule; fp_Controller calls them from Awake and Start, in that order.
 */
#include "framework/motion/fp_CapsuleController.h"

#include "framework/events/fp_PlayerEventHandler.h"

namespace fp {

void fp_CapsuleController::Describe(engine::reflection::ClassBuilder<fp_CapsuleController, fp_Controller>& c) {
    c.method("get_Value_Radius", &fp_CapsuleController::get_Value_Radius);
    c.method("get_Value_Height", &fp_CapsuleController::get_Value_Height);
}

engine::CapsuleCollider* fp_CapsuleController::Capsule() {
    if (engine::CapsuleCollider* cached = capsule_.get()) return cached;
    auto* capsule = dynamic_cast<engine::CapsuleCollider*>(Collider());
    // The trigger test runs only while the cache is being filled. A rejected capsule leaves the
    // cache empty, so the caller gets null.
    if (capsule && !capsule->isTrigger()) capsule_ = capsule;
    return capsule_.get();
}

void fp_CapsuleController::InitCollider() {
    engine::CapsuleCollider* capsule = Capsule();
    if (!capsule) return;
    NormalHeight = capsule->height();
    // Half the height puts the capsule's bottom at its local origin: height 1.8 gives centre 0.9
    // and radius 0.45.
    NormalCenter = engine::Vector3::up * 0.5f * NormalHeight;
    capsule->setCenter(NormalCenter);
    capsule->setRadius(NormalHeight * 0.25f);
    CrouchHeight = NormalHeight * CrouchHeightFactor;
    CrouchCenter = NormalCenter * CrouchHeightFactor;
    capsule->transform()->setLocalPosition(engine::Vector3::zero);
}

void fp_CapsuleController::RefreshCollider() {
    engine::CapsuleCollider* capsule = Capsule();
    if (!capsule) return;
    if (UseStandingSize()) {
        capsule->setHeight(NormalHeight);
        capsule->setCenter(NormalCenter);
    } else {
        // Height and centre shrink by the same factor, so the bottom stays put; the radius is left
        // alone.
        capsule->setHeight(NormalHeight * CrouchHeightFactor);
        capsule->setCenter(NormalCenter * CrouchHeightFactor);
    }
}

void fp_CapsuleController::EnableCollider(bool enabled) {
    if (engine::CapsuleCollider* capsule = Capsule()) capsule->setEnabled(enabled);
}

float fp_CapsuleController::get_Value_Radius() {
    engine::CapsuleCollider* capsule = Capsule();
    return capsule ? capsule->radius() : 0.0f;
}

float fp_CapsuleController::get_Value_Height() {
    engine::CapsuleCollider* capsule = Capsule();
    return capsule ? capsule->height() : 0.0f;
}

}  // namespace fp
