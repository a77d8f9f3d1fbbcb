#pragma once
// Base of the components that run lists of actions when a bark, conversation or sequence of
// their object starts and ends.

#include <cstdint>
#include <optional>

#include "dialogue/quests/Condition.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class Transform;
}

namespace dialogue {

enum class DialogueEvent : std::int32_t { OnBark = 1, OnConversation = 2, OnSequence = 4 };

// Inspector hint on conversation-title fields of action records; nothing reads it while playing.
struct ConversationTitleFieldAttribute {
    int option = 0;
};

class ActOnDialogueEvent : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ActOnDialogueEvent, engine::MonoBehaviour>& c);

    // Base of every action record: the action runs only while its condition holds.
    class Action {
    public:
        Condition condition;
        virtual ~Action() = default;
    };

    // Trigger when this dialogue event occurs (0: none).
    DialogueEvent trigger = static_cast<DialogueEvent>(0);
    // Destroy this component after triggering; a Condition remembers across scene changes.
    bool once = false;

    // Each subclass runs its own lists. Not pure: the class registry describes no abstract class.
    virtual void TryStartActions(engine::Transform* actor) {}
    virtual void TryEndActions(engine::Transform* actor) {}

    void OnBarkStart(engine::Transform* actor) { RunStart(DialogueEvent::OnBark, actor); }
    void OnConversationStart(engine::Transform* actor) { RunStart(DialogueEvent::OnConversation, actor); }
    void OnSequenceStart(engine::Transform* actor) { RunStart(DialogueEvent::OnSequence, actor); }
    void OnBarkEnd(engine::Transform* actor) { RunEnd(DialogueEvent::OnBark, actor); }
    void OnConversationEnd(engine::Transform* actor) { RunEnd(DialogueEvent::OnConversation, actor); }
    void OnSequenceEnd(engine::Transform* actor) { RunEnd(DialogueEvent::OnSequence, actor); }

    void DestroyIfOnce();

protected:
    ActOnDialogueEvent() = default;
    ActOnDialogueEvent(const ActOnDialogueEvent&) = default;

private:
    void RunStart(DialogueEvent event, engine::Transform* actor);
    void RunEnd(DialogueEvent event, engine::Transform* actor);
};

}  // namespace dialogue
