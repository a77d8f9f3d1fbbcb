#pragma once
// PlayAudioOnce(clip, subject, more clips...): plays the clips one after another on the
// subject's audio source, each at most once per saved game: a clip heard is marked in Lua
// (Variable["PlayedAudio_<clip>"]), which the saved game keeps. A clip already heard is passed
// over at once; muted, each clip's length is still waited for; a clip that loads nothing is
// skipped after the current wait.

#include <string>

#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/sequencer/SequencerCommand.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace dialogue {

class SequencerCommandPlayAudioOnce : public SequencerCommand {
public:
    static void Describe(engine::reflection::ClassBuilder<SequencerCommandPlayAudioOnce, SequencerCommand>& c);

    static constexpr std::string_view PlayedVariablePrefix = command_texts::kPlayedAudioPrefix;
    // The Lua variable that marks the clip as heard.
    static std::string PlayedVariable(std::string_view clipName);
    static bool IsPlayed(std::string_view clipName);

    float stopTime = 0.0f;
    engine::Ref<engine::AudioSource> audioSource;
    int nextParameter = 2;
    engine::Ref<engine::AudioClip> currentClip;
    engine::Ref<engine::AudioClip> previousClip;
    // Puts previousClip back when the command ends; nothing sets it.
    bool restorePreviousClip = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void TryAudioClip(const std::string& clipName);
    void OnDialoguePause();
    void OnDialogueUnpause();

private:
    engine::IEnumerator Begin();
};

}  // namespace dialogue
