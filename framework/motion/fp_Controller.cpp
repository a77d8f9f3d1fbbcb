/*
 * Runs the physics step of the player's body: gravity, ground probe, landing test, platform
 * bookkeeping, then velocity measured from the change in position. The stages communicate through
 * shared fields such as GroundHitTransform, Grounded, FallStartHeight and MeasuredVelocity, some
 * of them left over from the previous step, so their order in FixedUpdate matters. Update
 * separately turns the view along with a platform. Collider sizing is left to virtual hooks that
 * do nothing here, and the rest of the player is reached through the events of the object Player()
 * returns.
 */
#include "framework/motion/fp_Controller.h"

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_PlayerEventHandler.h"
#include "framework/time/fp_TimeUtility.h"
#include "framework/utility/fp_Exceptions.h"

namespace fp {

using engine::Vector2;
using engine::Vector3;

void fp_Controller::Describe(engine::reflection::ClassBuilder<fp_Controller, fp_Component>& c) {
    using C = fp_Controller;
    c.field("GravityModifier", &C::GravityModifier);
    c.field("FreeFly", &C::FreeFly);
    c.field("PushForce", &C::PushForce);
    c.field("PushForceMode", &C::PushForceMode);
    c.field("PushInterval", &C::PushInterval);
    c.field("CrouchHeightFactor", &C::CrouchHeightFactor);
    c.method("Receive_Stop", &C::Receive_Stop);
    c.method("Started_Crouch", &C::Started_Crouch);
    c.method("Stopped_Crouch", &C::Stopped_Crouch);
    c.method("get_Value_Platform", &C::get_Value_Platform);
    c.method("set_Value_Platform", &C::set_Value_Platform);
    c.method("get_Value_Position", &C::get_Value_Position);
    c.method("set_Value_Position", &C::set_Value_Position);
    c.method("get_Value_FallSpeed", &C::get_Value_FallSpeed);
    c.method("set_Value_FallSpeed", &C::set_Value_FallSpeed);
    c.method("get_Value_Velocity", &C::get_Value_Velocity);
    c.method("set_Value_Velocity", &C::set_Value_Velocity);
    c.method("ClearPrevVelocityY", &C::ClearPrevVelocityY);
}

fp_Controller::fp_Controller() = default;

// A copy keeps the inspector values; caches and pending callbacks belong to the original.
fp_Controller::fp_Controller(const fp_Controller& other)
    : fp_Component(other),
      GravityModifier(other.GravityModifier),
      FreeFly(other.FreeFly),
      PushForce(other.PushForce),
      PushForceMode(other.PushForceMode),
      PushInterval(other.PushInterval),
      CrouchHeightFactor(other.CrouchHeightFactor) {}

fp_PlayerEventHandler* fp_Controller::Player() {
    if (fp_PlayerEventHandler* cached = player_.get()) return cached;
    fp_EventHandler* hub = EventHandler();
    if (!hub) return nullptr;
    auto* player = dynamic_cast<fp_PlayerEventHandler*>(hub);
    if (!player)
        throw InvalidCastException("fp_Controller on '" + gameObject()->name() + "': the hub is not a player hub.");
    // Only a successful lookup is cached; while there is no hub, each call asks again.
    player_ = player;
    return player;
}

float fp_Controller::PlayerRadius() {
    fp_PlayerEventHandler* p = Player();
    return p ? p->Radius->Get() : 0.0f;
}

bool fp_Controller::JumpActive() {
    fp_PlayerEventHandler* p = Player();
    return p && p->Jump->Active();
}

bool fp_Controller::UseStandingSize() {
    fp_PlayerEventHandler* p = Player();
    // Crouch is read live, so RefreshCollider needs no argument to pick a size. Without a player
    // the standing size applies.
    return !(p && p->Crouch->Active()) || (FreeFly && !Grounded);
}

void fp_Controller::Awake() {
    fp_Component::Awake();
    clearPrevVelocityY_ = fp_Timer::Callback::Method(this, &fp_Controller::ClearPrevVelocityY);
    // Captures the standing size before Start calls RefreshCollider, which may already apply the
    // crouched one.
    InitCollider();
}

void fp_Controller::Start() {
    fp_Component::Start();
    RefreshCollider();
}

void fp_Controller::Update() {
    fp_Component::Update();
    UpdatePlatformRotation();
}

void fp_Controller::FixedUpdate() {
    // The player check also covers UpdateFallImpact, which uses Player() without testing it. An
    // override or a new caller must keep that guarantee.
    if (engine::Time::timeScale() == 0.0f || !Player()) return;
    UpdateGravity();
    FixedMove();
    UpdateFallImpact();
    StorePlatformPosition();
    UpdateVelocity();
}

void fp_Controller::UpdateGround() {
    LastGroundHitTransform = GroundHitTransform;
    GroundHitTransform = nullptr;
    Grounded = false;
    const float r = PlayerRadius();
    const Vector3 position = transform()->position();
    // The sphere starts with its lowest point at the body's position and travels 0.18 down, so
    // ground up to that far below the feet still counts as contact.
    if (engine::Physics::SphereCast(engine::Ray(position + Vector3::up * r, Vector3::down), r, GroundHit, 0.18f,
                                    kPhysicsMask)) {
        GroundHitTransform = GroundHit.transform();
        // A hit alone is not enough: the hit transform itself must carry a collider.
        // GroundHitTransform can therefore be set while Grounded is false.
        if (engine::Transform* ground = GroundHitTransform.get())
            Grounded = ground->GetComponent<engine::Collider>() != nullptr;
    }
    // Catches walking off an edge: ground in the last probe, none now, already moving down and not
    // jumping. Falls after a jump are picked up in UpdateGravity.
    if (MeasuredVelocity.y < 0.0f && !GroundHitTransform && LastGroundHitTransform && !JumpActive())
        SetFallStart(position.y);
}

void fp_Controller::SetFallStart(float height) {
    // The first height wins until the fall is cleared: a fall begun at 10 is not restarted at 9,
    // so the whole drop is counted.
    if (FallStartHeight != kNoFall || Grounded || GroundHitTransform) return;
    FallStartHeight = height;
}

float fp_Controller::FallDistance() {
    if (FallStartHeight == kNoFall) return 0.0f;
    return engine::Mathf::Max(0.0f, FallStartHeight - transform()->position().y);
}

void fp_Controller::UpdateGravity() {
    LastGroundHitTransform = GroundHitTransform;
    const float step = engine::Physics::gravity().y * (GravityModifier * 0.002f) * fp_TimeUtility::AdjustedTimeScale();
    // On the ground, FallSpeed is held at one step instead of building up: gravity -9.81, modifier
    // 0.2 and a time scale of 1 give about -0.0039. A positive FallSpeed skips this branch, so an
    // upward launch is kept and worn down gradually.
    if (Grounded && FallSpeed <= 0.0f) {
        FallSpeed = step;
        return;
    }
    FallSpeed += step;
    // The vertical speed has just turned from rising or level to falling, so this is the top of
    // the arc.
    if (MeasuredVelocity.y < 0.0f && PrevVelocity.y >= 0.0f) SetFallStart(transform()->position().y);
}

void fp_Controller::FixedMove() { UpdateGround(); }

void fp_Controller::UpdateFallImpact() {
    fp_PlayerEventHandler* p = Player();
    // Climbing discards the recorded fall, so height lost on the way down does not count at
    // landing.
    if (p->Climb->Active()) FallStartHeight = kNoFall;
    LastFallImpact = 0.0f;
    GroundChanged = false;
    JustLanded = false;
    if (!GroundHitTransform || GroundHitTransform.get() == LastGroundHitTransform.get()) return;
    GroundChanged = true;
    // Stepping from one ground object straight onto another changes the ground but is no landing,
    // so no impact is sent.
    if (LastGroundHitTransform) {
        FallStartHeight = kNoFall;
        return;
    }
    JustLanded = true;
    // With no fall recorded, the start height is kNoFall, far below ordinary positions, and the
    // test fails. A fall from 10 to 6 sends 4 * 0.075 = 0.3; in free flight the event still goes
    // out, with 0.
    if (FallStartHeight > transform()->position().y && Grounded) {
        LastFallImpact = FreeFly ? 0.0f : FallDistance() * 0.075f;
        p->FallImpact->Send(LastFallImpact);
    }
    FallStartHeight = kNoFall;
}

void fp_Controller::StorePlatformPosition() {
    engine::Transform* platform = Platform.get();
    if (!platform) return;
    // Kept in the platform's own space, so the stored point stays meaningful when the platform
    // moves or turns.
    PositionOnPlatform = platform->InverseTransformPoint(transform()->position());
    LastPlatformPosition = platform->position();
}

void fp_Controller::UpdatePlatformRotation() {
    engine::Transform* platform = Platform.get();
    if (!platform) return;
    fp_PlayerEventHandler* p = Player();
    if (!p) return;
    // Nothing may answer BodyYaw; then only the view follows the platform.
    const bool bodyYaw = p->IsLocal->Get() && !p->BodyYaw->Get.empty();
    // The offset eases towards the angle from view to body. Starting at 0 with the body 30 degrees
    // ahead, a 0.02 second frame gives 0.6, which is then taken off the body's yaw below.
    if (bodyYaw)
        PlatformYawOffset = engine::Mathf::Lerp(
            PlatformYawOffset, engine::Mathf::DeltaAngle(p->Rotation->Get().y, p->BodyYaw->Get()),
            engine::Time::deltaTime());
    const Vector2 rotation = p->Rotation->Get();
    const float platformYaw = platform->eulerAngles().y;
    // DeltaAngle handles the wrap at 360: a platform turning from 350 to 10 gives -20, and
    // subtracting that adds 20 degrees to the view.
    p->Rotation->Set(Vector2(rotation.x, rotation.y - engine::Mathf::DeltaAngle(platformYaw, LastPlatformAngle)));
    LastPlatformAngle = platformYaw;
    if (bodyYaw) p->BodyYaw->Set(p->BodyYaw->Get() - PlatformYawOffset);
}

void fp_Controller::UpdateVelocity() {
    // Saved before the new measurement because UpdateGravity compares the two to find the moment a
    // fall begins.
    PrevVelocity = MeasuredVelocity;
    const Vector3 position = transform()->position();
    const float dt = engine::Time::deltaTime();
    // With no elapsed time the last velocity is kept, which avoids dividing by zero.
    if (dt > 0.0f) MeasuredVelocity = (position - PrevPosition) / dt;
    PrevPosition = position;
}

void fp_Controller::Stop() {
    fp_PlayerEventHandler* p = Player();
    if (p) {
        p->Move->Send(Vector3::zero);
        p->InputMoveVector->Set(Vector2::zero);
    }
    // The fall is reset even without a player, so a stopped body neither keeps its speed nor
    // reports an old drop on landing.
    FallSpeed = 0.0f;
    FallStartHeight = kNoFall;
}

void fp_Controller::SetPosition(Vector3 position) {
    transform()->setPosition(position);
    // Makes the jump in position invisible to UpdateVelocity, which would otherwise measure it as
    // a huge speed.
    PrevPosition = position;
    // The callback is still empty before Awake has run, and a copy does not inherit it.
    if (clearPrevVelocityY_.empty())
        clearPrevVelocityY_ = fp_Timer::Callback::Method(this, &fp_Controller::ClearPrevVelocityY);
    fp_Timer::In(0.0f, clearPrevVelocityY_);
}

void fp_Controller::ClearPrevVelocityY() { PrevVelocity.y = 0.0f; }

void fp_Controller::PushRigidbody(engine::Rigidbody* body, Vector3 direction) {
    PushRigidbody(body, PushForceMode, direction);
}

void fp_Controller::PushRigidbody(engine::Rigidbody* body, Vector3 direction, Vector3 point) {
    PushRigidbody(body, PushForceMode, direction, point);
}

void fp_Controller::PushRigidbody(engine::Rigidbody* body, int mode, Vector3 direction) {
    Vector3 point = Vector3::zero;
    // Mode 0 ignores the point, so it is worked out only for the other modes.
    if (mode != 0) {
        engine::Collider* own = Collider();
        point = body->ClosestPointOnBounds(own ? own->bounds().center : transform()->position());
    }
    PushRigidbody(body, mode, direction, point);
}

void fp_Controller::PushRigidbody(engine::Rigidbody* body, int mode, Vector3 direction, Vector3 point) {
    if (!body) throw engine::NullReferenceException("fp_Controller.PushRigidbody: no body to push.");
    if (mode == 0) {
        // Replaces the body's velocity, including any vertical part. PushForce 5 on mass 2 gives a
        // horizontal speed of 2.5, whatever the length of the direction.
        body->setVelocity(Vector3(direction.x, 0.0f, direction.z).normalized() * (PushForce / body->mass()));
    } else if (mode == 1) {
        const Vector3 position = transform()->position();
        const float flat = Vector3::Distance(Vector3(position.x, 0.0f, position.z), Vector3(point.x, 0.0f, point.z));
        // The vertical part of the push survives only when the contact lies within the player's
        // radius, seen from above; contacts further out are pushed sideways only.
        const float y = flat > PlayerRadius() ? 0.0f : direction.y;
        body->AddForceAtPosition(Vector3(direction.x, y, direction.z) * (PushForce * 15.0f), point);
    }
}

void fp_Controller::Receive_Stop() { Stop(); }

void fp_Controller::Started_Crouch() {
    if (fp_PlayerEventHandler* p = Player()) p->Run->setActive(false);
    RefreshCollider();
}

void fp_Controller::Stopped_Crouch() { RefreshCollider(); }

engine::Transform* fp_Controller::get_Value_Platform() { return Platform.get(); }
void fp_Controller::set_Value_Platform(engine::Transform* value) { Platform = value; }
Vector3 fp_Controller::get_Value_Position() { return transform()->position(); }
// Goes through the virtual SetPosition, so the move is not measured as velocity.
void fp_Controller::set_Value_Position(Vector3 value) { SetPosition(value); }
float fp_Controller::get_Value_FallSpeed() { return FallSpeed; }
void fp_Controller::set_Value_FallSpeed(float value) { FallSpeed = value; }
Vector3 fp_Controller::get_Value_Velocity() { return MeasuredVelocity; }
// Holds only until UpdateVelocity next measures the real movement.
void fp_Controller::set_Value_Velocity(Vector3 value) { MeasuredVelocity = value; }

}  // namespace fp
