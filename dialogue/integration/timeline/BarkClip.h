#pragma once
// A timeline clip that makes the bark track's bound character bark, a line of a conversation or
// a literal text, when it becomes active (the bark track's mixer reads it).

#include <string>

#include "dialogue/integration/timeline/DialogueClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/timeline/ExposedReference.h"
#include "engine/timeline/PlayableBehaviour.h"

namespace dialogue {

class BarkBehaviour : public engine::PlayableBehaviour {
public:
    BarkBehaviour() = default;
    BarkBehaviour(const BarkBehaviour&) = default;

    // Bark a line of a conversation (true) or a literal text (false).
    bool useConversation = true;
    std::string conversation;
    std::string text;
    // Set from the clip's reference when the playable is made.
    engine::Ref<engine::Transform> listener;

    // What the editor preview shows: the text, or the conversation title marked as one.
    std::string GetEditorBarkText() const;
};

class BarkClip : public DialogueClip<BarkBehaviour> {
public:
    engine::ExposedReference<engine::Transform> listener;

    engine::Playable CreatePlayable(engine::PlayableGraph graph, engine::GameObject* owner) override;
};

}  // namespace dialogue
