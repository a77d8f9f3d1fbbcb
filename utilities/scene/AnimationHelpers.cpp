/*
 * Independent components that write to an Animator or, in one case, to the states of a legacy
 * Animation. Start does the look-ups and takes the starting values that later calls rely on, such
 * as the last position, the Animator's original speed or the run factor. Those with an Update turn
 * time, movement or input into parameters or playback speed each frame, while the freeze waits for
 * a collision callback. They share no state, but two of them set an Animator's speed, so on the
 * same Animator the last write wins.
 */
#include "utilities/scene/AnimationHelpers.h"

#include "effects/controller/EffectController.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/coroutines/Waits.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/Time.h"

namespace utilities {

using engine::Input;
using engine::Vector3;

// ---- AnimatorStateIntro ----

void AnimatorStateIntro::Describe(engine::reflection::ClassBuilder<AnimatorStateIntro, engine::MonoBehaviour>& c) {
    using C = AnimatorStateIntro;
    c.field("firstState", &C::firstState);
    c.field("secondState", &C::secondState);
    c.field("delay", &C::delay);
    c.field("animator", &C::animator);
}

void AnimatorStateIntro::Start() { StartCoroutine(Intro()); }

// With the default delay of 1 the changes come at about 0, 1 and 2 seconds. The last one is a
// cross-fade, so the return to firstState is blended and not a hard cut.
engine::IEnumerator AnimatorStateIntro::Intro() {
    animator->Play(firstState);
    co_await engine::WaitForSeconds(delay);
    animator->Play(secondState);
    co_await engine::WaitForSeconds(delay);
    animator->CrossFade(firstState, 0.3f);
}

// ---- AnimatorSpeedFromMotion ----

void AnimatorSpeedFromMotion::Describe(
    engine::reflection::ClassBuilder<AnimatorSpeedFromMotion, engine::MonoBehaviour>& c) {
    using C = AnimatorSpeedFromMotion;
    c.field("animator", &C::animator);
    c.field("crossFadeTime", &C::crossFadeTime);
    c.field("dampTime", &C::dampTime);
    c.field("speedScale", &C::speedScale);
    c.method("PlayState", &C::PlayState);
}

int AnimatorSpeedFromMotion::SpeedId() {
    static const int id = engine::Animator::StringToHash(names::kSpeedParameter);
    return id;
}

// Seeds lastPosition_ so that the first Update measures movement since Start and not the distance
// from the origin. The look-up replaces an animator assigned beforehand.
void AnimatorSpeedFromMotion::Start() {
    lastPosition_ = transform()->position();
    animator = GetComponentInChildren<engine::Animator>();
}

void AnimatorSpeedFromMotion::Update() {
    const float dt = engine::Time::deltaTime();
    // A zero frame time would be a division by zero below. Returning before lastPosition_ is
    // updated means that movement made meanwhile is counted in the next frame that has time in it.
    if (dt == 0.0f) return;
    const Vector3 position = transform()->position();
    // Speed ignores direction: 0.1 units in 0.02 s gives 5, which speedScale then multiplies.
    // dampTime lets the parameter approach that value gradually.
    const float speed = Vector3::Distance(position, lastPosition_) / dt;
    animator->SetFloat(SpeedId(), speed * speedScale, dampTime, dt);
    lastPosition_ = position;
}

void AnimatorSpeedFromMotion::PlayState(std::string stateName) { animator->CrossFade(stateName, crossFadeTime); }

// ---- ClipSpeedTable ----

void ClipSpeedTable::Describe(engine::reflection::ClassBuilder<ClipSpeedTable, engine::MonoBehaviour>&) {}

// Runs once, so later changes to clipSpeeds have no effect. States without an entry keep their
// speed.
void ClipSpeedTable::Start() {
    const engine::Animation& animation = *engine::Ref<engine::Animation>(GetComponent<engine::Animation>());
    for (engine::AnimationState* state : animation.states()) {
        for (const ClipSpeed& entry : clipSpeeds) {
            // Clips are compared by identity, not by name, and an entry with an empty clip is
            // skipped.
            if (entry.clip.get() && entry.clip.get() == state->clip()) {
                state->setSpeed(entry.speed);
                // When a clip is listed twice, the first entry wins.
                break;
            }
        }
    }
}

// ---- AnimatorSpeedCurve ----

void AnimatorSpeedCurve::Describe(engine::reflection::ClassBuilder<AnimatorSpeedCurve, engine::MonoBehaviour>& c) {
    c.field("speedCurve", &AnimatorSpeedCurve::speedCurve);
    c.field("curveDuration", &AnimatorSpeedCurve::curveDuration);
}

void AnimatorSpeedCurve::Start() {
    root_ = transform()->root();
    // The search begins at the parent, so an Animator on this object itself is passed over, and it
    // ends at the nearest one above.
    for (engine::Transform* t = transform()->parent(); t; t = t->parent()) {
        if (engine::Animator* found = t->GetComponent<engine::Animator>()) {
            animator_ = found;
            // Taken before Update first changes the speed, because each frame scales this value
            // and not the previous frame's result.
            baseSpeed_ = found->speed();
            break;
        }
    }
}

void AnimatorSpeedCurve::Update() {
    engine::Animator* found = animator_.get();
    if (!found || speedCurve.length() == 0) return;
    elapsed_ += engine::Time::deltaTime();
    // At 0.5 s of a 2 s duration the curve is read at 0.25. The product is clamped to 0..1: with a
    // base speed of 1.5, a curve value of 0.5 gives 0.75, but a value of 1 gives 1 and not 1.5.
    // elapsed_ is not wrapped, so past the duration the reading point goes beyond 1.
    found->setSpeed(engine::Mathf::Clamp01(speedCurve.Evaluate(elapsed_ / curveDuration) * baseSpeed_));
}

// ---- EffectAnimatorFreeze ----

void EffectAnimatorFreeze::Describe(engine::reflection::ClassBuilder<EffectAnimatorFreeze, engine::MonoBehaviour>& c) {
    c.field("animator", &EffectAnimatorFreeze::animator);
    c.method("OnEffectCollision", &EffectAnimatorFreeze::OnEffectCollision);
}

void EffectAnimatorFreeze::Start() {
    // Read before the handler is registered, so that a collision cannot make 0 the stored speed.
    storedSpeed_ = animator->speed();
    controller_ = effects::FindEffectController(*this);
    if (effects::EffectController* found = controller_.get())
        found->AddCollisionEnterHandler(
            effects::CollisionHandler::Method(this, &EffectAnimatorFreeze::OnEffectCollision));
    started_ = true;
}

void EffectAnimatorFreeze::OnEnable() {
    // The first OnEnable comes before Start, when storedSpeed_ is still its default; started_
    // keeps that default from replacing the Animator's own speed. Later activations undo the
    // freeze.
    if (started_) animator->setSpeed(storedSpeed_);
}

void EffectAnimatorFreeze::OnEffectCollision(engine::Object*, const effects::CollisionInfo&) { animator->setSpeed(0.0f); }

// ---- AnimationKeyTester ----

void AnimationKeyTester::Describe(engine::reflection::ClassBuilder<AnimationKeyTester, engine::MonoBehaviour>& c) {
    using C = AnimationKeyTester;
    c.field("animator", &C::animator);
    c.field("controller", &C::controller);
    c.field("mode", &C::mode);
    c.field("moveSpeed", &C::moveSpeed);
    c.field("speedFactor", &C::speedFactor);
    c.field("turnSpeed", &C::turnSpeed);
    c.field("gravity", &C::gravity);
}

void AnimationKeyTester::Start() {
    animator = GetComponent<engine::Animator>();
    controller = GetComponent<engine::CharacterController>();
    walkFactor_ = 1.0f;
    // Saved here because Update overwrites speedFactor with whichever factor is in use.
    runFactor_ = speedFactor;
}

void AnimationKeyTester::Update() {
    engine::Animator& anim = *animator;
    if (Input::GetKey(names::kModeOnKey)) {
        anim.SetInteger(names::kModeParameter, 1);
        mode = true;
    }
    if (Input::GetKey(names::kModeOffKey)) {
        anim.SetInteger(names::kModeParameter, 0);
        mode = false;
    }

    // One action is sent per frame, and each later test overrides the earlier ones, so their order
    // is their priority: with the move key held, a left click sends 3 instead of 1 or 2. Without
    // input, 0 is sent.
    int action = 0;
    if (Input::GetKey(names::kMoveKey)) {
        action = mode ? 2 : 1;
        speedFactor = mode ? runFactor_ : walkFactor_;
    }
    if (Input::GetMouseButtonDown(0)) action = 3;
    if (Input::GetMouseButtonDown(1)) action = 4;
    if (Input::GetMouseButtonDown(2)) action = 6;
    if (Input::GetKeyUp(names::kTesterReleaseKey)) action = 20;
    if (Input::GetKeyDown(names::kTesterHoldKey)) action = 8;
    if (Input::GetKeyUp(names::kTesterHoldKey)) action = 9;
    if (Input::GetKeyDown(names::kTesterKey12)) action = 12;
    if (Input::GetKeyDown(names::kTesterKey13)) action = 13;
    // The integer Range excludes its upper bound, so this draws 0 or 1.
    if (Input::GetKeyDown(names::kTesterRandomKey)) action = engine::Random::Range(0, 2) == 0 ? 10 : 11;
    if (Input::GetKeyDown(names::kTesterKey16)) action = 16;

    engine::CharacterController& body = *controller;
    const float dt = engine::Time::deltaTime();
    // Steering works only on the ground, where the direction is rebuilt and the fall speed
    // cleared. In the air the last horizontal direction is kept while gravity adds up in y.
    if (body.isGrounded()) {
        moveDirection_ = transform()->forward() * Input::GetAxis(names::kVertical) * moveSpeed * speedFactor;
        transform()->Rotate(Vector3::up, Input::GetAxis(names::kHorizontal) * turnSpeed * dt);
        if (Input::GetButton(names::kJump)) action = 7;
    }
    anim.SetInteger(names::kActionParameter, action);
    // Frame time enters twice, once to turn gravity into velocity and once to turn velocity into
    // distance. With gravity 20 and dt 0.02, y drops by 0.4 per frame, and from rest the first
    // step is 0.008.
    moveDirection_.y -= gravity * dt;
    body.Move(moveDirection_ * dt);
}

}  // namespace utilities
