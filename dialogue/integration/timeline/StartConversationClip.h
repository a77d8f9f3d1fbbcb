#pragma once
// A timeline clip that starts a conversation when it becomes active (the conversation track's
// mixer reads it). The conversant is a scene object, so the clip names it by an exposed
// reference that the playing director resolves.

#include <string>

#include "dialogue/integration/timeline/DialogueClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/timeline/ExposedReference.h"
#include "engine/timeline/PlayableBehaviour.h"

namespace dialogue {

class StartConversationBehaviour : public engine::PlayableBehaviour {
public:
    StartConversationBehaviour() = default;
    StartConversationBehaviour(const StartConversationBehaviour&) = default;

    // (Optional) The other participant; filled from the clip's reference when the playable is made.
    engine::Ref<engine::Transform> conversant;
    // The conversation to start.
    std::string conversation;
    // Jump to a specific dialogue entry instead of starting from the conversation's START node.
    bool jumpToSpecificEntry = false;
    // Dialogue entry to jump to; below 1 the conversation starts at its beginning.
    int entryID = 0;
};

class StartConversationClip : public DialogueClip<StartConversationBehaviour> {
public:
    engine::ExposedReference<engine::Transform> conversant;

    engine::Playable CreatePlayable(engine::PlayableGraph graph, engine::GameObject* owner) override;
};

}  // namespace dialogue
