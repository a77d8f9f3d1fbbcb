/*
 * Switches a body between animation and physics as the hub's Dead activity starts and stops. The
 * start goes through a timer to SetRagdoll, which keeps retrying until the animator reports the
 * ragdoll parameter; the stop switches back at once and restores the bones. Colliders, rigidbodies
 * and bones are gathered once and shared by both directions. While the player is dead in first
 * person, Update ties the camera to the head bone.
 */
#include "combat/damage/fp_RagdollHandler.h"

#include "combat/damage/fp_DamageNames.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_PlayerEventHandler.h"
#include "framework/motion/fp_Controller.h"
#include "framework/utility/fp_Utility.h"
#include "player/fp_FirstPersonCamera.h"

namespace fp {

void fp_RagdollHandler::Describe(engine::reflection::ClassBuilder<fp_RagdollHandler, engine::MonoBehaviour>& c) {
    using C = fp_RagdollHandler;
    c.field("HeadRotationTime", &C::HeadRotationTime);
    c.field("VelocityForceFactor", &C::VelocityForceFactor);
    c.field("HeadBone", &C::HeadBone);
    c.method("Started_Dead", &C::Started_Dead);
    c.method("Stopped_Dead", &C::Stopped_Dead);
    c.method("StartRagdoll", &C::StartRagdoll);
}

fp_PlayerEventHandler* fp_RagdollHandler::Player() {
    // The player and the animator are looked up once, even if nothing is found; the camera and the
    // controller are searched for again until they turn up.
    if (!playerLooked_) {
        playerLooked_ = true;
        player_ = transform()->root()->GetComponentInChildren<fp_PlayerEventHandler>();
    }
    return player_.get();
}

fp_FirstPersonCamera* fp_RagdollHandler::Camera() {
    if (!camera_) camera_ = transform()->root()->GetComponentInChildren<fp_FirstPersonCamera>();
    return camera_.get();
}

fp_Controller* fp_RagdollHandler::Controller() {
    if (!controller_) controller_ = transform()->root()->GetComponentInChildren<fp_Controller>();
    return controller_.get();
}

engine::Animator* fp_RagdollHandler::Animator() {
    if (!animatorLooked_) {
        animatorLooked_ = true;
        animator_ = GetComponent<engine::Animator>();
    }
    return animator_.get();
}

void fp_RagdollHandler::BuildLists() {
    if (listsBuilt_) return;
    listsBuilt_ = true;
    // Body-layer colliders are left out because they work the other way round:
    // fp_PlayerDamageHandler turns them off at death and on again at Reset.
    for (engine::Collider* c : fp_Utility::GetChildComponentList<engine::Collider>(transform()))
        if (c->gameObject()->layer() != damage_names::kBodyLayer) colliders_.emplace_back(c);
    for (engine::Rigidbody* r : fp_Utility::GetChildComponentList<engine::Rigidbody>(transform())) {
        rigidbodies_.emplace_back(r);
        bones_.emplace_back(r->transform());
    }
}

std::vector<engine::Collider*> fp_RagdollHandler::Colliders() {
    BuildLists();
    std::vector<engine::Collider*> out;
    for (const auto& c : colliders_)
        if (c) out.push_back(c.get());
    return out;
}

std::vector<engine::Rigidbody*> fp_RagdollHandler::Rigidbodies() {
    BuildLists();
    std::vector<engine::Rigidbody*> out;
    for (const auto& r : rigidbodies_)
        if (r) out.push_back(r.get());
    return out;
}

// The pose to come back to after a death: the one the body has when it starts.
void fp_RagdollHandler::Start() {
    // The pose must be recorded before SetRagdoll(false), which ends by restoring it; in the other
    // order no bone would have a pose to return to.
    SaveStartPose();
    SetRagdoll(false);
}

void fp_RagdollHandler::OnEnable() {
    if (fp_PlayerEventHandler* p = Player()) p->Register(this);
}

void fp_RagdollHandler::OnDisable() {
    if (fp_PlayerEventHandler* p = Player()) p->Unregister(this);
}

void fp_RagdollHandler::SaveStartPose() {
    // try_emplace keeps the first pose recorded for a bone, so calling this again, even in
    // mid-fall, cannot replace the start pose.
    BuildLists();
    for (const auto& bone : bones_)
        if (bone) startPoses_.try_emplace(bone->GetInstanceID(), Pose{bone->localPosition(), bone->localRotation()});
}

void fp_RagdollHandler::RestoreStartPose() {
    BuildLists();
    for (const auto& bone : bones_) {
        if (!bone) continue;
        auto it = startPoses_.find(bone->GetInstanceID());
        if (it == startPoses_.end()) continue;
        bone->setLocalRotation(it->second.rotation);
        bone->setLocalPosition(it->second.position);
    }
}

void fp_RagdollHandler::Started_Dead() {
    DeathTime = engine::Time::time();
    fp_Timer::In(0.0f, fp_Timer::Callback::Method(this, &fp_RagdollHandler::StartRagdoll));
}

void fp_RagdollHandler::Stopped_Dead() {
    SetRagdoll(false);
    if (fp_PlayerEventHandler* p = Player()) p->OutOfControl->Stop();
}

void fp_RagdollHandler::SetRagdoll(bool on) {
    fp_PlayerEventHandler* player = Player();
    engine::Animator* animator = Animator();
    if (on) {
        // A retry that fires after the player has been revived ends here, so a living body does
        // not collapse.
        if (!player || !player->Dead->Active()) return;
        ragdollTimer_.value.Cancel();
        // Nothing is switched until the animator's bool is true; until then the whole call is
        // repeated every 0.1 s. A body without an animator falls on the first call.
        if (animator && !animator->GetBool(kRagdollParameter)) {
            fp_Timer::In(kRetryInterval, fp_Timer::Callback::Method(this, &fp_RagdollHandler::StartRagdoll),
                         &ragdollTimer_.value);
            return;
        }
    }
    // An animator left running would go on writing the bone transforms against the physics.
    if (animator) animator->setEnabled(!on);
    if (fp_Controller* controller = Controller()) controller->EnableCollider(!on);
    // A velocity of 2 along z gives a force of 60 at the default factor of 30, applied in full to
    // each rigidbody.
    const engine::Vector3 push = on && player ? player->Velocity->Get() * VelocityForceFactor : engine::Vector3::zero;
    for (engine::Rigidbody* r : Rigidbodies()) {
        // Comes before AddForce, since a kinematic body ignores forces.
        r->setIsKinematic(!on);
        if (on) r->AddForce(push);
    }
    for (engine::Collider* c : Colliders()) c->setEnabled(on);
    // Done after the bodies are kinematic again, so the simulation no longer moves the restored
    // bones.
    if (!on) RestoreStartPose();
}

void fp_RagdollHandler::UpdateDeathCamera() {
    fp_PlayerEventHandler* player = Player();
    engine::GameObject* head = HeadBone.get();
    if (!player || !player->Dead->Active() || !head || !player->IsFirstPerson->Get()) return;
    fp_FirstPersonCamera* camera = Camera();
    if (!camera) return;
    // The position follows the head for as long as the player is dead in first person; only the
    // rotation below stops after HeadRotationTime.
    camera->transform()->setPosition(head->transform()->position());
    headAngles_ = head->transform()->localEulerAngles();
    if (engine::Time::time() - DeathTime < HeadRotationTime) {
        // Maps the head bone's axes to the camera's: head angles (10, 20, 5) become camera angles
        // (-5, -10, 20).
        cameraAngles_ = engine::Vector3(-headAngles_.z, -headAngles_.x, headAngles_.y);
        camera->transform()->setLocalEulerAngles(cameraAngles_);
    }
}

void fp_RagdollHandler::Update() { UpdateDeathCamera(); }

}  // namespace fp
