/*
 * Gives sequencer commands their common ground: an owner, parameters, and a frame-by-frame run for
 * those that take time. Initialize has to come first, because speaker and listener are read
 * through the owner and Update does nothing until IsPlaying is set. A timed command then calls
 * BeginTimed, Update passes its progress to Apply until the end time is reached, and OnDestroy
 * applies the final state.
 */
#include "dialogue/sequencer/SequencerCommand.h"

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/sequencer/Sequencer.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void SequencerCommand::Describe(engine::reflection::ClassBuilder<SequencerCommand, engine::MonoBehaviour>&) {}

void SequencerCommand::Initialize(Sequencer* owner, std::vector<std::string> parameters) {
    Initialize(owner, std::string(), std::move(parameters));
}

void SequencerCommand::Initialize(Sequencer* owner, std::string message, std::vector<std::string> parameters) {
    sequencer = owner;
    endMessage = std::move(message);
    Parameters = std::move(parameters);
    IsPlaying = true;
}

// Null until Initialize has set an owner.
engine::Transform* SequencerCommand::Speaker() const { return sequencer ? sequencer->Speaker() : nullptr; }

engine::Transform* SequencerCommand::Listener() const { return sequencer ? sequencer->Listener() : nullptr; }

engine::Transform* SequencerCommand::GetSubject(std::string_view specifier, engine::Transform* defaultSubject) const {
    return SequencerTools::GetSubject(specifier, Speaker(), Listener(), defaultSubject);
}

engine::Transform* SequencerCommand::GetSubjectAt(int index, engine::Transform* defaultSubject) const {
    return GetSubject(GetParameter(index), defaultSubject);
}

std::string SequencerCommand::GetParametersAsString() const {
    std::string joined;
    for (std::size_t i = 0; i < Parameters.size(); ++i) {
        if (i) joined.append(SequencerTexts::ParameterSeparator);
        joined.append(Parameters[i]);
    }
    return joined;
}

void SequencerCommand::LogInfo(std::string_view text) const {
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(std::string(LogPrefix) + " Sequencer: " + typeName() + "(" + GetParametersAsString() + "): " +
                           std::string(text), this);
}

void SequencerCommand::LogWarning(std::string_view text) const {
    if (DialogueDebug::LogWarnings())
        engine::Debug::LogWarning(std::string(LogPrefix) + " Sequencer: " + typeName() + "(" +
                                      GetParametersAsString() + "): " + std::string(text),
                                  this);
}

void TimedSequencerCommand::BeginTimed(float seconds, bool instantIncludesLimit) {
    duration = seconds;
    // The flag only matters for a duration exactly equal to InstantLimit: with it the command ends
    // at once, without it the command runs timed.
    const bool instant = instantIncludesLimit ? seconds <= InstantLimit : seconds < InstantLimit;
    if (instant) {
        // Apply is not called on this path, and timed is left unset, so the end state is left to
        // OnDestroy.
        Stop();
        return;
    }
    timed = true;
    startTime = DialogueTime::Time();
    endTime = startTime + seconds;
}

void TimedSequencerCommand::Update() {
    if (!timed || !IsPlaying) return;
    const float now = DialogueTime::Time();
    if (now < endTime) {
        // Started at 10 with a duration of 2, the command gets 0.25 at time 10.5.
        Apply((now - startTime) / duration);
    } else {
        Apply(1.0f);  // the end is in place in the frame the command ends
        Stop();
    }
}

// Does not depend on how the command ended, so one destroyed halfway also gets its final state.
void TimedSequencerCommand::OnDestroy() { ApplyFinal(); }

}  // namespace dialogue
