#pragma once
// Barks when its trigger event happens: at the entering object, or at its target when it has
// one (the condition is still tested with the entering object).

#include "dialogue/quests/BarkStarter.h"

namespace dialogue {

class BarkTrigger : public DialogueEventTrigger<BarkStarter> {
public:
    static void Describe(engine::reflection::ClassBuilder<BarkTrigger, DialogueEventTrigger<BarkStarter>>& c);

    // The target that the bark is directed to. If assigned, the target will get an OnBarkEnd event.
    engine::Ref<engine::Transform> target;

    void OnTriggerEnter(engine::Collider* other) override { BarkAtOther(DialogueTriggerEvent::OnTriggerEnter, TransformOf(other)); }
    void OnTriggerEnter2D(engine::Collider2D* other) override {
        BarkAtOther(DialogueTriggerEvent::OnTriggerEnter, TransformOf(other));
    }
    void OnTriggerExit(engine::Collider* other) override { BarkAtOther(DialogueTriggerEvent::OnTriggerExit, TransformOf(other)); }
    void OnTriggerExit2D(engine::Collider2D* other) override {
        BarkAtOther(DialogueTriggerEvent::OnTriggerExit, TransformOf(other));
    }
    void OnCollisionEnter(const engine::Collision& collision) override {
        BarkAtOther(DialogueTriggerEvent::OnCollisionEnter, TransformOf(collision.collider.get()));
    }
    void OnCollisionEnter2D(const engine::Collision2D& collision) override {
        BarkAtOther(DialogueTriggerEvent::OnTriggerEnter, TransformOf(collision.collider.get()));
    }
    void OnCollisionExit(const engine::Collision& collision) override {
        BarkAtOther(DialogueTriggerEvent::OnTriggerExit, TransformOf(collision.collider.get()));
    }
    void OnCollisionExit2D(const engine::Collision2D& collision) override {
        BarkAtOther(DialogueTriggerEvent::OnTriggerExit, TransformOf(collision.collider.get()));
    }

protected:
    // Actor messages bark at the target, else at the actor; eventless ones at the target.
    void FireTrigger(engine::Transform* interactor) override;
    engine::Transform* EventlessInteractor() override { return target.get(); }

private:
    void BarkAtOther(DialogueTriggerEvent event, engine::Transform* other);
};

}  // namespace dialogue
