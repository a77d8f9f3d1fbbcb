#pragma once
// Lets the engine-UI dialogue UI's portrait images play a speaker's animated portrait: whenever a
// speaker with an AnimatedPortrait speaks, its controller goes on the Animator of the subtitle
// panel's portrait image, and on the response menu's PC image when a menu opens. Sits where the
// conversation messages arrive (the Dialogue Manager's object or a participant). A speaker's
// component is looked up once per conversation.

#include <map>
#include <vector>

#include "dialogue/core/conversation/Response.h"
#include "dialogue/core/conversation/Subtitle.h"
#include "dialogue/ui/engineui/AnimatedPortrait.h"
#include "dialogue/ui/engineui/UnityUIDialogueUI.h"
#include "engine/animation/Animator.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/ui/Image.h"

namespace dialogue {

class UseAnimatedPortraits : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<UseAnimatedPortraits, engine::MonoBehaviour>& c);

    void OnConversationLine(Subtitle subtitle);
    void OnConversationResponseMenu(std::vector<Response> responses);
    void OnConversationEnd(engine::Transform* actor);

    std::size_t cachedSpeakerCount() const noexcept { return cache_.size(); }

private:
    bool FindDialogueUI();
    engine::IEnumerator SetPortraitAtEndOfFrame(Subtitle subtitle);
    void SetAnimatorController(engine::Image* image, engine::Transform* speaker, engine::Ref<engine::Animator>& slot);

    engine::Ref<UnityUIDialogueUI> dialogueUI_;
    engine::Ref<engine::Animator> npcPortraitAnimator_;
    engine::Ref<engine::Animator> responseMenuAnimator_;
    engine::Ref<engine::Animator> pcPortraitAnimator_;
    // By the speaker's instance id; a null entry is a speaker without an animated portrait.
    std::map<int, engine::Ref<AnimatedPortrait>> cache_;
    engine::Ref<engine::Transform> lastSpeaker_;
};

}  // namespace dialogue
