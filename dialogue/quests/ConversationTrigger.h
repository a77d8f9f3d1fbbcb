#pragma once
// Starts a conversation when its trigger event happens (typically the player using an NPC or
// walking into a volume), and can stop it again when a participant leaves the volume.

#include "dialogue/quests/ConversationStarter.h"

namespace dialogue {

class ConversationTrigger : public DialogueEventTrigger<ConversationStarter> {
public:
    static void Describe(
        engine::reflection::ClassBuilder<ConversationTrigger, DialogueEventTrigger<ConversationStarter>>& c);

    // The primary actor (e.g., player). If unassigned, the GameObject that triggered the conversation.
    engine::Ref<engine::Transform> actor;
    // Stop the triggered conversation if this GameObject receives OnTriggerExit.
    bool stopConversationOnTriggerExit = false;

    // Seconds after an enter during which an exit does not stop the conversation.
    static constexpr float MinimumStaySeconds = 0.2f;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    // No 2D trigger enter: left to the engine as not handled.
    void OnTriggerEnter2D(engine::Collider2D* other) override { engine::MonoBehaviour::OnTriggerEnter2D(other); }
    void OnTriggerExit(engine::Collider* other) override { HandleTriggerExit(TransformOf(other)); }
    void OnTriggerExit2D(engine::Collider2D* other) override { HandleTriggerExit(TransformOf(other)); }
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

    void HandleTriggerEnter(engine::Transform* other);
    void HandleTriggerExit(engine::Transform* other);

    static constexpr std::string_view StopOnExitMessage = "{0} Stopping conversation because {1} exited trigger area.";

protected:
    void FireTrigger(engine::Transform* interactor) override;
    engine::Transform* EventlessInteractor() override { return actor.get(); }

private:
    void StartWithOther(DialogueTriggerEvent event, engine::Transform* other);
    float earliestExitTime = 0.0f;
};

}  // namespace dialogue
