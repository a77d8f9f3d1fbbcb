#pragma once
// Base of every command the sequencer does not run itself. The sequencer adds the component to
// its object, sets Parameters, endMessage, Sequencer and IsPlaying (so commands read their
// parameters in Start), watches IsPlaying, then sends endMessage and destroys the component.

#include <string>
#include <string_view>
#include <vector>

#include "dialogue/sequencer/SequencerTools.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace dialogue {

class Sequencer;

class SequencerCommand : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SequencerCommand, engine::MonoBehaviour>& c);

    bool IsPlaying = false;
    engine::Ref<Sequencer> sequencer;
    std::vector<std::string> Parameters;
    std::string endMessage;

    Sequencer* GetSequencer() const { return sequencer.get(); }

    void Initialize(Sequencer* owner, std::vector<std::string> parameters);
    void Initialize(Sequencer* owner, std::string endMessage, std::vector<std::string> parameters);
    // Reports the end; the sequencer notices it at its next update.
    void Stop() { IsPlaying = false; }

    engine::Transform* GetSubject(std::string_view specifier, engine::Transform* defaultSubject = nullptr) const;
    engine::Transform* GetSubjectAt(int index, engine::Transform* defaultSubject = nullptr) const;
    std::string GetParameter(int index, std::string_view defaultValue = {}) const {
        return SequencerTools::GetParameter(&Parameters, index, defaultValue);
    }
    float GetParameterAsFloat(int index, float defaultValue = 0.0f) const {
        return SequencerTools::GetParameterAsFloat(&Parameters, index, defaultValue);
    }
    int GetParameterAsInt(int index, int defaultValue = 0) const {
        return SequencerTools::GetParameterAsInt(&Parameters, index, defaultValue);
    }
    bool GetParameterAsBool(int index, bool defaultValue = false) const {
        return SequencerTools::GetParameterAsBool(&Parameters, index, defaultValue);
    }
    template <class T>
    T GetParameterAs(int index, T defaultValue) const {
        return SequencerTools::GetParameterAs<T>(&Parameters, index, std::move(defaultValue));
    }
    std::string GetParametersAsString() const;
    static bool IsAudioMuted() { return SequencerTools::IsAudioMuted(); }

    // The participants of the sequence, or none.
    engine::Transform* Speaker() const;
    engine::Transform* Listener() const;

    // Log lines behind the dialogue log level: LogPrefix, the command's class and the text.
    void LogInfo(std::string_view text) const;
    void LogWarning(std::string_view text) const;

protected:
    SequencerCommand() = default;
    SequencerCommand(const SequencerCommand&) = default;
};

// The shared shape of a timed command: instant (0.05 s or less, or below 0.05 for those that say
// so) ends in Start and the destroy step applies the final state; otherwise Update applies the
// interpolation t = (now - start) / duration on the dialogue clock until the end time, then ends.
class TimedSequencerCommand : public SequencerCommand {
public:
    void Update() override;
    void OnDestroy() override;

protected:
    TimedSequencerCommand() = default;
    TimedSequencerCommand(const TimedSequencerCommand&) = default;
    // Starts the timing, or ends the command at once for an instant duration.
    void BeginTimed(float duration, bool instantIncludesLimit = true);
    virtual void Apply(float t) = 0;
    // Puts the final state in place (the destroy step).
    virtual void ApplyFinal() = 0;

    float duration = 0.0f;
    float startTime = 0.0f;
    float endTime = 0.0f;
    bool timed = false;

    static constexpr float InstantLimit = 0.05f;
};

}  // namespace dialogue
