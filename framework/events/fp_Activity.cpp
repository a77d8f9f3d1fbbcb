/*
 * Runs an activity as a two-state machine in which setActive makes each change of state, fires the
 * start or stop callbacks and moves the time guards. TryStart and TryStop put the time test and
 * the registered conditions in front of it, while Start, Stop and the timer's AutoStop go to it
 * directly. Handlers arrive through Register under a field index from 0 to 5, and that index must
 * mean the same field in InitFields, CallbackField, Register, Unregister and BoundEntries.
 */
#include "framework/events/fp_Activity.h"

#include <cmath>
#include <stdexcept>

#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberFormat.h"
#include "framework/events/fp_EventNames.h"
#include "framework/utility/fp_Utility.h"

namespace fp {
namespace {

using Activity = fp_Activity<void>;
using engine::Mathf;
using engine::Time;
using engine::reflection::TypeOf;

// The shared defaults, made once.
const Activity::Callback& NoOpDelegate() {
    // Built on the first call, so it does not depend on the order in which static objects of other
    // source files are set up.
    static const Activity::Callback d = Activity::Callback::Function(&Activity::NoOp, names::kNoOpName, "fp_Activity");
    return d;
}
const Activity::Condition& AlwaysTrueDelegate() {
    static const Activity::Condition d =
        Activity::Condition::Function(&Activity::AlwaysTrue, names::kAlwaysTrueName, "fp_Activity");
    return d;
}

}  // namespace

Activity::fp_Activity(std::string name) : fp_Activity(std::move(name), TypeOf<void>()) {}

Activity::fp_Activity(std::string name, const engine::reflection::TypeInfo& argumentType)
    : fp_Event(std::move(name), argumentType, TypeOf<void>()) {
    // Made once and handed to the timer on each run that has an automatic stop. Capturing this is
    // possible because events cannot be copied and the destructor cancels the timer.
    autoStop_ = fp_Timer::Callback::Lambda([this] { AutoStop(); }, "AutoStop");
    InitFields();
}

Activity::~fp_Activity() {
    // The pending automatic stop would call into this object.
    AutoStopTimer.Cancel();
}

// The position in this list is the field index. The defaults keep the six delegates callable
// without a test for empty, and BindAdding appends, so a default stays in its chain beside the
// real handlers.
void Activity::InitFields() {
    const auto* v = &TypeOf<void>();
    const auto* b = &TypeOf<bool>();
    SetFields({
        {"StartCallbacks", v, v, names::kStartCallbackPrefix, names::kNoOpName},
        {"StopCallbacks", v, v, names::kStopCallbackPrefix, names::kNoOpName},
        {"StartConditions", v, b, names::kStartConditionPrefix, names::kAlwaysTrueName},
        {"StopConditions", v, b, names::kStopConditionPrefix, names::kAlwaysTrueName},
        {"FailStartCallbacks", v, v, names::kFailStartPrefix, names::kNoOpName},
        {"FailStopCallbacks", v, v, names::kFailStopPrefix, names::kNoOpName},
    });
    StartCallbacks = NoOpDelegate();
    StopCallbacks = NoOpDelegate();
    StartConditions = AlwaysTrueDelegate();
    StopConditions = AlwaysTrueDelegate();
    FailStartCallbacks = NoOpDelegate();
    FailStopCallbacks = NoOpDelegate();
}

// Indices 2 and 3 are the conditions, whose delegate type differs, so they throw here like an
// index outside the range. Register handles them before it asks for a callback field.
Activity::Callback& Activity::CallbackField(int index) {
    switch (index) {
        case 0:
            return StartCallbacks;
        case 1:
            return StopCallbacks;
        case 4:
            return FailStartCallbacks;
        case 5:
            return FailStopCallbacks;
        default:
            throw std::out_of_range("no callback field " + std::to_string(index) + " in activity " + EventName());
    }
}

// The variant picks the field and with it the signature the method must have: bool() for 2 and 3,
// void() for the others. A variant such as 6 throws in CallbackField, so nothing is bound and
// OnBindingChanged does not run.
void Activity::Register(engine::Object* target, std::string_view methodName, int variant) {
    switch (variant) {
        case 2:
            BindAdding(target, StartConditions, methodName);
            break;
        case 3:
            BindAdding(target, StopConditions, methodName);
            break;
        default:
            BindAdding(target, CallbackField(variant), methodName);
            break;
    }
    OnBindingChanged();
}

// A component may have handlers in several fields, so all six are visited. The names serve only
// the error that UnbindTarget logs for an empty field.
void Activity::Unregister(engine::Object* target) {
    const auto& n = DelegateFieldNames();
    UnbindTarget(target, StartCallbacks, n[0]);
    UnbindTarget(target, StopCallbacks, n[1]);
    UnbindTarget(target, StartConditions, n[2]);
    UnbindTarget(target, StopConditions, n[3]);
    UnbindTarget(target, FailStartCallbacks, n[4]);
    UnbindTarget(target, FailStopCallbacks, n[5]);
    OnBindingChanged();
}

// The default handlers are part of the result. An index without a field gives an empty list here,
// where CallbackField throws.
std::vector<fp_BoundEntry> Activity::BoundEntries(int index) const {
    switch (index) {
        case 0:
            return EntriesOf(StartCallbacks);
        case 1:
            return EntriesOf(StopCallbacks);
        case 2:
            return EntriesOf(StartConditions);
        case 3:
            return EntriesOf(StopConditions);
        case 4:
            return EntriesOf(FailStartCallbacks);
        case 5:
            return EntriesOf(FailStopCallbacks);
        default:
            return {};
    }
}

// Asking for the state it already has does nothing, so callbacks run once per change. The flag
// changes before the callbacks, so they see the new state through Active(), and a nested call with
// the same value returns at once.
void Activity::setActive(bool value) {
    if (value && !active_) {
        active_ = true;
        StartCallbacks();
        // Read after the callbacks: a start callback may set the durations of this very run.
        NextAllowedStopTime = Time::time() + minDuration_;
        // With AutoDuration at -1 no timer is set. The handle is kept so that an earlier stop can
        // cancel the call.
        if (autoDuration_ > 0.0f) fp_Timer::In(autoDuration_, autoStop_, &AutoStopTimer);
    } else if (!value && active_) {
        active_ = false;
        // A stale automatic stop must not end a later run.
        AutoStopTimer.Cancel();
        StopCallbacks();
        // Also read after the callbacks, so a MinPause set by a stop callback counts for this
        // pause. Stopping at time 20 with a MinPause of 0.5 refuses TryStart until 20.5.
        NextAllowedStartTime = Time::time() + minPause_;
        // Cleared last, so the stop callbacks can still read the argument of the run that is
        // ending.
        argument_ = engine::reflection::Value();
    }
}

// Goes past the stop conditions and NextAllowedStopTime: a run begun with a forced duration longer
// than AutoDuration still ends when the timer fires.
void Activity::AutoStop() { setActive(false); }

// A chain of AlwaysTrue, A and B becomes three delegates that are called in that order. If A
// answers false, B is not called. An empty chain gives no delegates and so agrees.
bool Activity::AllConditionsAgree(const Condition& conditions, std::vector<Condition>& cache, Condition& cachedFrom) {
    // The delegate cannot call one entry alone, so each chain is split into one-entry chains,
    // once per change of the chain (the copy held in cachedFrom keeps the list identity valid).
    const auto entries = conditions.entries();
    if (cachedFrom.entries().data() != entries.data() || cachedFrom.count() != conditions.count()) {
        cache.clear();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Condition single = conditions;
            // Strips a copy of the whole chain down to entry i. With three entries and i = 1 it
            // removes entry 2, then entry 0.
            for (std::size_t j = entries.size(); j-- > 0;)
                if (j != i) single.remove(entries[j]);
            cache.push_back(std::move(single));
        }
        cachedFrom = conditions;
    }
    for (const Condition& single : cache) {
        // A condition whose component is gone has no vote, so it cannot block the activity.
        if (single.empty() || single.entries().front().targetDestroyed()) continue;
        if (!single()) return false;
    }
    return true;
}

// While running it returns before touching the argument, which belongs to the current run. The
// guard is the first allowed moment: with NextAllowedStartTime at 5, a try at 4.9 is refused and
// one at 5.0 goes on to the conditions. A refusal by time runs no fail callbacks.
bool Activity::TryStart(bool startIfAllowed) {
    if (active_) return false;
    if (Time::time() < NextAllowedStartTime) {
        argument_ = engine::reflection::Value();
        return false;
    }
    // A copy: a condition may change the chain while it is walked.
    const Condition conditions = StartConditions;
    if (!AllConditionsAgree(conditions, startSingles_, startSplitFrom_)) {
        // The typed TryStart stores its argument before the conditions run, so a refusal must drop
        // it again. This happens before the fail callbacks, which therefore find no argument.
        argument_ = engine::reflection::Value();
        if (startIfAllowed) FailStartCallbacks();
        return false;
    }
    if (startIfAllowed) setActive(true);
    return true;
}

// Mirrors TryStart, but a refusal leaves the argument alone because the run goes on. Only a
// refusal by the conditions reaches the fail callbacks, not one by time.
bool Activity::TryStop(bool stopIfAllowed) {
    if (!active_) return false;
    if (Time::time() < NextAllowedStopTime) return false;
    const Condition conditions = StopConditions;
    if (!AllConditionsAgree(conditions, stopSingles_, stopSplitFrom_)) {
        if (stopIfAllowed) FailStopCallbacks();
        return false;
    }
    if (stopIfAllowed) setActive(false);
    return true;
}

// A NaN in a guard would make every "now < guard" test false and so switch the guard off, while
// positive infinity would hold it for good. The setters and timed calls therefore return before
// changing anything.
bool Activity::RefuseNonFinite(float value, std::string_view what, const std::source_location& where) const {
    if (std::isfinite(value)) return false;
    engine::Debug::LogError("Activity '" + EventName() + "': " + fp_Utility::GetErrorLocation(1, false, where) +
                            " gave " + std::string(what) + " of " + engine::NumberFormat::InvariantSingle(value, "R") +
                            "; it was refused.");
    return true;
}

void Activity::Start(float forcedDuration, std::source_location where) {
    if (RefuseNonFinite(forcedDuration, "a forced duration", where)) return;
    setActive(true);
    // Must follow setActive, which writes the guard from MinDuration. At time 10 with a
    // MinDuration of 1 the guard becomes 11, and Start(3) then makes it 13. On an activity already
    // running, only this line has an effect.
    if (forcedDuration > 0.0f) NextAllowedStopTime = Time::time() + forcedDuration;
}

void Activity::Stop(float forcedPause, std::source_location where) {
    if (RefuseNonFinite(forcedPause, "a forced pause", where)) return;
    setActive(false);
    // Comes after setActive for the same reason as in Start. On an activity already stopped, a
    // positive pause still sets a new guard.
    if (forcedPause > 0.0f) NextAllowedStartTime = Time::time() + forcedPause;
}

// Replaces the guard whether the new time is later or earlier. Only TryStart reads it, so Start
// and setActive still begin a run.
void Activity::Disallow(float duration, std::source_location where) {
    if (RefuseNonFinite(duration, "a duration", where)) return;
    NextAllowedStartTime = Time::time() + duration;
}

void Activity::setMinPause(float value, std::source_location where) {
    if (RefuseNonFinite(value, "a MinPause", where)) return;
    minPause_ = Mathf::Max(0.0f, value);
}

void Activity::setMinDuration(float value, std::source_location where) {
    if (RefuseNonFinite(value, "a MinDuration", where)) return;
    minDuration_ = Mathf::Max(0.001f, value);
    // AutoDuration is either exactly -1 or at least 0.001, so the exact comparison is enough. With
    // an AutoDuration of 2, asking for 3 stores 2 and logs the warning.
    if (autoDuration_ != -1.0f && minDuration_ > autoDuration_) {
        minDuration_ = autoDuration_;
        engine::Debug::LogWarning("Activity '" + EventName() + "': MinDuration cannot exceed AutoDuration (" +
                                  std::to_string(autoDuration_) + "); lowered to it.");
    }
}

// Only exactly -1 turns the automatic stop off; another negative value such as -2 becomes 0.001.
// With a MinDuration of 3, asking for 2 stores 3. The value is read when a run starts, so a timer
// already pending keeps its time.
void Activity::setAutoDuration(float value, std::source_location where) {
    if (RefuseNonFinite(value, "an AutoDuration", where)) return;
    if (value == -1.0f) {
        autoDuration_ = -1.0f;
        return;
    }
    autoDuration_ = Mathf::Max(0.001f, value);
    if (autoDuration_ < minDuration_) {
        autoDuration_ = minDuration_;
        engine::Debug::LogWarning("Activity '" + EventName() + "': AutoDuration cannot be below MinDuration (" +
                                  std::to_string(minDuration_) + "); raised to it.");
    }
}

}  // namespace fp
