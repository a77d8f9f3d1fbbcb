#pragma once
// An event that is started and stopped over time (jump, crouch, reload, death): registered
// conditions decide whether a start or stop may happen, callbacks run when it does, and time
// guards keep a minimum pause between runs and a minimum duration of a run. An automatic
// duration stops a run by itself through the timer. fp_Activity<V> starts with an argument.

#include <concepts>
#include <optional>
#include <source_location>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/reflection/Delegate.h"
#include "engine/reflection/Value.h"
#include "framework/events/fp_Event.h"
#include "framework/time/fp_Timer.h"

namespace fp {

template <class V = void>
class fp_Activity;

template <>
class fp_Activity<void> : public fp_Event {
public:
    using Callback = engine::Delegate<void()>;
    using Condition = engine::Delegate<bool()>;

    explicit fp_Activity(std::string name);
    ~fp_Activity() override;

    std::string_view KindName() const noexcept override { return "Activity"; }

    // Delegate fields, in their binding order (index = variant).
    Callback StartCallbacks;
    Callback StopCallbacks;
    Condition StartConditions;
    Condition StopConditions;
    Callback FailStartCallbacks;
    Callback FailStopCallbacks;

    // The handle through which the automatic stop is scheduled.
    fp_Timer::Handle AutoStopTimer;
    float NextAllowedStartTime = 0.0f;
    float NextAllowedStopTime = 0.0f;

    // Conditional start and stop; with the flag false they only answer whether they would
    // succeed (a refused start still clears the argument).
    bool TryStart(bool startIfAllowed = true);
    bool TryStop(bool stopIfAllowed = true);
    // Unconditional; a positive forced duration (pause) replaces the one from MinDuration (MinPause).
    // Every time given to an activity must be finite: NaN or an infinity is refused with an error
    // naming the caller (`where`) and changes nothing.
    void Start(float forcedDuration = 0.0f, std::source_location where = std::source_location::current());
    void Stop(float forcedPause = 0.0f, std::source_location where = std::source_location::current());
    // No start before now + duration; a running activity keeps running.
    void Disallow(float duration, std::source_location where = std::source_location::current());

    bool Active() const noexcept { return active_; }
    // Starts or stops with callbacks, without conditions or time tests.
    void setActive(bool value);

    float MinPause() const noexcept { return minPause_; }
    void setMinPause(float value, std::source_location where = std::source_location::current());
    float MinDuration() const noexcept { return minDuration_; }
    void setMinDuration(float value, std::source_location where = std::source_location::current());
    // -1: no automatic stop.
    float AutoDuration() const noexcept { return autoDuration_; }
    void setAutoDuration(float value, std::source_location where = std::source_location::current());

    // The argument of the current run; none while stopped.
    const engine::reflection::Value& Argument() const noexcept { return argument_; }
    void setArgument(engine::reflection::Value value) { argument_ = std::move(value); }

    void Register(engine::Object* target, std::string_view methodName, int variant) override;
    void Unregister(engine::Object* target) override;
    std::vector<fp_BoundEntry> BoundEntries(int index) const override;

    static void NoOp() {}
    static bool AlwaysTrue() { return true; }

protected:
    fp_Activity(std::string name, const engine::reflection::TypeInfo& argumentType);

private:
    void InitFields();
    void AutoStop();
    // Logs and answers true for a time that is not finite.
    bool RefuseNonFinite(float value, std::string_view what, const std::source_location& where) const;
    Callback& CallbackField(int index);
    // Each condition called by itself, in order; the first false refuses.
    bool AllConditionsAgree(const Condition& conditions, std::vector<Condition>& cache, Condition& cachedFrom);

    engine::reflection::Value argument_;
    bool active_ = false;
    float minPause_ = 0.0f;
    float minDuration_ = 0.0f;
    float autoDuration_ = -1.0f;
    fp_Timer::Callback autoStop_;
    // The condition chains split into single entries, remade when a chain changes.
    std::vector<Condition> startSingles_, stopSingles_;
    Condition startSplitFrom_, stopSplitFrom_;
};

namespace detail {
// What the typed start takes: a value convertible to V; a bool means the untyped form unless V
// is bool.
template <class A, class V>
concept ActivityArgument = std::convertible_to<A, V> &&
    (!std::same_as<std::remove_cvref_t<A>, bool> || std::same_as<V, bool>);
}  // namespace detail

// An activity whose start carries an argument of type V.
template <class V>
class fp_Activity : public fp_Activity<void> {
public:
    explicit fp_Activity(std::string name) : fp_Activity<void>(std::move(name), engine::reflection::TypeOf<V>()) {}

    using fp_Activity<void>::TryStart;
    // Refused (argument untouched) while running; otherwise stores the argument before the
    // conditions run and starts if they agree.
    template <detail::ActivityArgument<V> A>
    bool TryStart(A&& argument) {
        if (Active()) return false;
        setArgument(engine::reflection::Value(static_cast<V>(std::forward<A>(argument))));
        return fp_Activity<void>::TryStart(true);
    }
    // The current argument as V; empty when there is none of that type.
    std::optional<V> ArgumentAs() const {
        const engine::reflection::Value& a = Argument();
        if (a.isNone() || !a.is<V>()) return std::nullopt;
        return V(a.get<V>());
    }
};

}  // namespace fp
