/*
 * Runs small scene behaviours from engine callbacks: clicks and triggers act at once, while the
 * animation scripts keep state between frames. Start gathers the cameras, animators or clips that
 * the later callbacks use, so it must run first. The pivot script puts a new parent above its
 * object and turns only that parent. The bobbing script adds offset differences to the position,
 * and the idle script plans its next break from the clip length plus a random pause. The browser
 * keeps one index that selects both the state played and the label shown.
 */
#include "utilities/scene/SceneAnimationScripts.h"

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Time.h"
#include "engine/widgetkit/NGUITools.h"

namespace utilities {

using engine::Random;
using engine::Vector3;

// ---- CenterCrosshair ----

void CenterCrosshair::Describe(engine::reflection::ClassBuilder<CenterCrosshair, engine::MonoBehaviour>& c) {
    c.field("crosshairTexture", &CenterCrosshair::crosshairTexture);
    c.field("destroyTag", &CenterCrosshair::destroyTag);
}

void CenterCrosshair::OnGUI() {
    engine::Texture* texture = crosshairTexture.get();
    if (!texture) return;
    // Halves in whole pixels: a screen 1920 wide and a texture 64 wide give 960 - 32 = 928 for the
    // left edge.
    const int x = engine::Screen::width() / 2 - texture->width() / 2;
    const int y = engine::Screen::height() / 2 - texture->height() / 2;
    engine::GUI::DrawTexture(engine::Rect(static_cast<float>(x), static_cast<float>(y),
                                          static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                             texture);
}

void CenterCrosshair::Update() {
    if (engine::Input::GetMouseButtonDown(0)) ShootFromCentre();
}

void CenterCrosshair::ShootFromCentre() {
    // Repeated on each shot, so a click locks the cursor again if it was released in between.
    engine::Cursor::setLockState(engine::CursorLockMode::Locked);
    // A main camera must exist when the shot is fired.
    const engine::Camera& camera = *engine::Ref<engine::Camera>(engine::Camera::main());
    const Vector3 centre(static_cast<float>(engine::Screen::width() / 2),
                         static_cast<float>(engine::Screen::height() / 2), 0.0f);
    engine::RaycastHit hit;
    // Only the first collider hit within kReach counts, so an object with another tag shields a
    // removable one behind it.
    if (!engine::Physics::Raycast(camera.ScreenPointToRay(centre), hit, kReach)) return;
    engine::Collider* collider = hit.collider.get();
    // Destroys the whole game object that carries the collider, not just the collider.
    if (collider && collider->CompareTag(destroyTag)) engine::Object::Destroy(collider->gameObject());
}

// ---- CameraFacingPivot ----

void CameraFacingPivot::Describe(engine::reflection::ClassBuilder<CameraFacingPivot, engine::MonoBehaviour>& c) {
    c.field("targetCamera", &CameraFacingPivot::targetCamera);
    c.field("faceCamera", &CameraFacingPivot::faceCamera);
    c.field("useMainCamera", &CameraFacingPivot::useMainCamera);
}

void CameraFacingPivot::Start() {
    if (useMainCamera) {
        targetCamera = engine::Camera::main();
        // Using the main camera also switches facing on, overriding a faceCamera set to false.
        faceCamera = true;
    }
    self_ = transform();
    // With useMainCamera off, targetCamera must be assigned before Start. The transform is kept
    // here, so a later change of targetCamera does not alter what Update follows.
    camera_ = targetCamera->transform();
    // Read before the object is moved under the pivot, since parent() would return the pivot
    // afterwards.
    engine::Transform* formerParent = self_->parent();
    pivot_ = engine::GameObject::Create(std::string(names::kPivotPrefix) + gameObject()->name());
    pivotTransform_ = pivot_->transform();
    // The pivot takes the object's position before adopting it, so the object sits at the pivot's
    // origin and turns in place instead of swinging around it.
    pivotTransform_->setPosition(self_->position());
    self_->SetParent(pivotTransform_.get());
    // Puts the pivot where the object was in the hierarchy, so it still moves with the former
    // parent.
    pivotTransform_->SetParent(formerParent);
}

void CameraFacingPivot::Update() {
    if (!faceCamera) return;
    const engine::Quaternion facing = camera_->rotation();
    // Aims against the camera's view direction, not at the camera's position, so objects at the
    // edge of the view stay parallel to the screen. An unrotated camera looks along +z, and the
    // pivot then faces -z. Passing the camera's up makes the pivot follow its roll too.
    pivotTransform_->LookAt(pivotTransform_->position() + facing * Vector3::back, facing * Vector3::up);
}

// ---- AnimatorVariantBobber ----

void AnimatorVariantBobber::Describe(
    engine::reflection::ClassBuilder<AnimatorVariantBobber, engine::MonoBehaviour>& c) {
    c.field("variantCount", &AnimatorVariantBobber::variantCount);
    c.field("bobSpeed", &AnimatorVariantBobber::bobSpeed);
    c.field("bobAmplitude", &AnimatorVariantBobber::bobAmplitude);
}

// Each axis has its own phase in degrees and its own amplitude; an amplitude of 0 keeps that axis
// still.
Vector3 AnimatorVariantBobber::BobOffset() const {
    constexpr float toRadians = 0.017453292f;
    return Vector3(std::sin(phase_.x * toRadians) * bobAmplitude.x, std::sin(phase_.y * toRadians) * bobAmplitude.y,
                   std::sin(phase_.z * toRadians) * bobAmplitude.z);
}

void AnimatorVariantBobber::Start() {
    animator_ = GetComponent<engine::Animator>();
    // Separate random phases keep the axes, and several characters, from moving in step.
    phase_ = Vector3(static_cast<float>(Random::Range(0, 360)), static_cast<float>(Random::Range(0, 360)),
                     static_cast<float>(Random::Range(0, 360)));
    // Taken from the starting phase so that the first Update adds a zero difference and the
    // character does not jump.
    lastOffset_ = BobOffset();
}

void AnimatorVariantBobber::Update() {
    engine::Animator& animator = *animator_;
    if (!animator.GetCurrentAnimatorStateInfo(0).IsTag(names::kVariantTag)) {
        // Leaving the tagged state arms the next choice, so one variant is picked per entry rather
        // than one per frame. As armed_ starts false, a character that begins in the tagged state
        // must leave and re-enter it first.
        armed_ = true;
    } else if (armed_) {
        // The integer Range leaves out its upper bound, so a variantCount of 2 gives 0, 1 or 2.
        const int variant = Random::Range(0, variantCount + 1);
        animator.SetInteger(names::kVariantParameter, variant);
        armed_ = false;
        engine::Debug::Log(std::string(names::kVariantChosen) + std::to_string(variant), this);
    }
    const Vector3 offset = BobOffset();
    // Removes the old offset and adds the new one, which leaves movement from other sources
    // intact.
    transform()->setPosition(transform()->position() + offset - lastOffset_);
    lastOffset_ = offset;
    const float dt = engine::Time::deltaTime();
    phase_.x = engine::Mathf::MoveTowardsAngle(phase_.x, phase_.x + bobSpeed.x * dt, bobSpeed.x * dt);
    phase_.y = engine::Mathf::MoveTowardsAngle(phase_.y, phase_.y + bobSpeed.y * dt, bobSpeed.y * dt);
    phase_.z = engine::Mathf::MoveTowardsAngle(phase_.z, phase_.z + bobSpeed.z * dt, bobSpeed.z * dt);
}

// ---- Player triggers ----

void PlayerTriggerCrossFade::Describe(
    engine::reflection::ClassBuilder<PlayerTriggerCrossFade, engine::MonoBehaviour>& c) {
    using C = PlayerTriggerCrossFade;
    c.field("target", &C::target);
    c.field("stateName", &C::stateName);
    c.field("layer", &C::layer);
    c.field("transitionDuration", &C::transitionDuration);
    c.field("destroyAfter", &C::destroyAfter);
}

void PlayerTriggerCrossFade::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag(names::kPlayerTag)) return;
    // A target that is set must carry an Animator; an unset one only skips the fade.
    if (engine::GameObject* t = target.get())
        engine::Ref<engine::Animator>(t->GetComponent<engine::Animator>())
            ->CrossFade(stateName, transitionDuration, layer);
    // Removes this trigger's object, not the target, and does so even when no target is set.
    if (destroyAfter) engine::Object::Destroy(gameObject());
}

void PlayerTriggerEvent::Describe(engine::reflection::ClassBuilder<PlayerTriggerEvent, engine::MonoBehaviour>& c) {
    c.field("triggered", &PlayerTriggerEvent::triggered_);
}

void PlayerTriggerEvent::OnTriggerEnter(engine::Collider* other) {
    // Nothing is disabled afterwards, so the event fires again each time the player enters.
    if (other && other->CompareTag(names::kPlayerTag)) triggered_.Invoke();
}

// ---- IdleBreakPlayer ----

void IdleBreakPlayer::Describe(engine::reflection::ClassBuilder<IdleBreakPlayer, engine::MonoBehaviour>&) {}

void IdleBreakPlayer::Start() {
    animation_ = GetComponentInChildren<engine::Animation>();
    if (!animation_) {
        engine::Debug::LogWarning(engine::NGUITools::GetHierarchy(gameObject()) + std::string(names::kNoAnimation), this);
        // Destroy takes effect later in the frame, so Update has to cope with an empty break list
        // in the meantime.
        engine::Object::Destroy(this);
        return;
    }
    breaks_.clear();
    for (engine::AnimationState* state : animation_->states()) {
        engine::AnimationClip* clip = state->clip();
        const std::string& name = clip ? clip->name() : state->name();
        // The exact name is tested first because it would also pass the prefix test below and be
        // taken for a break.
        if (name == names::kIdleClip) {
            state->setLayer(0);
            idle_ = clip;
            animation_->Play(state->name());
        } else if (name.starts_with(names::kIdleClip)) {
            // Breaks sit one layer above the idle, so they play over it and the idle shows again
            // when they end.
            state->setLayer(1);
            breaks_.emplace_back(clip);
        }
    }
    if (breaks_.empty()) engine::Object::Destroy(this);
}

void IdleBreakPlayer::Update() {
    // nextBreak_ starts at 0, so the first break comes almost as soon as the game clock runs.
    if (breaks_.empty() || engine::Time::time() <= nextBreak_) return;
    const int count = static_cast<int>(breaks_.size());
    int index = 0;
    float pause = 0.0f;
    if (count == 1) {
        pause = Random::Range(5.0f, 15.0f);
    } else {
        index = Random::Range(0, count - 1);
        // Steps past a repeat, wrapping at the end. With three breaks, drawing 1 again after 1
        // plays 2.
        if (index == lastIndex_) index = index + 1 < count ? index + 1 : 0;
        pause = Random::Range(2.0f, 8.0f);
    }
    lastIndex_ = index;
    engine::AnimationClip& clip = *breaks_.at(static_cast<std::size_t>(index));
    // The pause counts from the end of the clip: at time 10, a 3 second clip and a pause of 5 put
    // the next break at 18.
    nextBreak_ = engine::Time::time() + clip.length() + pause;
    animation_->CrossFade(clip.name());
}

// ---- AnimatorStateBrowser ----

void AnimatorStateBrowser::Describe(engine::reflection::ClassBuilder<AnimatorStateBrowser, engine::MonoBehaviour>&) {}

void AnimatorStateBrowser::Start() {
    index_ = 0;
    // The named group must be in the scene when Start runs.
    const engine::GameObject& group = *engine::Ref<engine::GameObject>(engine::GameObject::Find(names::kBrowserObject));
    animators_.clear();
    for (engine::Animator* a : group.GetComponentsInChildren<engine::Animator>()) animators_.emplace_back(a);
    // Plays the first state at once so that the animators match the label from the start.
    PlayCurrent();
}

void AnimatorStateBrowser::PlayCurrent() {
    for (const auto& a : animators_) {
        // Animators whose reference has become empty are skipped; the rest still change state.
        if (engine::Animator* animator = a.get()) {
            animator->setSpeed(1.0f);
            animator->Play(names::kBrowserStates[index_]);
        }
    }
}

void AnimatorStateBrowser::OnGUI() {
    constexpr int count = static_cast<int>(std::size(names::kBrowserStates));
    if (engine::GUI::Button(engine::Rect(50, 50, 50, 50), names::kBrowserBack)) {
        // Wraps both ways, keeping index_ within the state list: with four states, back from 0
        // gives 3 and next from 3 gives 0.
        index_ = index_ == 0 ? count - 1 : index_ - 1;
        PlayCurrent();
    }
    if (engine::GUI::Button(engine::Rect(160, 50, 50, 50), names::kBrowserNext)) {
        index_ = index_ + 1 >= count ? 0 : index_ + 1;
        PlayCurrent();
    }
    // Drawn after the buttons, so it already shows the state chosen in this call.
    engine::GUI::Label(engine::Rect(240, 50, 200, 100), names::kBrowserStates[index_]);
}

}  // namespace utilities
