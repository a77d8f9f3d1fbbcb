#pragma once
// What the dialogue clips share: a template behaviour holding the clip's settings, copied into
// each playable made for the clip, and no special clip capabilities. The clips do nothing at play
// time; their tracks' mixers read the behaviours and act.

#include "engine/timeline/PlayableAsset.h"
#include "engine/timeline/ScriptPlayable.h"

namespace dialogue {

template <class Behaviour>
class DialogueClip : public engine::PlayableAsset {
public:
    // The clip's settings (`template` in the editor; a keyword here).
    Behaviour template_;

    engine::Playable CreatePlayable(engine::PlayableGraph graph, engine::GameObject* owner) override {
        return CreateBehaviourPlayable(graph, owner);
    }
    engine::ClipCaps clipCaps() const override { return engine::ClipCaps::None; }

protected:
    // The new playable with its copy of the template.
    engine::ScriptPlayable<Behaviour> CreateBehaviourPlayable(engine::PlayableGraph graph, engine::GameObject*) {
        return engine::ScriptPlayable<Behaviour>::Create(graph, template_);
    }
};

}  // namespace dialogue
