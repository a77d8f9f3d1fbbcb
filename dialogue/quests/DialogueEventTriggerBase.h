#pragma once
// What every trigger component shares: the once flag, the events that can fire a trigger, the
// fixed way engine messages map onto them (DialogueEventTrigger), and the guarded start that
// keeps a trigger's own actions from re-entering it.

#include <cstdint>
#include <string>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/conversation/ConversationController.h"
#include "dialogue/quests/BarkController.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

// A trigger holds exactly one and compares it with equality.
enum class DialogueTriggerEvent : std::int32_t {
    OnBarkEnd = 1,
    OnConversationEnd = 2,
    OnSequenceEnd = 4,
    OnTriggerEnter = 8,  // also the 2D trigger enter and the 2D collision enter
    OnStart = 16,
    OnUse = 32,
    OnEnable = 64,
    OnTriggerExit = 128,  // also the 2D trigger exit and both collision exits
    OnDisable = 256,
    OnDestroy = 512,
    OnCollisionEnter = 2048,  // 3D only
};

class DialogueEventTriggerBase : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DialogueEventTriggerBase, engine::MonoBehaviour>& c);

    // Only trigger once for this instance of the scene, then destroy this component. Not kept
    // across scene changes or saved games: persistent data components do that.
    bool once = false;

    // Destroys this component (not its object), deferred, when once is set.
    void DestroyIfOnce();

protected:
    DialogueEventTriggerBase() = default;
    DialogueEventTriggerBase(const DialogueEventTriggerBase&) = default;
};

// Sets a busy flag for one start attempt and clears it on every exit, exceptions included; a
// second attempt while the flag is set does not enter.
class TriggerBusyGuard {
public:
    explicit TriggerBusyGuard(bool& busy) : busy_(busy), entered_(!busy) { busy_ = true; }
    ~TriggerBusyGuard() {
        if (entered_) busy_ = false;
    }
    TriggerBusyGuard(const TriggerBusyGuard&) = delete;
    TriggerBusyGuard& operator=(const TriggerBusyGuard&) = delete;
    explicit operator bool() const noexcept { return entered_; }

private:
    bool& busy_;
    bool entered_;
};

// The engine-message table of the trigger components over any trigger base. A component gives
// its guarded start (FireTrigger, with the interactor) and the interactor of the messages that
// carry none (EventlessInteractor: none, or its configured actor).
template <class Base>
class DialogueEventTrigger : public Base {
public:
    using Self = DialogueEventTrigger<Base>;
    static void Describe(engine::reflection::ClassBuilder<Self, Base>& c) {
        c.method(BarkController::BarkEndMessage, &Self::OnBarkEnd);
        c.method(ConversationController::ConversationEndMessage, &Self::OnConversationEnd);
        c.method(SequencerTexts::SequenceEndMessage, &Self::OnSequenceEnd);
        c.method(UseMessage, static_cast<void (Self::*)(engine::Transform*)>(&Self::OnUse));
        c.method(UseMessage, static_cast<void (Self::*)(std::string)>(&Self::OnUse));
        c.method(UseMessage, static_cast<void (Self::*)()>(&Self::OnUse));
        c.method(LevelWillBeUnloadedMessage, &Self::OnLevelWillBeUnloaded);
    }

    DialogueTriggerEvent trigger = DialogueTriggerEvent::OnUse;

    virtual void OnBarkEnd(engine::Transform* actor) { FireOn(DialogueTriggerEvent::OnBarkEnd, actor); }
    virtual void OnConversationEnd(engine::Transform* actor) { FireOn(DialogueTriggerEvent::OnConversationEnd, actor); }
    virtual void OnSequenceEnd(engine::Transform* actor) { FireOn(DialogueTriggerEvent::OnSequenceEnd, actor); }
    virtual void OnUse(engine::Transform* actor) { FireOn(DialogueTriggerEvent::OnUse, actor); }
    virtual void OnUse(std::string message) { FireOn(DialogueTriggerEvent::OnUse, EventlessInteractor()); }
    virtual void OnUse() { FireOn(DialogueTriggerEvent::OnUse, EventlessInteractor()); }
    // Before the scene is torn down, OnDisable and OnDestroy triggers must not fire.
    virtual void OnLevelWillBeUnloaded() { listenForOnDestroy = false; }
    void OnApplicationQuit() override {
        Base::OnApplicationQuit();
        listenForOnDestroy = false;
    }

    void OnTriggerEnter(engine::Collider* other) override { FireOn(DialogueTriggerEvent::OnTriggerEnter, TransformOf(other)); }
    void OnTriggerEnter2D(engine::Collider2D* other) override {
        FireOn(DialogueTriggerEvent::OnTriggerEnter, TransformOf(other));
    }
    void OnTriggerExit(engine::Collider* other) override { FireOn(DialogueTriggerEvent::OnTriggerExit, TransformOf(other)); }
    void OnTriggerExit2D(engine::Collider2D* other) override {
        FireOn(DialogueTriggerEvent::OnTriggerExit, TransformOf(other));
    }
    void OnCollisionEnter(const engine::Collision& collision) override {
        FireOn(DialogueTriggerEvent::OnCollisionEnter, TransformOf(collision.collider.get()));
    }
    void OnCollisionEnter2D(const engine::Collision2D& collision) override {
        FireOn(DialogueTriggerEvent::OnTriggerEnter, TransformOf(collision.collider.get()));
    }
    void OnCollisionExit(const engine::Collision& collision) override {
        FireOn(DialogueTriggerEvent::OnTriggerExit, TransformOf(collision.collider.get()));
    }
    void OnCollisionExit2D(const engine::Collision2D& collision) override {
        FireOn(DialogueTriggerEvent::OnTriggerExit, TransformOf(collision.collider.get()));
    }

    // The one-frame delay lets other components finish their own Start and OnEnable first.
    void Start() override {
        Base::Start();
        if (trigger == DialogueTriggerEvent::OnStart) this->StartCoroutine(FireAfterOneFrame());
    }
    void OnEnable() override {
        Base::OnEnable();
        listenForOnDestroy = true;
        if (trigger == DialogueTriggerEvent::OnEnable) this->StartCoroutine(FireAfterOneFrame());
    }
    void OnDisable() override {
        Base::OnDisable();
        if (listenForOnDestroy && trigger == DialogueTriggerEvent::OnDisable) FireTrigger(EventlessInteractor());
    }
    void OnDestroy() override {
        Base::OnDestroy();
        if (listenForOnDestroy && trigger == DialogueTriggerEvent::OnDestroy) FireTrigger(EventlessInteractor());
    }

    bool ListensForOnDestroy() const noexcept { return listenForOnDestroy; }

protected:
    DialogueEventTrigger() = default;
    DialogueEventTrigger(const DialogueEventTrigger&) = default;

    // The component's guarded start. Not pure: the class registry describes no abstract class.
    virtual void FireTrigger(engine::Transform* interactor) {}
    virtual engine::Transform* EventlessInteractor() { return nullptr; }

    // Fires when the component is enabled and set to that event.
    void FireOn(DialogueTriggerEvent event, engine::Transform* interactor) {
        if (this->enabled() && trigger == event) FireTrigger(interactor);
    }
    static engine::Transform* TransformOf(engine::Component* component) {
        return component ? component->transform() : nullptr;
    }

    bool listenForOnDestroy = false;

private:
    engine::IEnumerator FireAfterOneFrame() {
        co_await nullptr;
        FireTrigger(EventlessInteractor());
    }
};

}  // namespace dialogue
