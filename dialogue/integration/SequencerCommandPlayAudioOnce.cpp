/*
 * Plays a queue of clips through one audio source, marking each in Lua as it starts so that later
 * runs pass over it. Start launches a coroutine that handles the clip in parameter 0 and the
 * subject in parameter 1; Update then waits for stopTime and feeds the parameters from 2 onwards
 * to TryAudioClip, ending the command when they run out. stopTime links the two: TryAudioClip
 * moves it to the end of a clip, or to the present to pass on.
 */
#include "dialogue/integration/SequencerCommandPlayAudioOnce.h"

#include <exception>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void SequencerCommandPlayAudioOnce::Describe(
    engine::reflection::ClassBuilder<SequencerCommandPlayAudioOnce, SequencerCommand>& c) {
    c.field("stopTime", &SequencerCommandPlayAudioOnce::stopTime);
    c.field("nextParameter", &SequencerCommandPlayAudioOnce::nextParameter);
    c.field("restorePreviousClip", &SequencerCommandPlayAudioOnce::restorePreviousClip);
    c.method(SequencerTexts::DialoguePauseMessage, &SequencerCommandPlayAudioOnce::OnDialoguePause);
    c.method(SequencerTexts::DialogueUnpauseMessage, &SequencerCommandPlayAudioOnce::OnDialogueUnpause);
}

std::string SequencerCommandPlayAudioOnce::PlayedVariable(std::string_view clipName) {
    return std::string(PlayedVariablePrefix) + std::string(clipName);
}

bool SequencerCommandPlayAudioOnce::IsPlayed(std::string_view clipName) {
    return DialogueLua::GetVariable(PlayedVariable(clipName)).AsBool();
}

void SequencerCommandPlayAudioOnce::Start() { StartCoroutine(Begin()); }

engine::IEnumerator SequencerCommandPlayAudioOnce::Begin() {
    const std::string name = GetParameter(0);
    engine::Transform* subject = GetSubjectAt(1);
    nextParameter = 2;
    // With clip, subject and a second clip there are 3 parameters and 2 < 3, so a first clip that
    // cannot be used does not end the command.
    const bool more = [this] { return nextParameter < static_cast<int>(Parameters.size()); }();
    if (name.empty()) {
        LogWarning("no audio clip named");
        if (!more) {
            Stop();
            co_return;
        }
    }
    LogInfo("playing each clip once");
    if (IsPlayed(name)) {
        LogInfo("already played: " + name);
        if (!more) {
            Stop();
            co_return;
        }
    }
    audioSource = SequencerTools::GetAudioSource(subject);
    if (!audioSource) {
        LogWarning("no audio source on " + Tools::GetNameOrDefault(subject));
        Stop();
        co_return;
    }
    // Holds Update back while the coroutine waits a frame. With stopTime still at 0, Update could
    // take parameter 2, or stop the command, before the first clip was tried.
    stopTime = DialogueTime::Time() + 1.0f;
    co_await nullptr;
    // Tested again because the source may have been destroyed during the wait.
    previousClip = audioSource ? audioSource->clip() : nullptr;
    TryAudioClip(name);
}

void SequencerCommandPlayAudioOnce::TryAudioClip(const std::string& clipName) {
    try {
        engine::AudioClip* clip =
            clipName.empty() ? nullptr : dynamic_cast<engine::AudioClip*>(DialogueManager::LoadAsset(clipName));
        // stopTime is left as it was: after Begin the rest of the one-second hold runs out, while
        // after Update it has already passed and the next parameter follows at the next Update.
        if (!clip) {
            LogWarning("clip not found: " + clipName);
            return;
        }
        const float now = DialogueTime::Time();
        // Tested before the played mark, so when muted even a clip already heard is waited out,
        // and a muted clip is not marked.
        if (IsAudioMuted()) {
            LogInfo("muted: " + clipName);
            stopTime = now + clip->length();
        } else if (IsPlayed(clipName)) {
            LogInfo("already played: " + clipName);
            stopTime = now;
        } else if (!audioSource) {
            LogWarning("no audio source for " + clipName);
            stopTime = now;
        } else {
            LogInfo("playing " + clipName);
            currentClip = clip;
            audioSource->setClip(clip);
            audioSource->Play();
            // Marked at the start, so a clip cut short still counts as heard.
            DialogueLua::SetVariable(PlayedVariable(clipName), true);
            // A clip of 3 seconds started at time 10 holds Update until 13.
            stopTime = now + clip->length();
        }
    } catch (const std::exception& error) {
        LogWarning(std::string("could not play ") + clipName + ": " + error.what());
        // Zero is not ahead of the clock, so the next Update moves on instead of waiting for the
        // failed clip.
        stopTime = 0.0f;
    }
}

void SequencerCommandPlayAudioOnce::Update() {
    if (!IsPlaying || DialogueTime::Time() < stopTime) return;
    if (nextParameter < static_cast<int>(Parameters.size())) {
        TryAudioClip(Parameters[static_cast<std::size_t>(nextParameter)]);
        ++nextParameter;
    } else {
        Stop();
    }
}

void SequencerCommandPlayAudioOnce::OnDialoguePause() {
    if (audioSource) audioSource->Pause();
}

void SequencerCommandPlayAudioOnce::OnDialogueUnpause() {
    if (audioSource) audioSource->Play();
}

void SequencerCommandPlayAudioOnce::OnDestroy() {
    if (!audioSource) return;
    // Stops the source only while it still holds the clip this command gave it; a clip set since
    // by other code plays on.
    if (audioSource->isPlaying() && currentClip && audioSource->clip() == currentClip.get()) audioSource->Stop();
    if (restorePreviousClip) audioSource->setClip(previousClip.get());
}

}  // namespace dialogue
