/*
 * Moves a shell through its life by two deadlines set on enable: after RestCheckTime Update looks
 * for a rest pose, and after RemoveTime it shrinks the shell and then destroys it. The chosen pose
 * is a delegate in RestAction; while that is empty, DecideRestPose is tried again each frame.
 * Collisions act alongside: a hard one adds spin and sound, a soft one may bring RemoveTime
 * forward. The body and audio source cached in Awake are both optional.
 */
#include "combat/weapons/fp_EjectedShell.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Time.h"
#include "framework/utility/fp_Utility.h"

namespace fp {

using engine::Quaternion;
using engine::Time;
using engine::Vector3;

void fp_EjectedShell::Describe(engine::reflection::ClassBuilder<fp_EjectedShell, engine::MonoBehaviour>& c) {
    c.field("LifeTime", &fp_EjectedShell::LifeTime);
    c.field("Persistence", &fp_EjectedShell::Persistence);
}

// Copies the settings only. RestAction is bound to the source's own this, so a copy has to start
// with it empty; the deadlines and cached components are filled in by OnEnable and Awake.
fp_EjectedShell::fp_EjectedShell(const fp_EjectedShell& other)
    : engine::MonoBehaviour(other), LifeTime(other.LifeTime), Persistence(other.Persistence), BounceSounds(other.BounceSounds) {}

void fp_EjectedShell::Awake() {
    body_ = GetComponent<engine::Rigidbody>();
    audio_ = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* audio = audio_.get()) {
        audio->setPlayOnAwake(false);
        audio->setDopplerLevel(0.0f);
    }
}

// Undoes what an earlier life left behind: the bound pose, the frozen axes, the motion and a
// collider switched off by OnCollisionEnter. The shrunken scale is not restored here;
// fp_Shooter::EjectShell sets it for the shells it makes.
void fp_EjectedShell::OnEnable() {
    RestAction = RestCallback();
    RemoveTime = Time::time() + LifeTime;
    RestCheckTime = Time::time() + LifeTime * 0.25f;
    if (engine::Rigidbody* body = body_.get()) {
        body->setMaxAngularVelocity(100.0f);
        body->setVelocity(Vector3::zero);
        body->setAngularVelocity(Vector3::zero);
        body->setConstraints(engine::RigidbodyConstraints::None);
    }
    if (auto* collider = GetComponent<engine::Collider>()) collider->setEnabled(true);
}

void fp_EjectedShell::Update() {
    // Once bound, a pose is kept until the next enable.
    if (!RestAction.empty()) RestAction();
    else if (Time::time() > RestCheckTime) DecideRestPose();
    if (Time::time() > RemoveTime) {
        // At 60 frames a second the fraction is 0.2, so the scale goes 1, 0.8, 0.64 and so on.
        transform()->setLocalScale(Vector3::Lerp(transform()->localScale(), Vector3::zero, Time::deltaTime() * 60.0f * 0.2f));
        if (Time::time() > RemoveTime + kRemoveAfterShrink) fp_Utility::Destroy(gameObject());
    }
}

void fp_EjectedShell::DecideRestPose() {
    // Standing on end is -90 degrees, which reads as 270 here. An X of 300 is 30 away and may
    // stand; an X of 0 is 270 away and lies flat.
    if (std::fabs(transform()->eulerAngles().x - 270.0f) >= 55.0f) {
        RestAction = RestCallback::Method(this, &fp_EjectedShell::SettleFlat);
        return;
    }
    engine::RaycastHit hit;
    // Standing also needs level ground within 1 unit below. Without it RestAction stays empty and
    // the next frame tries again.
    if (engine::Physics::Raycast(transform()->position(), Vector3::down, hit, 1.0f) && hit.normal == Vector3::up) {
        RestAction = RestCallback::Method(this, &fp_EjectedShell::SettleUpright);
        // Freezing X and Z stops physics from tipping the shell while SettleUpright turns it.
        if (engine::Rigidbody* body = body_.get())
            body->setConstraints(static_cast<engine::RigidbodyConstraints>(
                static_cast<int>(engine::RigidbodyConstraints::FreezeRotationX) |
                static_cast<int>(engine::RigidbodyConstraints::FreezeRotationZ)));
    }
}

// Pulls only the X angle, towards -90, and keeps the current Y and Z; runs each frame through
// RestAction.
void fp_EjectedShell::SettleUpright() {
    const Vector3 e = transform()->eulerAngles();
    transform()->setRotation(
        Quaternion::Lerp(transform()->rotation(), Quaternion::Euler(-90.0f, e.y, e.z), Time::time() * (Time::deltaTime() * 60.0f * 0.05f)));
}

// Pulls the local X angle to 0, with a factor a tenth of SettleUpright's.
void fp_EjectedShell::SettleFlat() {
    const Vector3 e = transform()->localEulerAngles();
    transform()->setLocalRotation(Quaternion::Lerp(transform()->localRotation(), Quaternion::Euler(0.0f, e.y, e.z),
                                                   Time::time() * (Time::deltaTime() * 60.0f * 0.005f)));
}

void fp_EjectedShell::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.relativeVelocity.magnitude() > kHardBounceSpeed) {
        Vector3 spin = engine::Random::rotation().eulerAngles();
        // Euler angles read from a rotation are not negative, so half of the spins are flipped to
        // get both directions.
        if (engine::Random::value() > 0.5f) spin = -spin;
        if (engine::Rigidbody* body = body_.get()) body->AddRelativeTorque(spin * 0.15f);
        engine::AudioSource* audio = audio_.get();
        // The empty check also guards the index below, which would otherwise read from an empty
        // vector.
        if (audio && !BounceSounds.empty()) {
            audio->setPitch(Time::timeScale());
            audio->PlayOneShot(BounceSounds[engine::Random::Range(0, static_cast<int>(BounceSounds.size()))].get());
        }
        return;
    }
    // With Persistence at 1 the random value cannot exceed it and the shell stays. At 0.7 about
    // three in ten soft contacts end it: it loses its collider, starts shrinking 0.5 s later and
    // is destroyed after another 0.5 s.
    if (engine::Random::value() > Persistence) {
        if (auto* collider = GetComponent<engine::Collider>()) collider->setEnabled(false);
        RemoveTime = Time::time() + kRemoveAfterShrink;
    }
}

}  // namespace fp
