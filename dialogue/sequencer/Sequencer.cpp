/*
 * Turns sequence text into running commands and ends the sequence once nothing is left to run.
 * Text becomes records, the records pass through handing_ to PlayCommand, and from there each one
 * is started or put into queuedCommands_. Update starts queued records that are due, drops active
 * components that have stopped playing, and finishes when handing_, queuedCommands_ and
 * activeCommands_ are all empty. End messages go out through the dialogue manager's object and can
 * start queued records by way of OnSequencerMessage. The camera half saves the current view,
 * switches to a sequencer camera and later puts the view back, with keepCamera_ marking a camera
 * that must not be destroyed.
 */
#include "dialogue/sequencer/Sequencer.h"

#include <algorithm>
#include <map>

#include "dialogue/core/conversation/FormattedText.h"
#include "dialogue/core/database/Localization.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/sequencer/SequencerCommand.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "dialogue/sequencer/commands/SequencerCommandDelay.h"
#include "dialogue/sequencer/commands/SequencerCommandMoveCamera.h"
#include "dialogue/sequencer/commands/SequencerCommandPlayAudioClips.h"
#include "dialogue/sequencer/commands/SequencerCommandPlayClips.h"
#include "dialogue/sequencer/commands/SequencerCommandTurnToFace.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/coroutines/Waits.h"
#include "engine/log/Debug.h"
#include "engine/text/StringFormat.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/ClassInfo.h"
#include "engine/render/Camera.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/StringCompare.h"

namespace dialogue {

namespace {

// The transparent std::less<> lets FindCommandClass search with a string_view, without building a
// string for each lookup.
std::map<std::string, const engine::reflection::ClassInfo*, std::less<>>& ClassCache() {
    static std::map<std::string, const engine::reflection::ClassInfo*, std::less<>> cache;
    // The comma expression runs AddReset once, on the first use of the cache, and gives the static
    // its value.
    static const bool registered = (engine::detail::FrameHooks::AddReset(&Sequencer::Reset), true);
    (void)registered;
    return cache;
}

// The search resumes behind the inserted text, so a replacement that itself contains `from` is not
// expanded again. `from` must not be empty: an empty string is found at every position and the
// loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

engine::GameObject* ManagerObject() {
    DialogueManagerController* manager = DialogueManager::Instance();
    return manager ? manager->gameObject() : nullptr;
}

}  // namespace

// The method is entered under the same name that Message sends, which is what connects an end
// message to the queued records waiting for it.
void Sequencer::Describe(engine::reflection::ClassBuilder<Sequencer, engine::MonoBehaviour>& c) {
    c.field("disableBuiltInCommands", &Sequencer::disableBuiltInCommands);
    c.field("useRegexParser", &Sequencer::useRegexParser);
    c.method(SequencerTexts::SequencerMessage, &Sequencer::OnSequencerMessage);
}

Sequencer::Sequencer() { RegisterCommandClasses(); }

// Both are static and shared by all sequencers, so clearing them affects every instance at once.
void Sequencer::Reset() {
    ClassCache().clear();
    savedContinueMode.reset();
}

void Sequencer::SetParticipants(engine::Transform* speaker, engine::Transform* listener) {
    speaker_ = speaker;
    listener_ = listener;
}

// The alternate object wins over the camera itself, because it is the object whose position
// TakeCameraControl saves and RestoreCamera puts back.
engine::Transform* Sequencer::SequencerCameraTransform() const {
    if (alternateCameraObject_) return alternateCameraObject_->transform();
    return sequencerCamera_ ? sequencerCamera_->transform() : nullptr;
}

// Without a language this is the plain entrytag; with one it is the entrytag, the separator and
// the language, joined in that order.
std::string Sequencer::LocalizedEntrytag() const {
    const auto& language = Localization::Language();
    if (!language || language->empty()) return entrytag_;
    return entrytag_ + std::string(SequencerTexts::LocalizedEntrytagSeparator) + *language;
}

// ---- playing ----

void Sequencer::PlaySequence(std::string_view sequence) {
    // Set even for an empty sequence, so that the next Update finds nothing left and reports the
    // end through FinishSequence.
    isPlaying_ = true;
    if (sequence.empty()) {
        fallbackSequence_.clear();
        return;
    }
    std::string text = FormattedText::ParseCode(sequence);
    if (!entrytag_.empty() && text.find(SequencerTexts::EntrytagKeyword) != std::string::npos) {
        // The localized keyword goes first: should the plain keyword be a part of it, the reverse
        // order would break it up.
        ReplaceAll(text, SequencerTexts::EntrytagLocalizedKeyword, LocalizedEntrytag());
        ReplaceAll(text, SequencerTexts::EntrytagKeyword, entrytag_);
    }
    std::vector<SequenceCommandRecord> records =
        useRegexParser ? SequenceParser::RegexRecords(text) : parser_.Parse(text);
    // A line whose sequence plays nothing would end on the next frame, before it can be read.
    std::string fallback = std::move(fallbackSequence_);
    // A moved-from string has no specified content, so it is cleared explicitly. This also makes
    // the fallback count for one sequence only.
    fallbackSequence_.clear();
    // none_of is true for an empty list, so text that yields no record takes the fallback as well.
    // One known command among several unknown ones is enough to keep the original text.
    if (!fallback.empty() && fallback != sequence &&
        std::none_of(records.begin(), records.end(),
                     [this](const SequenceCommandRecord& r) { return IsKnownCommand(r.command); })) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(std::string(LogPrefix) +
                                          engine::StringFormat::FormatInvariant(FallbackWarning, text, fallback),
                                      this);
        // This goes one level deep at most, since fallbackSequence_ is already empty when the
        // inner call looks at it.
        return PlaySequence(fallback);
    }
    // A command started below may destroy this sequencer. The reference tells afterwards whether
    // playDepth_ may still be touched.
    const engine::Ref<Sequencer> self(this);
    ++playDepth_;
    // Records are appended behind those an outer play call has not started yet, so a sequence
    // played from within a command keeps the overall order. The inner HandOn then also starts the
    // outer call's remaining records.
    for (auto& record : records) handing_.push_back(std::move(record));
    HandOn();
    if (self) --playDepth_;
}

void Sequencer::HandOn() {
    while (!handing_.empty()) {
        // The record leaves the deque before it starts, so a Stop from within the command sees
        // just the records still to come, and the views passed below stay valid while handing_
        // changes.
        SequenceCommandRecord record = std::move(handing_.front());
        handing_.pop_front();
        PlayCommand(&record, record.command, record.required, record.waitMessage, record.endMessage,
                    &record.parameters, record.startTime);
        if (closed_) return;
    }
}

void Sequencer::PlaySequenceInform(std::string_view text, bool informParticipants, bool destroyWhenDone) {
    informParticipants_ = informParticipants;
    destroyWhenDone_ = destroyWhenDone;
    // Sent before any command starts; the flag stays set so that FinishSequence sends the matching
    // end message.
    if (informParticipants_) InformParticipants(SequencerTexts::SequenceStartMessage);
    PlaySequence(text);
}

void Sequencer::PlaySequenceWithParticipants(std::string_view text, engine::Transform* speaker,
                                             engine::Transform* listener, bool informParticipants,
                                             bool destroyWhenDone) {
    // The participants come first, because the start message is addressed to them.
    SetParticipants(speaker, listener);
    PlaySequenceInform(text, informParticipants, destroyWhenDone);
}

void Sequencer::PlaySequenceNextFrame(std::string text, engine::Transform* speaker, engine::Transform* listener,
                                      bool informParticipants, bool destroyWhenDone, bool waitOneFrame) {
    if (!waitOneFrame) {
        PlaySequenceWithParticipants(text, speaker, listener, informParticipants, destroyWhenDone);
        return;
    }
    StartCoroutine(PlayNextFrame(std::move(text), speaker, listener, informParticipants, destroyWhenDone));
}

// The coroutine outlives its caller, so it owns the text and holds the transforms as references,
// which are read again only after the wait.
engine::IEnumerator Sequencer::PlayNextFrame(std::string text, engine::Ref<engine::Transform> speaker,
                                             engine::Ref<engine::Transform> listener, bool inform,
                                             bool destroyWhenDone) {
    co_await nullptr;
    PlaySequenceWithParticipants(text, speaker.get(), listener.get(), inform, destroyWhenDone);
}

// Writes the record back in sequence syntax. Command Fade with the single parameter in, start time
// 1.5 and no messages gives Sequencer.Play(Fade(in)@1.5) after the prefix. The start time is left
// out as soon as either message is present.
void Sequencer::LogCommand(const SequenceCommandRecord& r) const {
    std::string line = std::string(LogPrefix) + " Sequencer.Play(" + (r.required ? std::string(SequencerTexts::RequiredMark) : "") +
                       r.command + "(";
    for (std::size_t i = 0; i < r.parameters.size(); ++i) {
        if (i) line.append(SequencerTexts::ParameterSeparator);
        line.append(r.parameters[i]);
    }
    line.append(")");
    if (!r.waitMessage.empty()) line.append("@Message(" + r.waitMessage + ")");
    if (!r.endMessage.empty()) line.append("->Message(" + r.endMessage + ")");
    if (r.waitMessage.empty() && r.endMessage.empty()) line.append("@" + engine::NumberFormat::InvariantSingle(r.startTime));
    line.append(")");
    engine::Debug::Log(line, this);
}

void Sequencer::PlayCommand(const SequenceCommandRecord* record, std::string_view command, bool required,
                            std::string_view waitMessage, std::string_view endMessage,
                            const std::vector<std::string>* parameters, float startTime) {
    SequenceCommandRecord queued = record ? *record
                                          : SequenceCommandRecord(std::string(command),
                                                                  parameters ? *parameters : std::vector<std::string>(),
                                                                  startTime, std::string(waitMessage),
                                                                  std::string(endMessage), required);
    if (DialogueDebug::LogInfo() && parameters) LogCommand(queued);
    isPlaying_ = true;
    // Three conditions allow an immediate start: practically no delay, a running clock and no
    // message to wait for. During a pause even a command with time 0 is queued, and it starts when
    // the clock runs again.
    if (startTime <= 0.001f && !DialogueTime::IsPaused() && waitMessage.empty()) {
        ActivateCommand(command, endMessage, queued.parameters);
        return;
    }
    // The relative delay becomes a point on the dialogue clock: 2 seconds asked for at clock time
    // 10 are stored as 12.
    queued.startTime = DialogueTime::Time() + startTime;
    queuedCommands_.push_back(std::move(queued));
}

// Built-in commands are tried first and run to completion here; other keywords need a command
// class, which becomes a component. An empty keyword is ignored.
void Sequencer::ActivateCommand(std::string_view command, std::string_view endMessage,
                                const std::vector<std::string>& parameters) {
    if (command.empty()) return;
    float duration = 0.0f;
    if (RunBuiltInCommand(command, parameters, duration)) {
        // Even with duration 0 the end message waits for a later frame, so it isn't sent while the
        // current batch of commands is still being started.
        if (!endMessage.empty()) StartCoroutine(SendEndMessageLater(std::string(endMessage), duration));
        return;
    }
    const engine::reflection::ClassInfo* type = FindCommandClass(command);
    engine::Component* added = type ? gameObject()->AddComponent(type->name()) : nullptr;
    auto* component = dynamic_cast<SequencerCommand*>(added);
    if (!component) {
        // A component that was added but is no sequencer command must not stay on the object, so
        // it is removed before the warning.
        if (added) engine::Object::DestroyImmediate(added);
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(std::string(LogPrefix) + std::string(NoCommandWarning) + std::string(command), this);
        return;
    }
    component->Initialize(this, std::string(endMessage), parameters);
    // From here on CheckActiveCommands watches the component and sends its end message when
    // IsPlaying turns false.
    activeCommands_.emplace_back(component);
}

// The static initializer makes this run once per process, however many sequencers are constructed.
void Sequencer::RegisterCommandClasses() {
    static const bool registered = (engine::reflection::Register<
                                        SequencerCommandMoveCamera, SequencerCommandTrackCamera,
                                        SequencerCommandUseSceneCamera, SequencerCommandZoom2D, SequencerCommandPlayClips,
                                        SequencerCommandPlayAnimatorState, SequencerCommandBlendAnimatorFloat,
                                        SequencerCommandBlendLayerWeight, SequencerCommandPlayAudioClips,
                                        SequencerCommandSpeakLine, SequencerCommandPlayDownloadedAudio,
                                        SequencerCommandTurnToFace, SequencerCommandMoveToTarget, SequencerCommandDelay,
                                        SequencerCommandWaitForMessage, SequencerCommandScreenFade,
                                        SequencerCommandQuickTimeEvent, SequencerCommandTextInput>(),
                                    true);
    (void)registered;
}

// With disableBuiltInCommands set, a built-in keyword counts as known only if a command class can
// be found for it too.
bool Sequencer::IsKnownCommand(std::string_view command) const {
    return (!disableBuiltInCommands && IsBuiltInCommand(command)) || FindCommandClass(command);
}

// For each prefix the listed namespaces are tried in order, then the bare name, and the first
// suitable class wins. A failed lookup is not cached, so a class registered later can still be
// found.
const engine::reflection::ClassInfo* Sequencer::FindCommandClass(std::string_view keyword) {
    auto& cache = ClassCache();
    if (auto found = cache.find(keyword); found != cache.end()) return found->second;
    const engine::reflection::ClassInfo& base = engine::reflection::ClassOf<SequencerCommand>();
    for (std::string_view prefix : SequencerTexts::CommandClassPrefixes) {
        std::vector<std::string> candidates;
        for (std::string_view ns : SequencerTexts::CommandNamespaces)
            candidates.push_back(std::string(ns) + "::" + std::string(prefix) + std::string(keyword));
        candidates.push_back(std::string(prefix) + std::string(keyword));
        for (const std::string& name : candidates) {
            const engine::reflection::ClassInfo* type = engine::reflection::FindClass(name);
            // Only command classes can be made from sequence text.
            if (type && type->isDerivedFrom(base) && type->canCreate()) {
                cache.emplace(std::string(keyword), type);
                return type;
            }
        }
    }
    return nullptr;
}

engine::IEnumerator Sequencer::SendEndMessageLater(std::string message, float duration) {
    // Counted from now, on the dialogue clock, and at least until the next frame.
    const float until = DialogueTime::Time() + duration;
    // The test comes after the wait. Started at clock time 10, duration 0 gives the message on the
    // next frame, and duration 1.5 on the first frame at or after 11.5.
    do {
        co_await nullptr;
    } while (DialogueTime::Time() < until);
    Message(message);
}

// ---- every frame ----

void Sequencer::Update() {
    // This stands before the closed_ test because the Close that owed the handler has already set
    // closed_. The member is emptied before the call, so the handler runs once even if it leads
    // back here.
    if (owedHandler_) {
        const FinishedHandler owed = std::move(owedHandler_);
        owedHandler_ = nullptr;
        owed();
    }
    if (!isPlaying_ || closed_) return;
    CheckQueuedCommands();
    // A command started from the queue may have closed the sequencer.
    if (closed_) return;
    CheckActiveCommands();
    if (queuedCommands_.empty() && activeCommands_.empty() && handing_.empty()) FinishSequence();
}

void Sequencer::CheckQueuedCommands() {
    if (queuedCommands_.empty() || DialogueTime::IsPaused()) return;
    const float now = DialogueTime::Time();
    // Only the time is tested, so a record with a wait message also starts here once its start
    // time has passed.
    const auto isDue = [now](const SequenceCommandRecord& r) { return r.startTime <= now; };
    // Most frames nothing is due: look before moving anything (and allocate nothing).
    if (std::none_of(queuedCommands_.begin(), queuedCommands_.end(), isDue)) return;
    // Due records move to the front in queue order, not in order of time. With A at 5, B at 2 and
    // C at 1, clock time 3 gives B, C, A: B starts, then C, and A stays queued.
    auto due = std::stable_partition(queuedCommands_.begin(), queuedCommands_.end(), isDue);
    ++playDepth_;
    const engine::Ref<Sequencer> self(this);
    for (auto it = queuedCommands_.begin(); it != due; ++it) {
        // Time and message are cleared so that PlayCommand starts the record rather than queuing
        // it again. Should one command pause the clock, those after it return to the queue and are
        // due at once.
        it->startTime = 0.0f;
        it->waitMessage.clear();
        handing_.push_back(std::move(*it));
    }
    queuedCommands_.erase(queuedCommands_.begin(), due);
    HandOn();
    if (self) --playDepth_;
}

void Sequencer::CheckActiveCommands() {
    if (activeCommands_.empty()) return;
    std::vector<engine::Ref<SequencerCommand>> done;
    for (const auto& command : activeCommands_)
        if (!command || !command->IsPlaying) done.push_back(command);
    if (done.empty()) return;
    // The finished commands leave the list before their messages are sent, because a message can
    // start new commands that are appended to this same list.
    std::erase_if(activeCommands_, [&](const engine::Ref<SequencerCommand>& c) {
        return std::find(done.begin(), done.end(), c) != done.end();
    });
    for (const auto& command : done) {
        // A component destroyed elsewhere is just dropped; its end message can no longer be read
        // and is not sent.
        if (!command) continue;
        if (!command->endMessage.empty()) Message(command->endMessage);
        engine::Object::Destroy(command.get());
    }
}

void Sequencer::FinishSequence() {
    // Cleared before the handler runs. A handler that plays another sequence sets the flag again,
    // and clearing it later would stop Update from watching that sequence.
    isPlaying_ = false;
    // A copy is invoked, so a handler can add or remove handlers while it runs.
    const FinishedHandler handler = finishedHandler_;
    if (handler) handler();
    if (informParticipants_) InformParticipants(SequencerTexts::SequenceEndMessage);
    if (destroyWhenDone_) {
        // The handler has just been called; without this Close would call it a second time.
        finishedHandler_ = nullptr;
        Close();
    }
}

// The argument is the speaker's transform for every receiver. The listener is told only if there
// is a speaker and it is a different one, and the manager only if it is neither of the two, so no
// object is addressed twice.
void Sequencer::InformParticipants(std::string_view message) {
    const engine::reflection::Value argument(speaker_.get());
    if (speaker_) {
        speaker_->gameObject()->BroadcastMessage(message, argument, engine::SendMessageOptions::DontRequireReceiver);
        if (listener_ && listener_ != speaker_)
            listener_->gameObject()->BroadcastMessage(message, argument, engine::SendMessageOptions::DontRequireReceiver);
    }
    engine::GameObject* manager = ManagerObject();
    if (manager && manager->transform() != speaker_.get() && manager->transform() != listener_.get())
        manager->BroadcastMessage(message, argument, engine::SendMessageOptions::DontRequireReceiver);
}

// ---- messages, stop, close ----

void Sequencer::Message(std::string_view message) {
    // Without a dialogue manager the message is dropped, and records waiting for it stay queued.
    if (engine::GameObject* manager = ManagerObject())
        manager->SendMessage(SequencerTexts::SequencerMessage, std::string(message),
                             engine::SendMessageOptions::DontRequireReceiver);
}

void Sequencer::OnSequencerMessage(std::string message) {
    if (queuedCommands_.empty() || message.empty() || closed_) return;
    if (DialogueTime::IsPaused()) {
        // Not lost: the commands it was waiting for are due at once and start when the clock runs.
        for (SequenceCommandRecord& record : queuedCommands_)
            if (record.waitMessage == message) {
                // An empty wait message and time 0 make the record pass the due test in
                // CheckQueuedCommands on the first frame without a pause.
                record.waitMessage.clear();
                record.startTime = 0.0f;
            }
        return;
    }
    // Matches from the last to the first, taken out before any of them starts.
    std::vector<SequenceCommandRecord> matches;
    // If A and B were queued in that order for the same message, B starts before A.
    for (auto it = queuedCommands_.rbegin(); it != queuedCommands_.rend(); ++it)
        if (it->waitMessage == message) matches.push_back(*it);
    if (matches.empty()) return;
    std::erase_if(queuedCommands_, [&](const SequenceCommandRecord& r) { return r.waitMessage == message; });
    ++playDepth_;
    const engine::Ref<Sequencer> self(this);
    for (auto& record : matches) {
        record.startTime = 0.0f;
        record.waitMessage.clear();
        handing_.push_back(std::move(record));
    }
    HandOn();
    if (self) --playDepth_;
}

// The order matters: required commands started by StopQueued become active and are then ended by
// StopActive in the same call.
void Sequencer::Stop() {
    StopQueued();
    StopActive();
}

void Sequencer::StopQueued() {
    // Records a play call was still handing on count as queued.
    std::deque<SequenceCommandRecord> stopped;
    // Everything moves into a local list first, so commands queued while the required ones start
    // are not part of this walk.
    for (auto& record : handing_) stopped.push_back(std::move(record));
    handing_.clear();
    for (auto& record : queuedCommands_) stopped.push_back(std::move(record));
    queuedCommands_.clear();
    // Required records start now, whatever their time, wait message or a pause. The others are
    // dropped and their end messages are not sent.
    for (const auto& record : stopped)
        if (record.required) ActivateCommand(record.command, record.endMessage, record.parameters);
}

void Sequencer::StopActive() {
    std::vector<engine::Ref<SequencerCommand>> active;
    // The member is emptied before any end message goes out, so commands started by those messages
    // land in a fresh list and are not stopped here.
    active.swap(activeCommands_);
    for (const auto& command : active) {
        if (!command) continue;
        if (!command->endMessage.empty()) Message(command->endMessage);
        engine::Object::Destroy(command.get(), 0.1f);
    }
}

void Sequencer::Close() {
    if (closed_) return;
    // Taken out before the commands are stopped, so a Close reached again from one of them finds
    // no handler to call twice.
    const FinishedHandler handler = std::move(finishedHandler_);
    finishedHandler_ = nullptr;
    StopQueued();
    StopActive();
    closed_ = true;
    isPlaying_ = false;
    // Never inside a play call: the handler is owed to the next Update.
    if (handler) {
        // Outside a play call the handler runs on the spot, inside this Close.
        if (playDepth_ > 0)
            owedHandler_ = handler;
        else
            handler();
    }
    StartCoroutine(RestoreCameraLater());
    // The delay keeps the component alive for the frames that RestoreCameraLater waits; OnDestroy
    // then disposes of the camera.
    engine::Object::Destroy(this, 1.0f);
}

void Sequencer::OnDestroy() { DestroyCamera(); }

// ---- camera ----

void Sequencer::UseCamera(engine::Camera* cameraSource, engine::GameObject* alternateCameraObject,
                          engine::GameObject* cameraAngles) {
    // Read before GetCameraReady, which may tag or create a camera and so change what main()
    // returns. The three sources below must also be set by then, as it chooses from them.
    savedCamera_ = engine::Camera::main();
    cameraSource_ = cameraSource;
    alternateCameraObject_ = alternateCameraObject;
    cameraAngles_ = cameraAngles;
    GetCameraReady();
    LoadDefaultCameraAngles();
}

void Sequencer::Open() {
    entrytag_.clear();
    GetCameraReady();
    hasCameraControl_ = false;
    LoadDefaultCameraAngles();
}

// Chooses a camera only if there is none yet: the one on the alternate object, a copy of
// cameraSource_, the main camera, and last a newly made one. Each step is reached only if those
// before it gave no camera.
void Sequencer::GetCameraReady() {
    if (!sequencerCamera_) {
        if (alternateCameraObject_) {
            sequencerCamera_ = alternateCameraObject_->GetComponent<engine::Camera>();
            keepCamera_ = true;
        } else if (cameraSource_) {
            engine::GameObject* instance = engine::Object::Instantiate(
                cameraSource_->gameObject(), cameraSource_->transform()->position(), cameraSource_->transform()->rotation());
            if (auto* camera = instance ? instance->GetComponent<engine::Camera>() : nullptr) {
                sequencerCamera_ = camera;
                instance->transform()->SetParent(transform());
                // The copy stays off until TakeCameraControl, so it does not draw over the current
                // view. As it belongs to this sequencer, keepCamera_ is false and DestroyCamera
                // removes it.
                instance->SetActive(false);
                keepCamera_ = false;
            } else if (instance) {
                engine::Object::Destroy(instance);
            }
        }
        if (!sequencerCamera_ && engine::Camera::main()) {
            sequencerCamera_ = engine::Camera::main();
            keepCamera_ = true;
        }
        if (!sequencerCamera_) {
            if (DialogueDebug::LogWarnings())
                engine::Debug::LogWarning(std::string(LogPrefix) + std::string(NoCameraWarning), this);
            engine::GameObject* fallback = engine::GameObject::Create(std::string(SequencerTexts::FallbackCameraName));
            sequencerCamera_ = fallback->AddComponent<engine::Camera>();
            fallback->AddComponent<engine::AudioListener>();
            keepCamera_ = true;
        }
    }
    // With no main camera around, the chosen one takes the tag that main() looks for. It then has
    // to outlive the sequencer, even if it is a copy.
    if (!engine::Camera::main() && sequencerCamera_) {
        sequencerCamera_->gameObject()->setTag("MainCamera");
        keepCamera_ = true;
    }
}

void Sequencer::LoadDefaultCameraAngles() {
    if (cameraAngles_) return;
    cameraAngles_ = dynamic_cast<engine::GameObject*>(DialogueManager::LoadAsset(SequencerTexts::DefaultCameraAnglesName));
}

void Sequencer::TakeCameraControl() {
    // Only the first call saves the view. A second save would record the position a command has
    // already moved the camera to, and the original would be lost.
    if (hasCameraControl_) return;
    hasCameraControl_ = true;
    // An alternate object is moved but not switched on or off, so its own position and rotation
    // are all there is to save.
    if (alternateCameraObject_) {
        savedCamera_ = sequencerCamera_;
        savedCameraPosition_ = alternateCameraObject_->transform()->position();
        savedCameraRotation_ = alternateCameraObject_->transform()->rotation();
        return;
    }
    savedCamera_ = engine::Camera::main();
    if (savedCamera_) {
        savedCameraPosition_ = savedCamera_->transform()->position();
        savedCameraRotation_ = savedCamera_->transform()->rotation();
        // The old camera goes off before the sequencer camera goes on. Both can be the same main
        // camera, and in this order it ends up active.
        savedCamera_->gameObject()->SetActive(false);
    }
    if (sequencerCamera_) {
        savedOrthographicSize_ = sequencerCamera_->orthographicSize();
        sequencerCamera_->gameObject()->SetActive(true);
    }
}

void Sequencer::RestoreCamera() {
    if (!hasCameraControl_) return;
    hasCameraControl_ = false;
    if (alternateCameraObject_) {
        alternateCameraObject_->transform()->SetPositionAndRotation(savedCameraPosition_, savedCameraRotation_);
        return;
    }
    if (sequencerCamera_) {
        // The sequencer camera returns to the saved view and is switched off before savedCamera_
        // is switched on. If both are the same camera, it gets its old position back and stays
        // active.
        sequencerCamera_->transform()->SetPositionAndRotation(savedCameraPosition_, savedCameraRotation_);
        sequencerCamera_->setOrthographicSize(savedOrthographicSize_);
        sequencerCamera_->gameObject()->SetActive(false);
    }
    if (savedCamera_) savedCamera_->gameObject()->SetActive(true);
}

engine::IEnumerator Sequencer::RestoreCameraLater() {
    co_await nullptr;
    co_await nullptr;
    RestoreCamera();
}

void Sequencer::SwitchCamera(engine::Camera* camera) {
    // Destruction is delayed, so the RestoreCamera call below can still use the old camera.
    if (sequencerCamera_ && !keepCamera_) engine::Object::Destroy(sequencerCamera_->gameObject(), 1.0f);
    // Brings the previous main camera back first, so that UseCamera and TakeCameraControl find it
    // as main() and save it anew.
    RestoreCamera();
    hasCameraControl_ = false;
    savedCamera_ = nullptr;
    savedCameraPosition_ = engine::Vector3();
    savedCameraRotation_ = engine::Quaternion::identity;
    savedOrthographicSize_ = 16.0f;
    keepCamera_ = false;
    // GetCameraReady keeps any camera it finds here, so the member must be empty for the new
    // source to be used.
    sequencerCamera_ = nullptr;
    alternateCameraObject_ = nullptr;
    cameraSource_ = nullptr;
    UseCamera(camera, nullptr, cameraAngles_.get());
    TakeCameraControl();
}

// Switches off and destroys only a camera with keepCamera_ false; a borrowed, tagged or fallback
// camera is merely let go.
void Sequencer::DestroyCamera() {
    if (sequencerCamera_ && !keepCamera_) {
        sequencerCamera_->gameObject()->SetActive(false);
        engine::Object::Destroy(sequencerCamera_->gameObject(), 1.0f);
    }
    sequencerCamera_ = nullptr;
}

}  // namespace dialogue
