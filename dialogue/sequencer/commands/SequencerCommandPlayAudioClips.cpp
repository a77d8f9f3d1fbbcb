/*
 * Plays sound through a subject's audio source and measures its length on the dialogue clock.
 * Start reads the parameters and finds the source, Update waits until stopTime has passed and then
 * moves on or stops, and OnDestroy cuts off sound that is still running. Two of the commands load
 * their clips as assets through the dialogue manager; the third takes addresses from a queue and
 * goes round the states ready, downloading and playing. A stopTime of 0 is already past, which is
 * how a clip that could not be played hands over to the next Update.
 */
#include "dialogue/sequencer/commands/SequencerCommandPlayAudioClips.h"

#include <algorithm>

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/networking/DownloadRequest.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/text/StringCompare.h"
#include "engine/text/TextCase.h"

namespace dialogue {

namespace {

// Null stands for an empty name, a missing asset and an asset of another type alike, since
// dynamic_cast turns the last into null.
engine::AudioClip* LoadClip(const std::string& name) {
    return name.empty() ? nullptr : dynamic_cast<engine::AudioClip*>(DialogueManager::LoadAsset(name));
}

// The size test has to come first: with a text shorter than the suffix the subtraction would wrap
// round and substr would throw. For "a.wav" and ".wav" the comparison starts at 5 - 4 = 1.
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           engine::StringCompare::EqualsOrdinalIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace

// ---- PlayAudioClips ----

void SequencerCommandPlayAudioClips::Describe(
    engine::reflection::ClassBuilder<SequencerCommandPlayAudioClips, SequencerCommand>& c) {
    c.method(SequencerTexts::DialoguePauseMessage, &SequencerCommandPlayAudioClips::OnDialoguePause);
    c.method(SequencerTexts::DialogueUnpauseMessage, &SequencerCommandPlayAudioClips::OnDialogueUnpause);
}

void SequencerCommandPlayAudioClips::Start() { StartCoroutine(Begin()); }

engine::IEnumerator SequencerCommandPlayAudioClips::Begin() {
    const std::string first = GetParameter(0);
    engine::Transform* subject = GetSubjectAt(1);
    // Parameter 0 is the first clip and 1 the subject, so further clips begin at 2.
    nextIndex = 2;
    LogInfo(GetParametersAsString());
    audioSource = SequencerTools::GetAudioSource(subject);
    if (!audioSource) {
        LogWarning("no audio source on " + Tools::GetNameOrDefault(subject));
        Stop();
        co_return;
    }
    // The first clip starts only after the wait below, and Update may run before that. With
    // stopTime still 0 it would start the second clip or stop the command; this second holds it
    // back until PlayClip sets the real time.
    stopTime = DialogueTime::Time() + 1.0f;
    co_await nullptr;
    PlayClip(first);
}

// Sets stopTime on every path, so Update can go on whether the clip was played, muted or not
// found.
void SequencerCommandPlayAudioClips::PlayClip(const std::string& name) {
    engine::AudioClip* clip = LoadClip(name);
    if (!clip) {
        if (!name.empty()) LogWarning("clip not found: " + name);
    } else if (IsAudioMuted()) {
        LogInfo("muted: " + name);
    } else {
        LogInfo("playing " + name);
        // Kept so that OnDestroy can tell this command's clip from one put on the source later.
        currentClip = clip;
        audioSource->setClip(clip);
        audioSource->Play();
    }
    // A muted clip takes its full length too: 2.5 s begun at 10.0 ends at 12.5. A missing clip
    // gives 0, so the next Update passes on without a wait.
    stopTime = clip ? DialogueTime::Time() + clip->length() : 0.0f;
}

// Starts at most one clip in a call. With three parameters nextIndex goes from 2 to 3 when the
// second clip starts, and Stop follows once that clip's time has passed.
void SequencerCommandPlayAudioClips::Update() {
    if (!IsPlaying || DialogueTime::Time() < stopTime) return;
    if (nextIndex < static_cast<int>(Parameters.size())) {
        PlayClip(Parameters[static_cast<std::size_t>(nextIndex)]);
        ++nextIndex;
    } else {
        Stop();
    }
}

void SequencerCommandPlayAudioClips::OnDestroy() {
    // The source may be shared, so it is stopped only while it still holds the clip this command
    // gave it.
    if (audioSource && audioSource->isPlaying() && currentClip && audioSource->clip() == currentClip.get())
        audioSource->Stop();
}

void SequencerCommandPlayAudioClips::OnDialoguePause() {
    if (audioSource) audioSource->Pause();
}

void SequencerCommandPlayAudioClips::OnDialogueUnpause() {
    if (audioSource) audioSource->Play();
}

// ---- SpeakLine ----

void SequencerCommandSpeakLine::Describe(engine::reflection::ClassBuilder<SequencerCommandSpeakLine, SequencerCommand>& c) {
    c.method(SequencerTexts::DialoguePauseMessage, &SequencerCommandSpeakLine::OnDialoguePause);
    c.method(SequencerTexts::DialogueUnpauseMessage, &SequencerCommandSpeakLine::OnDialogueUnpause);
}

void SequencerCommandSpeakLine::Start() {
    const std::string voiceName = GetParameter(0);
    const std::string talkClip = GetParameter(1);
    finalClip = GetParameter(2);
    subject = GetSubjectAt(3);
    animation = subject ? subject->gameObject()->GetComponent<engine::Animation>() : nullptr;
    engine::AudioClip* voice = LoadClip(voiceName);
    const std::string details = voiceName + ", " + talkClip + ", " + finalClip + " on " +
                                (subject ? subject->gameObject()->name() : GetParameter(3));
    // The early returns below leave this at 0 and do not call Stop; the next Update then ends the
    // command.
    stopTime = 0.0f;
    if (!subject || !animation) return LogWarning("no subject or legacy animation: " + details);
    if (!voice) return LogWarning("voice clip not found: " + details);
    if (talkClip.empty()) return LogWarning("no talking clip: " + details);
    LogInfo(details);
    audioSource = SequencerTools::GetAudioSource(subject.get());
    if (!audioSource) return LogWarning("no audio source on " + subject->gameObject()->name());
    if (IsAudioMuted()) {
        LogInfo("muted: " + voiceName);
    } else {
        audioSource->setClip(voice);
        audioSource->Play();
    }
    const engine::AnimationState* state = animation->GetState(talkClip);
    // The voice may already be playing here, but stopTime is still 0, so the command ends at the
    // next Update and OnDestroy does not cut the voice off.
    if (!state) return;
    animation->CrossFade(talkClip);
    const float now = DialogueTime::Time();
    // The voice decides when it is the longer: 4 s of voice over a 3 s animation lasts 4 s.
    // Otherwise the animation does, less 0.3 s: 2 s of voice over 3 s lasts 2.7 s. The floor of
    // 0.1 s keeps a very short animation from giving a time in the past.
    stopTime = voice->length() > state->length() ? now + voice->length() : now + std::max(0.1f, state->length() - 0.3f);
}

void SequencerCommandSpeakLine::Update() {
    if (IsPlaying && DialogueTime::Time() >= stopTime) Stop();
}

void SequencerCommandSpeakLine::OnDestroy() {
    if (subject && animation) {
        // Without a final clip the subject goes back to the animation component's own default
        // clip, if it has one.
        if (finalClip.empty()) {
            if (animation->clip()) animation->CrossFade(animation->clip()->name());
        } else {
            animation->CrossFade(finalClip);
        }
    }
    // Before stopTime the command is being cut short, so the voice is silenced; after a normal end
    // the source is left alone.
    if (audioSource && DialogueTime::Time() < stopTime) audioSource->Stop();
}

void SequencerCommandSpeakLine::OnDialoguePause() {
    if (audioSource) audioSource->Pause();
}

void SequencerCommandSpeakLine::OnDialogueUnpause() {
    if (audioSource) audioSource->Play();
}

// ---- PlayDownloadedAudio ----

bool SequencerCommandPlayDownloadedAudio::IsAllowedAddress(std::string_view address) {
    constexpr std::string_view scheme = "https://";
    if (address.size() <= scheme.size() || !engine::StringCompare::EqualsOrdinalIgnoreCase(address.substr(0, scheme.size()), scheme))
        return false;
    std::string_view rest = address.substr(scheme.size());
    // The authority ends at the first of these characters; when there is none, end is npos and
    // substr takes the whole rest.
    const std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    // A user part would let an allowed host name stand before another host.
    if (authority.find('@') != std::string_view::npos) return false;
    // The port is dropped before the comparison: "voices:8443" is compared as "voices".
    std::string_view host = authority.substr(0, authority.find(':'));
    // The whole host name has to match an entry, so a subdomain needs an entry of its own. An
    // empty list refuses every address.
    return std::any_of(allowedHosts.begin(), allowedHosts.end(), [&](const std::string& allowed) {
        return engine::StringCompare::EqualsOrdinalIgnoreCase(host, allowed);
    });
}

void SequencerCommandPlayDownloadedAudio::Start() {
    LogInfo(GetParametersAsString());
    engine::Transform* subject = nullptr;
    std::size_t items = Parameters.size();
    // The last parameter is the subject when it is empty or names one that is found, and is then
    // left out of the queue. Otherwise it counts as one more address and the speaker plays.
    if (!Parameters.empty()) {
        const std::string& last = Parameters.back();
        if (last.empty()) {
            items -= 1;  // the dialogue manager's object plays
        } else if (engine::Transform* named = GetSubject(last)) {
            subject = named;
            items -= 1;
        } else {
            subject = Speaker();
        }
    }
    for (std::size_t i = 0; i < items; ++i)
        if (!Parameters[i].empty()) queue.push_back(Parameters[i]);
    if (queue.empty()) {
        LogWarning("no audio addresses");
        return Stop();
    }
    audioSource = SequencerTools::GetAudioSource(subject);
    if (!audioSource) {
        LogWarning("no audio source on " + Tools::GetNameOrDefault(subject));
        return Stop();
    }
    if (audioSource->volume() < 0.0001f) audioSource->setVolume(1.0f);
    if (IsAudioMuted()) LogInfo("muted: downloads are not played");
}

// Takes at most one step in a call and handles one item at a time: the next download begins only
// after the current clip's time is over.
void SequencerCommandPlayDownloadedAudio::Update() {
    if (!IsPlaying) return;
    const float now = DialogueTime::Time();
    switch (state) {
        case Ready: {
            if (queue.empty()) return Stop();
            const std::string item = std::move(queue.front());
            queue.pop_front();
            if (item.empty()) return;
            // An item that fails either test is dropped with a warning, and the next Update tries
            // the one after it.
            if (!EndsWithIgnoringCase(item, SequencerTexts::AudioFileSuffix) || !IsAllowedAddress(item)) {
                LogWarning("passed over " + item);
                return;
            }
            LogInfo("downloading " + item);
            download = engine::DownloadRequest::Get(item);
            downloadStart = now;
            state = Downloading;
            return;
        }
        case Downloading: {
            if (!download->isDone()) {
                // A download that takes too long is given up without a retry, as its address has
                // already left the queue.
                if (now - downloadStart > maxDownloadSeconds) state = Ready;
                return;
            }
            // The size is checked before the clip is asked for. Too large a download and one that
            // yields no clip both end as null and are skipped.
            engine::AudioClip* clip = download->bytesDownloaded() <= maxDownloadBytes ? download->audioClip() : nullptr;
            download.reset();
            if (!clip) {
                state = Ready;
                return;
            }
            if (!IsAudioMuted()) audioSource->PlayOneShot(clip);
            stopTime = now + clip->length();
            state = Playing;
            return;
        }
        case Playing:
            if (now >= stopTime) state = Ready;
            return;
    }
}

void SequencerCommandPlayDownloadedAudio::OnDestroy() {
    if (audioSource && audioSource->isPlaying()) audioSource->Stop();
}

}  // namespace dialogue
