#pragma once
// Plays sequence text: resolves the entrytag keywords and code tags, parses the text, starts
// each command at once or queues it by time or message, runs the built-in commands itself and
// adds the others as command components to its object, watches them, sends their end messages,
// and reports the end of the sequence. On the first camera command it takes over the view and
// puts the previous camera back when it closes.
//
// Walks over the queue are snapshots: due records are taken out, then started, so a command that
// stops the sequencer or queues another neither loses nor repeats one. The finished handler runs
// only from Update, never inside a play call.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/sequencer/SequenceCommandRecord.h"
#include "dialogue/sequencer/SequenceParser.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Delegate.h"

namespace engine {
class Camera;
}

namespace dialogue {

class SequencerCommand;

class Sequencer : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<Sequencer, engine::MonoBehaviour>& c);
    using FinishedHandler = engine::Delegate<void()>;

    bool disableBuiltInCommands = false;
    bool useRegexParser = false;

    Sequencer();
    // A sequencer belongs to the conversation or sequence playing on it: a copy (Instantiate of
    // the Dialogue Manager's object) would finish lines of the original's.
    Sequencer(const Sequencer&) = delete;
    Sequencer& operator=(const Sequencer&) = delete;

    bool IsPlaying() const { return isPlaying_; }
    engine::Transform* Speaker() const { return speaker_.get(); }
    engine::Transform* Listener() const { return listener_.get(); }
    void SetParticipants(engine::Transform* speaker, engine::Transform* listener);
    engine::Camera* SequencerCamera() const { return sequencerCamera_.get(); }
    engine::Transform* SequencerCameraTransform() const;
    engine::GameObject* CameraAngles() const { return cameraAngles_.get(); }
    engine::Vector3 SavedCameraPosition() const { return savedCameraPosition_; }
    engine::Quaternion SavedCameraRotation() const { return savedCameraRotation_; }
    float SavedOrthographicSize() const { return savedOrthographicSize_; }
    bool HasCameraControl() const { return hasCameraControl_; }
    float SubtitleDuration() const { return subtitleDuration_; }
    void SetSubtitleDuration(float seconds) { subtitleDuration_ = seconds; }
    const std::string& Entrytag() const { return entrytag_; }
    void SetEntrytag(std::string entrytag) { entrytag_ = std::move(entrytag); }
    std::string LocalizedEntrytag() const;
    const std::deque<SequenceCommandRecord>& QueuedCommands() const { return queuedCommands_; }
    const std::vector<engine::Ref<SequencerCommand>>& ActiveCommands() const { return activeCommands_; }

    void AddSequenceFinishedHandler(const FinishedHandler& handler) { finishedHandler_ += handler; }
    void RemoveSequenceFinishedHandler(const FinishedHandler& handler) { finishedHandler_ -= handler; }

    void UseCamera(engine::Camera* cameraSource, engine::GameObject* alternateCameraObject,
                   engine::GameObject* cameraAngles);
    void UseCamera(engine::Camera* cameraSource, engine::GameObject* cameraAngles) {
        UseCamera(cameraSource, nullptr, cameraAngles);
    }
    void Open();
    void PlaySequence(std::string_view text);
    void PlaySequenceInform(std::string_view text, bool informParticipants, bool destroyWhenDone);
    void PlaySequenceWithParticipants(std::string_view text, engine::Transform* speaker, engine::Transform* listener,
                                      bool informParticipants, bool destroyWhenDone);
    void PlaySequenceNextFrame(std::string text, engine::Transform* speaker, engine::Transform* listener,
                               bool informParticipants, bool destroyWhenDone, bool waitOneFrame);
    // Starts the command now, or queues it by its start time or wait message. Without a record
    // one is made.
    void PlayCommand(const SequenceCommandRecord* record, std::string_view command, bool required,
                     std::string_view waitMessage, std::string_view endMessage,
                     const std::vector<std::string>* parameters, float startTime);
    // Queued commands (required ones start), then active ones.
    void Stop();
    void StopQueued();
    void StopActive();
    // Ends everything, restores the camera two frames later, destroys the sequencer after 1 s.
    void Close();

    // OnSequencerMessage to every component on the dialogue manager's object.
    static void Message(std::string_view message);
    // Starts the queued commands waiting for the message; during a pause they start when the
    // dialogue clock runs again.
    void OnSequencerMessage(std::string message);

    void TakeCameraControl();
    void SwitchCamera(engine::Camera* camera);
    void RestoreCamera();

    void Update() override;
    void OnDestroy() override;

    // A sequence played next that does not parse, or names no command this sequencer knows,
    // plays this one instead, after its warning. Used once; empty: none.
    void SetFallbackSequence(std::string sequence) { fallbackSequence_ = std::move(sequence); }
    // A built-in keyword (whatever the switch that turns built-ins off) or a command class.
    bool IsKnownCommand(std::string_view command) const;
    static bool IsBuiltInCommand(std::string_view command);

    // Handles a built-in keyword; `duration` is when its end message goes (0 but for PlayClips).
    bool RunBuiltInCommand(std::string_view command, const std::vector<std::string>& parameters, float& duration);

    // The continue mode SetContinueMode(true/false) found first, until SetContinueMode(home)
    // puts it back; none while nothing is saved.
    static inline std::optional<int> savedContinueMode;
    // The command class of a keyword, cached after its first successful lookup.
    static const engine::reflection::ClassInfo* FindCommandClass(std::string_view keyword);
    // Enters the dialogue engine's command classes into the class registry.
    static void RegisterCommandClasses();
    // Empties the class cache and resets the continue mode; part of the stand-in's reset.
    static void Reset();

    // Texts (after LogPrefix).
    static constexpr std::string_view FallbackWarning = " Sequencer: nothing in '{0}' can be played; playing '{1}' instead";
    static constexpr std::string_view NoCommandWarning = " Sequencer: can't find any built-in command or command class named ";
    static constexpr std::string_view NoCameraWarning =
        " Sequencer: no camera found in the scene; a fallback camera is made.";

private:
    void ActivateCommand(std::string_view command, std::string_view endMessage, const std::vector<std::string>& parameters);
    // Starts the records handed on, one by one; a Stop during the walk treats the rest as queued.
    void HandOn();
    void CheckQueuedCommands();
    void CheckActiveCommands();
    void FinishSequence();
    void InformParticipants(std::string_view message);
    void GetCameraReady();
    void LoadDefaultCameraAngles();
    void DestroyCamera();
    engine::IEnumerator SendEndMessageLater(std::string message, float duration);
    engine::IEnumerator RestoreCameraLater();
    engine::IEnumerator PlayNextFrame(std::string text, engine::Ref<engine::Transform> speaker,
                                      engine::Ref<engine::Transform> listener, bool inform, bool destroyWhenDone);
    void LogCommand(const SequenceCommandRecord& record) const;

    // Built-ins.
    bool MoveCamera(const std::vector<std::string>& p);
    void SetActiveBuiltIn(const std::vector<std::string>& p);
    void SetEnabledBuiltIn(const std::vector<std::string>& p);
    void SetPortraitBuiltIn(const std::vector<std::string>& p);
    void SetContinueModeBuiltIn(const std::vector<std::string>& p);
    void SetVariableBuiltIn(const std::vector<std::string>& p);
    void ShowAlertBuiltIn(const std::vector<std::string>& p);
    void AudioBuiltIn(const std::vector<std::string>& p);
    void TurnToFaceBuiltIn(const std::vector<std::string>& p);
    void SendMessageBuiltIn(const std::vector<std::string>& p);
    float PlayClipsBuiltIn(const std::vector<std::string>& p);
    void AnimatorBuiltIn(std::string_view command, const std::vector<std::string>& p);
    engine::Transform* Subject(const std::vector<std::string>& p, int index) const;
    void Info(std::string_view text) const;
    void Warn(std::string_view text) const;

    bool hasCameraControl_ = false;
    engine::Ref<engine::Camera> savedCamera_;
    engine::Vector3 savedCameraPosition_;
    engine::Quaternion savedCameraRotation_ = engine::Quaternion::identity;
    float savedOrthographicSize_ = 16.0f;
    engine::Ref<engine::Transform> speaker_;
    engine::Ref<engine::Transform> listener_;
    std::deque<SequenceCommandRecord> queuedCommands_;
    std::vector<engine::Ref<SequencerCommand>> activeCommands_;
    bool informParticipants_ = false;
    bool destroyWhenDone_ = false;
    engine::Ref<engine::Camera> cameraSource_;
    engine::Ref<engine::Camera> sequencerCamera_;
    engine::Ref<engine::GameObject> alternateCameraObject_;
    engine::Ref<engine::GameObject> cameraAngles_;
    bool keepCamera_ = false;
    bool isPlaying_ = false;
    SequenceParser parser_;
    FinishedHandler finishedHandler_;
    float subtitleDuration_ = 0.0f;
    std::string entrytag_;
    std::string fallbackSequence_;

    // Records on their way to being started, and the depth of play calls under way.
    std::deque<SequenceCommandRecord> handing_;
    int playDepth_ = 0;
    // A handler that a Close inside a play call owes, invoked at the next Update.
    FinishedHandler owedHandler_;
    bool closed_ = false;
};

}  // namespace dialogue
