// The clips that fill a behaviour's scene reference from the playing director.

#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/timeline/BarkClip.h"
#include "dialogue/integration/timeline/StartConversationClip.h"

namespace dialogue {

engine::Playable StartConversationClip::CreatePlayable(engine::PlayableGraph graph, engine::GameObject* owner) {
    auto playable = CreateBehaviourPlayable(graph, owner);
    // Written into the playable's own copy of the settings, so the clip's template stays unchanged
    // and each graph gets the object its own resolver finds.
    playable.GetBehaviour()->conversant = conversant.Resolve(graph.GetResolver());
    return playable;
}

engine::Playable BarkClip::CreatePlayable(engine::PlayableGraph graph, engine::GameObject* owner) {
    auto playable = CreateBehaviourPlayable(graph, owner);
    // The behaviour exists only once the playable is created, so the listener has to be filled in
    // afterwards.
    playable.GetBehaviour()->listener = listener.Resolve(graph.GetResolver());
    return playable;
}

std::string BarkBehaviour::GetEditorBarkText() const {
    if (!useConversation) return text;
    // Shows the conversation's title, since no line has been picked at this point.
    return std::string(timeline_texts::kBarkConversationOpen) + conversation +
           std::string(timeline_texts::kBarkConversationClose);
}

}  // namespace dialogue
