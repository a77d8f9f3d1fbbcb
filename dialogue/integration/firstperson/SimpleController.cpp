/*
 * Drives a simple player from the input axes: turning, pitch, walking, animation and a use action
 * aimed at the middle of the screen. Awake finds the components, Start prepares the animation
 * layers and remembers the camera's rotation, and Update then does the work of each frame.
 * Pressing the use button starts a clip and sets an end time; a later Update that finds this time
 * past calls Use, unless it has run already. StopActions can be called from outside to drop a
 * pending use and bring the player to rest.
 */
#include "dialogue/integration/firstperson/SimpleController.h"

#include <cmath>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/firstperson/SmoothCameraWithBumper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Value.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"

namespace dialogue {

void SimpleController::Describe(engine::reflection::ClassBuilder<SimpleController, engine::MonoBehaviour>& c) {
    c.field("runSpeed", &SimpleController::runSpeed);
    c.field("turnSpeed", &SimpleController::turnSpeed);
    c.field("pitchSpeed", &SimpleController::pitchSpeed);
    c.field("minPitch", &SimpleController::minPitch);
    c.field("maxPitch", &SimpleController::maxPitch);
    c.field("useValue", &SimpleController::useValue);
    c.method("StopActions", &SimpleController::StopActions);
}

void SimpleController::Awake() {
    controller_ = engine::Ref<engine::CharacterController>(GetComponent<engine::CharacterController>());
    cameraFollow_ = engine::Ref<SmoothCameraWithBumper>(GetComponentInChildren<SmoothCameraWithBumper>());
    audio_ = engine::Ref<engine::AudioSource>(GetComponentInChildren<engine::AudioSource>());
    animation_ = engine::Ref<engine::Animation>(GetComponentInChildren<engine::Animation>());
}

void SimpleController::Start() {
    // The starting rotation is kept because Update multiplies the whole pitch onto it each frame;
    // building on the current rotation instead would add the pitch up again and again.
    if (engine::Camera* camera = engine::Camera::main()) cameraRotation_ = camera->transform()->localRotation();
    engine::Animation* animation = animation_.get();
    if (!animation) return;
    const std::string upperIdle(DemoControllerTexts::UpperIdleState);
    if (engine::AnimationClip* clip = upperIdleClip ? upperIdleClip.get() : idleClip.get()) {
        // The clip is added under a state name of its own, so the same idle clip can play on layer
        // 1 for the upper body and on the base layer for the rest.
        animation->AddClip(clip, upperIdle);
        if (engine::AnimationState* state = (*animation)[upperIdle]) {
            state->setLayer(1);
            if (upperBody) state->AddMixingTransform(upperBody.get());
        }
    }
    if (useClip) {
        if (engine::AnimationState* state = (*animation)[useClip->name()]) {
            // Sharing layer 1 with the upper idle lets the two fade into each other while the
            // walking clips go on below.
            state->setLayer(1);
            if (upperBody) state->AddMixingTransform(upperBody.get());
        }
    }
}

void SimpleController::CrossFade(const engine::AnimationClip* clip, float speed) {
    engine::Animation* animation = animation_.get();
    if (!animation || !clip) return;
    // The speed stays on the state after the fade, so it is set on each call: the run clip may
    // have been left at -1 from walking backward.
    if (engine::AnimationState* state = (*animation)[clip->name()]) state->setSpeed(speed);
    animation->CrossFade(clip->name());
}

void SimpleController::Update() {
    // While the game is paused nothing below runs, so a button press in that time starts no use.
    if (engine::Time::timeScale() <= 0.0f) return;
    engine::Transform* self = transform();
    const float turn = engine::Input::GetAxis(DemoControllerTexts::TurnAxis);
    const float look = engine::Input::GetAxis(DemoControllerTexts::LookAxis);
    const float forward = engine::Input::GetAxis(DemoControllerTexts::ForwardAxis);
    const float sideways = engine::Input::GetAxis(DemoControllerTexts::SidewaysAxis);
    const float dt = engine::Time::deltaTime();

    // Per frame, not per second: the demo's turn and pitch follow the frame rate.
    self->Rotate(engine::Vector3::up, turn * turnSpeed);
    float wantedPitch = pitch_ + look * pitchSpeed;
    // Brings the angle back by one turn before the clamp: a wanted pitch of 365 becomes 5, where
    // clamping it directly would give maxPitch.
    if (wantedPitch < -360.0f) wantedPitch += 360.0f;
    if (wantedPitch > 360.0f) wantedPitch -= 360.0f;
    pitch_ = engine::Mathf::Clamp(wantedPitch, minPitch, maxPitch);
    const engine::Quaternion pitchRotation = engine::Quaternion::AngleAxis(pitch_, -engine::Vector3::right);
    if (SmoothCameraWithBumper* follow = cameraFollow_.get())
        follow->setRotationOffset(pitchRotation);
    else if (engine::Camera* camera = engine::Camera::main())
        camera->transform()->setLocalRotation(cameraRotation_ * pitchRotation);

    // The end is looked at from the frame after the start: a clip of UseLead or less ends then.
    if (engine::Input::GetButtonDown(DemoControllerTexts::UseButton) && !useInProgress_) {
        CrossFade(useClip.get());
        useInProgress_ = true;
        useDone_ = false;
        // A clip of 1.2 seconds started at time 10 ends at 11.2 less UseLead. Without a clip the
        // length counts as 0.
        useEndTime_ = engine::Time::time() + (useClip ? useClip->length() : 0.0f) - UseLead;
    } else if (useInProgress_ && engine::Time::time() > useEndTime_) {
        if (engine::Animation* animation = animation_.get()) animation->CrossFade(DemoControllerTexts::UpperIdleState);
        useInProgress_ = false;
        // If Use was already called while the clip ran, useDone_ is true and the action is not
        // repeated.
        if (!useDone_) Use();
    }

    // The velocity member carries the smoothing from frame to frame. Movement uses these smoothed
    // values, while the clip below is chosen from the raw axes.
    forwardSpeed_ = engine::Mathf::SmoothDamp(forwardSpeed_, forward, forwardVelocity_, SpeedSmoothTime,
                                              engine::Mathf::Infinity, dt);
    sidewaysSpeed_ = engine::Mathf::SmoothDamp(sidewaysSpeed_, sideways, sidewaysVelocity_, SpeedSmoothTime,
                                               engine::Mathf::Infinity, dt);

    if (std::abs(forward) > AxisDeadZone || std::abs(sideways) > AxisDeadZone) {
        // Pure strafing has forward at 0 and so plays the run clip forward. With forward at -1 the
        // back clip plays if there is one, otherwise the run clip in reverse.
        if (forward >= 0.0f)
            CrossFade(runClip.get(), 1.0f);
        else if (forward < -AxisDeadZone && backClip)
            CrossFade(backClip.get());
        else if (forward < -AxisDeadZone)
            CrossFade(runClip.get(), -1.0f);
        // Slightly backward while strafing: the clip playing stays.
    } else {
        CrossFade(idleClip.get());
    }

    if (engine::CharacterController* cc = controller_.get()) {
        const engine::Vector3 walk =
            self->rotation() * (engine::Vector3::forward * forwardSpeed_ + engine::Vector3::right * sidewaysSpeed_);
        // Falling is a constant speed, not an acceleration. With a smoothed forward value of 1,
        // runSpeed 5 and a frame of 0.02 seconds, the step forward is 0.1.
        cc->Move(walk * runSpeed * dt + engine::Vector3::down * FallSpeed * dt);
    }
}

void SimpleController::Use() {
    // Set at the start, so the use counts as done even if there is no camera or the ray hits
    // nothing; the sound also plays in those cases.
    useDone_ = true;
    if (engine::AudioSource* audio = audio_.get(); audio && useSound) audio->PlayOneShot(useSound.get());
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(static_cast<float>(engine::Screen::width()) * 0.5f,
                                                                     static_cast<float>(engine::Screen::height()) * 0.5f, 0.0f));
    engine::RaycastHit hit;
    // The message goes to the object hit and its children with useValue as argument, and an object
    // without a receiver is accepted silently.
    if (engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, useLayerMask))
        hit.collider->gameObject()->BroadcastMessage(UseMessage, engine::reflection::Value(useValue),
                                                     engine::SendMessageOptions::DontRequireReceiver);
}

void SimpleController::StopActions() {
    CrossFade(idleClip.get());
    // Clearing the flag cancels a use still waiting for its end time, so Update will not call Use
    // for it.
    useInProgress_ = false;
    forwardSpeed_ = 0.0f;
    sidewaysSpeed_ = 0.0f;
}

}  // namespace dialogue
