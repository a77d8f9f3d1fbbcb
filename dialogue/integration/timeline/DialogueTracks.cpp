// The four dialogue tracks' mixers: what each does when one of its clips fires, in the running
// game (the dialogue engine) and in an editor preview (a preview line).

#include <string>

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/timeline/AlertTrack.h"
#include "dialogue/integration/timeline/BarkTrack.h"
#include "dialogue/integration/timeline/ConversationTrack.h"
#include "dialogue/integration/timeline/PreviewMessageCanvas.h"
#include "dialogue/integration/timeline/QuestStateTrack.h"
#include "dialogue/quests/OverrideActorName.h"
#include "dialogue/quests/QuestLog.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/reflection/ClassInfo.h"

namespace dialogue {

namespace {

// Used by the bark, conversation and quest previews; the alert preview passes its clip's own
// duration instead.
constexpr float kPreviewSeconds = 2.0f;

// Gives null both for a missing binding and for a bound object of another type, so callers need
// just one check.
engine::GameObject* BoundObject(engine::Object* playerData) { return dynamic_cast<engine::GameObject*>(playerData); }

// An object's default text form: its name followed by its type.
std::string DefaultText(const engine::Object* object) {
    // An unset conversant yields an empty string, so its preview line simply ends after the
    // separator.
    if (!object) return {};
    return object->name() + " (" + engine::reflection::ClassOf(*object).name() + ")";
}

}  // namespace

// ---- alert ----

void AlertMixerBehaviour::ProcessFrame(engine::Playable playable, const engine::FrameData&, engine::Object*) {
    FireRisingClips(playable, [](const engine::Playable& input, const AlertBehaviour& clip) {
        // The length comes from the clip's input, not from the mixer. A 3 second clip passes 3.0
        // with the flag off and 0 with it on, and the preview receives the same value.
        const float duration = clip.useTextLengthDuration ? 0.0f : static_cast<float>(input.GetDuration());
        if (engine::Application::isPlaying())
            DialogueManager::ShowAlert(clip.message, duration);
        else
            PreviewMessageCanvas::ShowMessage(clip.message, kPreviewLine, duration);
    });
}

// ---- bark ----

void BarkMixerBehaviour::ProcessFrame(engine::Playable playable, const engine::FrameData&, engine::Object* playerData) {
    engine::GameObject* bound = BoundObject(playerData);
    // Leaving before FireRisingClips also leaves the fired marks alone. A clip that is already
    // active while nothing is bound is not marked, so it still fires on the first frame with a
    // binding; one marked earlier is not re-armed until a bound frame sees its weight low.
    if (!bound) return;
    engine::Transform* speaker = bound->transform();
    // The lambda runs within this call, so the captured raw pointer is not kept beyond the frame.
    FireRisingClips(playable, [speaker](const engine::Playable&, const BarkBehaviour& clip) {
        if (engine::Application::isPlaying()) {
            if (clip.useConversation)
                DialogueManager::Bark(clip.conversation, speaker, clip.listener.get());
            else
                DialogueManager::BarkString(clip.text, speaker, clip.listener.get());
        } else {
            PreviewMessageCanvas::ShowMessage(OverrideActorName::GetActorName(speaker) +
                                                  std::string(timeline_texts::kBarkSeparator) + clip.GetEditorBarkText(),
                                              kPreviewLine, kPreviewSeconds);
        }
    });
}

// ---- conversation ----

void ConversationMixerBehaviour::ProcessFrame(engine::Playable playable, const engine::FrameData&,
                                              engine::Object* playerData) {
    engine::GameObject* bound = BoundObject(playerData);
    // As with barks, an unbound frame neither marks nor re-arms any clip.
    if (!bound) return;
    engine::Transform* actor = bound->transform();
    FireRisingClips(playable, [actor](const engine::Playable&, const StartConversationBehaviour& clip) {
        if (engine::Application::isPlaying()) {
            // Zero and negative ids take the overload without an entry: 0 starts at the beginning,
            // while 5 is passed on as entry 5.
            if (clip.entryID < 1)
                DialogueManager::StartConversation(clip.conversation, actor, clip.conversant.get());
            else
                DialogueManager::StartConversation(clip.conversation, actor, clip.conversant.get(), clip.entryID);
        } else {
            PreviewMessageCanvas::ShowMessage(OverrideActorName::GetActorName(actor) +
                                                  std::string(timeline_texts::kConversationSeparator) +
                                                  DefaultText(clip.conversant.get()),
                                              kPreviewLine, kPreviewSeconds);
        }
    });
}

// ---- quest state ----

std::string QuestStateMixerBehaviour::PreviewText(const QuestStateBehaviour& clip) {
    using namespace timeline_texts;
    std::string text;
    // Holds no quest name, so it can follow either the quest's state or the bare name.
    const auto entryPart = [&clip] {
        return std::string(kQuestEntryMarker) + std::to_string(clip.questEntryNumber) + std::string(kQuestSeparator) +
               QuestLog::StateToString(clip.questEntryState);
    };
    if (clip.setQuestState) {
        text = std::string(kQuestPrefix) + clip.questName + std::string(kQuestSeparator) +
               QuestLog::StateToString(clip.questState);
        // With both flags set and entry 2, the text runs prefix, name, separator, quest state,
        // entry marker, 2, separator, entry state; the name appears once.
        if (clip.setQuestEntryState) text += entryPart();
    } else if (clip.setQuestEntryState) {
        // Only the entry changes here, so its part follows the name directly and no quest state is
        // shown.
        text = std::string(kQuestPrefix) + clip.questName + entryPart();
    }
    // Still empty when neither flag is set, which the caller takes as nothing to preview.
    return text;
}

void QuestStateMixerBehaviour::ProcessFrame(engine::Playable playable, const engine::FrameData&, engine::Object*) {
    // No binding is needed, as the quest is found by the name in the clip, so this mixer evaluates
    // its inputs on every frame it processes.
    FireRisingClips(playable, [](const engine::Playable&, const QuestStateBehaviour& clip) {
        if (engine::Application::isPlaying()) {
            // The two flags are independent, so one clip can set both; the quest's own state is
            // then set before the entry's.
            if (clip.setQuestState) QuestLog::SetQuestState(clip.questName, clip.questState);
            if (clip.setQuestEntryState)
                QuestLog::SetQuestEntryState(clip.questName, clip.questEntryNumber, clip.questEntryState);
            // Leaves only this clip's callback; other clips rising in the same frame still fire.
            return;
        }
        const std::string text = PreviewText(clip);
        // A clip with neither flag shows no line, yet it is already marked as fired and is not
        // tried again until its weight falls.
        if (!text.empty()) PreviewMessageCanvas::ShowMessage(text, kPreviewLine, kPreviewSeconds);
    });
}

}  // namespace dialogue
