/*
 * Turns one sequencer command into control of a playable director. Run is a coroutine: it settles
 * on a director, checks that there is something to play and that the mode is known, binds tracks,
 * then acts and, for play and resume, waits frame by frame. Each path through it ends in Stop.
 * OnDestroy does the cleaning up and depends on what Run left in director, noStop and
 * createdDirectorObject, so these have to be right before Run stops the command.
 */
#include "dialogue/integration/SequencerCommandTimeline.h"

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/scene/ObjectType.h"
#include "engine/text/StringCompare.h"
#include "engine/text/TextCase.h"

namespace dialogue {

namespace {

bool Is(std::string_view text, std::string_view keyword) {
    return engine::StringCompare::EqualsOrdinalIgnoreCase(text, keyword);
}

}  // namespace

void SequencerCommandTimeline::Describe(engine::reflection::ClassBuilder<SequencerCommandTimeline, SequencerCommand>& c) {
    c.field("director", &SequencerCommandTimeline::director);
    c.field("timeline", &SequencerCommandTimeline::timeline);
    c.field("noStop", &SequencerCommandTimeline::noStop);
}

void SequencerCommandTimeline::Start() { StartCoroutine(Run()); }

engine::IEnumerator SequencerCommandTimeline::Run() {
    using namespace command_texts;
    const std::string mode = engine::TextCase::ToLowerInvariant(GetParameter(0));
    engine::Transform* subject = GetSubjectAt(1, Speaker());
    // The keywords count in positions 2 and 3 only, in either order; further along they are
    // ignored.
    const bool noWait = Is(GetParameter(2), kNoWaitKeyword) || Is(GetParameter(3), kNoWaitKeyword);
    noStop = Is(GetParameter(2), kNoStopKeyword) || Is(GetParameter(3), kNoStopKeyword);
    if (subject) director = subject->GetComponent<engine::PlayableDirector>();
    const std::string assetName = GetParameter(1);
    // Parameter 1 has been tried as a subject above and is now tried as an asset name. An asset of
    // another kind fails the cast and leaves null, so the subject's director stays in use; a
    // timeline that loads takes precedence over it.
    timeline = assetName.empty() ? nullptr
                                 : dynamic_cast<engine::TimelineAsset*>(DialogueManager::LoadAsset(
                                       assetName, engine::ObjectType::Of<engine::TimelineAsset>()));
    if (timeline) {
        createdDirectorObject = engine::GameObject::Create(assetName);
        director = createdDirectorObject->AddComponent<engine::PlayableDirector>();
        director->setPlayableAsset(timeline.get());
    }
    if (!director) {
        LogWarning("no Playable Director for mode '" + mode + "'");
        Stop();
        co_return;
    }
    if (!director->playableAsset()) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(std::string(LogPrefix) + " Sequencer: Timeline(" + GetParametersAsString() +
                                          "): the Playable Director has no playable asset",
                                      director.get());
        Stop();
        co_return;
    }
    // The final else of the mode chain relies on this check: a mode that gets there can only be
    // stop.
    if (mode != kPlayMode && mode != kPauseMode && mode != kResumeMode && mode != kStopMode) {
        LogWarning("unknown mode '" + mode + "'; expected play, pause, resume or stop");
        Stop();
        co_return;
    }
    LogInfo(mode + " " + director->gameObject()->name());
    // Read back from the director, because a director found on the subject brings its own
    // timeline. Another kind of playable asset gives null here, and then no tracks are bound.
    // Binding comes before the mode acts, so play starts with its targets in place.
    timeline = dynamic_cast<engine::TimelineAsset*>(director->playableAsset());
    if (timeline) BindTracks();
    if (mode == kPlayMode) {
        director->Play();
        // At clock 12 with a duration of 5 the wait ends at 17. With nowait the end is 0, which a
        // clock at or above zero has already reached, so no frame is waited.
        const float end = noWait ? 0.0f : DialogueTime::Time() + static_cast<float>(director->duration());
        while (end > DialogueTime::Time()) co_await nullptr;
    } else if (mode == kPauseMode) {
        director->Pause();
        // Makes OnDestroy leave the director alone; stopping it there would undo the pause.
        noStop = true;
    } else if (mode == kResumeMode) {
        director->Resume();
        // Only the rest is waited for: duration 10, position 4 and clock 20 give an end of 26.
        const float end =
            noWait ? 0.0f : DialogueTime::Time() + static_cast<float>(director->duration() - director->time());
        while (end > DialogueTime::Time()) co_await nullptr;
    } else {
        director->Stop();
        noStop = false;
    }
    Stop();
}

void SequencerCommandTimeline::BindTracks() {
    // Bindings share their positions with the keywords; an entry without a separator is skipped.
    // "1:Door" binds the object Door to output track 1. Only the first separator splits, so
    // "0:A:B" names the object "A:B", and the + 1 counts on a separator of one character.
    for (std::size_t i = 2; i < Parameters.size(); ++i) {
        const std::string& binding = Parameters[i];
        const std::size_t separator = binding.find(command_texts::kBindingSeparator);
        if (separator == std::string::npos) continue;
        const int index = Tools::StringToInt(std::string_view(binding).substr(0, separator));
        const std::string objectName = binding.substr(separator + 1);
        engine::GameObject* target = Tools::GameObjectHardFind(objectName);
        engine::TrackAsset* track = timeline->GetOutputTrack(index);
        if (!track) {
            LogWarning("no output track " + std::to_string(index) + " to bind " + objectName + " to");
            continue;
        }
        director->SetGenericBinding(track, target);
    }
}

void SequencerCommandTimeline::OnDestroy() {
    // This return also keeps a director object made by Run, so with nostop or after a pause its
    // timeline outlives the command.
    if (!director || noStop) return;
    director->Stop();
    // Only the object made here goes; a director on a scene object stays with its object.
    if (timeline && createdDirectorObject) engine::Object::Destroy(createdDirectorObject.get());
}

}  // namespace dialogue
