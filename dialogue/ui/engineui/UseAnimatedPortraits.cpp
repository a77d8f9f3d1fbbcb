/*
 * Reacts to three conversation messages by putting the speaker's animator controller on a portrait
 * image. A line starts a coroutine that sets the NPC or PC subtitle image at the end of the frame
 * and records the speaker; a response menu then uses that recorded speaker at once. Both go
 * through SetAnimatorController, which shares a per-speaker cache that the end of the conversation
 * empties.
 */
#include "dialogue/ui/engineui/UseAnimatedPortraits.h"

#include "dialogue/core/conversation/ConversationController.h"
#include "dialogue/core/conversation/ConversationView.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DisplaySettings.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void UseAnimatedPortraits::Describe(engine::reflection::ClassBuilder<UseAnimatedPortraits, engine::MonoBehaviour>& c) {
    c.method(ConversationView::LineStartMessage, &UseAnimatedPortraits::OnConversationLine);
    c.method(ConversationView::ResponseMenuMessage, &UseAnimatedPortraits::OnConversationResponseMenu);
    c.method(ConversationController::ConversationEndMessage, &UseAnimatedPortraits::OnConversationEnd);
}

bool UseAnimatedPortraits::FindDialogueUI() {
    // Looked up on first need and tried again on each message until it is found, so the dialogue
    // UI may be assigned after this component starts.
    if (!dialogueUI_) {
        std::shared_ptr<DisplaySettings> settings = DialogueManager::GetDisplaySettings();
        if (engine::GameObject* go = settings ? settings->dialogueUI.get() : nullptr)
            dialogueUI_ = engine::Ref<UnityUIDialogueUI>(go->GetComponent<UnityUIDialogueUI>());
    }
    return static_cast<bool>(dialogueUI_);
}

void UseAnimatedPortraits::OnConversationLine(Subtitle subtitle) {
    // The coroutine outlives this call, so it takes its own subtitle by value.
    if (FindDialogueUI()) StartCoroutine(SetPortraitAtEndOfFrame(std::move(subtitle)));
}

engine::IEnumerator UseAnimatedPortraits::SetPortraitAtEndOfFrame(Subtitle subtitle) {
    // The subtitle panel is filled in this frame.
    co_await engine::WaitForEndOfFrame();
    UnityUIDialogueUI* ui = dialogueUI_.get();
    if (!ui) co_return;
    engine::Transform* speaker = subtitle.speakerInfo.transform.get();
    if (subtitle.speakerInfo.IsNPC()) {
        engine::Image* image = ui->dialogue.npcSubtitle ? ui->dialogue.npcSubtitle->portraitImage.get() : nullptr;
        SetAnimatorController(image, speaker, npcPortraitAnimator_);
    } else {
        engine::Image* image = ui->dialogue.pcSubtitle ? ui->dialogue.pcSubtitle->portraitImage.get() : nullptr;
        SetAnimatorController(image, speaker, pcPortraitAnimator_);
    }
    // Recorded even when the speaker has no portrait or the panel has no image, so a menu always
    // follows the latest line handled here.
    lastSpeaker_ = engine::Ref<engine::Transform>(speaker);
}

void UseAnimatedPortraits::OnConversationResponseMenu(std::vector<Response>) {
    if (!FindDialogueUI()) return;
    UnityUIDialogueUI* ui = dialogueUI_.get();
    engine::Image* image = ui->dialogue.responseMenu ? ui->dialogue.responseMenu->pcImage.get() : nullptr;
    SetAnimatorController(image, lastSpeaker_.get(), responseMenuAnimator_);
}

// Only the lookups are dropped; the Animator slots, the UI reference and the last speaker carry
// over to the next conversation.
void UseAnimatedPortraits::OnConversationEnd(engine::Transform*) { cache_.clear(); }

void UseAnimatedPortraits::SetAnimatorController(engine::Image* image, engine::Transform* speaker,
                                                 engine::Ref<engine::Animator>& slot) {
    if (!speaker || !image) return;
    // The Animator is found or added before the portrait lookup, so an image gains one even when
    // its speaker has no portrait.
    if (!slot) {
        engine::Animator* animator = image->GetComponent<engine::Animator>();
        if (!animator) animator = image->gameObject()->AddComponent<engine::Animator>();
        slot = engine::Ref<engine::Animator>(animator);
    }
    const int id = speaker->GetInstanceID();
    auto found = cache_.find(id);
    // A failed lookup is stored as well, so a speaker without a portrait isn't searched again on
    // every line.
    if (found == cache_.end())
        found = cache_.emplace(id, engine::Ref<AnimatedPortrait>(speaker->GetComponentInChildren<AnimatedPortrait>())).first;
    AnimatedPortrait* portrait = found->second.get();
    engine::Animator* animator = slot.get();
    // Without a portrait the image keeps its previous controller. The comparison avoids assigning
    // the same controller again when one speaker has several lines in a row.
    if (portrait && animator && animator->runtimeAnimatorController() != portrait->animatorController.get())
        animator->setRuntimeAnimatorController(portrait->animatorController.get());
}

}  // namespace dialogue
