#pragma once
// Audio commands: PlayAudioClips(clip, subject, more clips...) plays clips one after another;
// SpeakLine(voice, talk clip, final clip, subject) plays a voice clip with a talking animation;
// PlayDownloadedAudio(addresses..., subject) downloads audio files and plays each as it arrives.
// Muted (Variable['AudioMuted']) they play nothing but keep their timing.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/sequencer/SequencerCommand.h"

namespace engine {
class Animation;
class AudioClip;
class AudioSource;
class DownloadRequest;
}  // namespace engine

namespace dialogue {

class SequencerCommandPlayAudioClips : public SequencerCommand {
public:
    static void Describe(engine::reflection::ClassBuilder<SequencerCommandPlayAudioClips, SequencerCommand>& c);
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnDialoguePause();
    void OnDialogueUnpause();

private:
    engine::IEnumerator Begin();
    void PlayClip(const std::string& name);

    float stopTime = 0.0f;
    engine::Ref<engine::AudioSource> audioSource;
    int nextIndex = 2;
    engine::Ref<engine::AudioClip> currentClip;
};

class SequencerCommandSpeakLine : public SequencerCommand {
public:
    static void Describe(engine::reflection::ClassBuilder<SequencerCommandSpeakLine, SequencerCommand>& c);
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnDialoguePause();
    void OnDialogueUnpause();

private:
    float stopTime = 0.0f;
    engine::Ref<engine::Transform> subject;
    std::string finalClip;
    engine::Ref<engine::Animation> animation;
    engine::Ref<engine::AudioSource> audioSource;
};

class SequencerCommandPlayDownloadedAudio : public SequencerCommand {
public:
    // Only https addresses on these hosts are fetched; none by default.
    static inline std::vector<std::string> allowedHosts;
    static inline float maxDownloadSeconds = 30.0f;
    static inline std::size_t maxDownloadBytes = 16u * 1024u * 1024u;
    // Whether an address may be fetched at all.
    static bool IsAllowedAddress(std::string_view address);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum State : int { Ready = 0, Downloading = 1, Playing = 2 };
    int state = Ready;
    engine::Ref<engine::AudioSource> audioSource;
    std::deque<std::string> queue;
    std::shared_ptr<engine::DownloadRequest> download;
    float downloadStart = 0.0f;
    float stopTime = 0.0f;
};

}  // namespace dialogue
