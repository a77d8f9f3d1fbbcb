/*
 * Splits the tremor in two: Trigger does the one-time work and books two timers, while Update
 * makes the per-frame changes for as long as triggered_ is set. Awake finds the objects and stores
 * their start values, which OnEnable writes back, so Awake has to run first.
 */
#include "framework/components/fp_TremorEffect.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"

namespace fp {

void fp_TremorEffect::Describe(engine::reflection::ClassBuilder<fp_TremorEffect, engine::MonoBehaviour>& c) {
    c.field("TremorSound", &fp_TremorEffect::TremorSound);
    c.method("Trigger", &fp_TremorEffect::Trigger);
    c.method("SendDoneMessage", &fp_TremorEffect::SendDoneMessage);
    c.method("ClearTriggered", &fp_TremorEffect::ClearTriggered);
}

// A copy keeps the inspector value only; it finds its own objects when it wakes.
fp_TremorEffect::fp_TremorEffect(const fp_TremorEffect& other)
    : engine::MonoBehaviour(other), TremorSound(other.TremorSound) {}

fp_FirstPersonEventHandler* fp_TremorEffect::Player() const noexcept { return player_.get(); }

engine::GameObject* fp_TremorEffect::Target() {
    // The flag, not the pointer, marks the search as done, so a missing target does not cost
    // Update a new scene search each frame.
    if (!targetSearched_) {
        targetSearched_ = true;
        target_ = engine::GameObject::Find(kTargetName);
    }
    return target_.get();
}

engine::Renderer* fp_TremorEffect::TargetRenderer() {
    if (!rendererSearched_) {
        engine::GameObject* target = Target();
        if (!target) return nullptr;  // searched again once the object is known
        rendererSearched_ = true;
        renderer_ = target->GetComponent<engine::Renderer>();
    }
    return renderer_.get();
}

void fp_TremorEffect::Awake() {
    player_ = engine::Object::FindObjectOfType<fp_FirstPersonEventHandler>();
    if (fp_FirstPersonEventHandler* player = Player()) playerAudio_ = player->GetComponent<engine::AudioSource>();
    ownAudio_ = GetComponent<engine::AudioSource>();
    if (engine::GameObject* target = Target()) {
        savedPosition_ = target->transform()->localPosition();
        if (engine::Renderer* renderer = TargetRenderer()) savedColor_ = renderer->material()->color();
        companion_ = target->GetComponentInChildren<engine::Animator>();
    }
    if (engine::Animator* companion = companion_.get()) savedSetting_ = companion->speed();
}

void fp_TremorEffect::OnEnable() {
    if (fp_FirstPersonEventHandler* player = Player()) player->Register(this);
    if (engine::GameObject* target = Target()) {
        target->transform()->setLocalPosition(savedPosition_);
        if (engine::Renderer* renderer = TargetRenderer()) renderer->material()->setColor(savedColor_);
    }
    if (engine::AudioSource* audio = ownAudio_.get()) {
        audio->setPitch(1.0f);
        audio->setVolume(1.0f);
    }
    if (engine::Animator* companion = companion_.get()) companion->setSpeed(savedSetting_);
}

void fp_TremorEffect::OnDisable() {
    if (fp_FirstPersonEventHandler* player = Player()) player->Unregister(this);
}

void fp_TremorEffect::Trigger() {
    // Without this test a second call during a run would lower the target again and book a second
    // pair of timers.
    if (triggered_) return;
    triggered_ = true;
    if (engine::GameObject* target = Target()) {
        engine::Transform* t = target->transform();
        // Counts from the current position, and the end of the run does not undo it: two runs
        // without a new OnEnable leave the target 0.04 lower.
        t->setLocalPosition(t->localPosition() + engine::Vector3::down * 0.02f);
    }
    if (engine::AudioSource* audio = playerAudio_.get()) audio->PlayOneShot(TremorSound.get());
    // Without a first-person player there is no camera to shake; the rest runs as usual.
    if (fp_FirstPersonEventHandler* player = Player())
        player->CameraShake->TryStart(engine::Vector3(0.05f, 0.05f, 10.0f));
    // The callbacks are bound to this object, so the copy constructor leaves them out and a copy
    // builds its own here on its first Trigger.
    if (sendDone_.empty()) {
        sendDone_ = fp_Timer::Callback::Method(this, &fp_TremorEffect::SendDoneMessage);
        clearTriggered_ = fp_Timer::Callback::Method(this, &fp_TremorEffect::ClearTriggered);
    }
    // SendDoneMessage does not clear the flag itself, so a receiver that calls Trigger before
    // ClearTriggered has run is ignored.
    fp_Timer::In(kDuration, sendDone_);
    fp_Timer::In(kDuration, clearTriggered_);
}

void fp_TremorEffect::SendDoneMessage() { gameObject()->SendMessage(kDoneMessage); }

void fp_TremorEffect::ClearTriggered() { triggered_ = false; }

void fp_TremorEffect::Update() {
    // Once the flag is cleared, colour, pitch and animator speed stay where the last frame left
    // them until OnEnable restores them.
    if (!triggered_) return;
    const float dt = engine::Time::deltaTime();
    if (engine::Renderer* renderer = TargetRenderer()) {
        engine::Material* material = renderer->material();
        // Starts from the current colour, so each frame covers a share of what is left: at 0.02 s
        // per frame that is 3%, quick at first and then slower.
        material->setColor(engine::Color::Lerp(material->color(), savedColor_ * 0.2f, dt * 1.5f));
    }
    // Falls by 0.35 per second, about 1.05 over a three-second run, which uses up the 1.0 set by
    // OnEnable.
    if (engine::AudioSource* audio = ownAudio_.get()) audio->setPitch(audio->pitch() + dt * -0.35f);
    if (engine::Animator* companion = companion_.get()) companion->setSpeed(kTremorAnimatorSpeed);
}

}  // namespace fp
