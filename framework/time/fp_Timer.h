#pragma once
// The timer service: runs callbacks after a delay of scaled game time, once or a number of
// times at an interval. Static operations schedule; one component on a dedicated object (made
// on first use, kept across scene loads) visits the pending events once per frame, newest
// first, at most MaxVisitsPerFrame per frame. Event records are pooled: in steady play nothing
// is allocated.
//
// A component that must cancel, query or replace what it scheduled keeps one Handle per purpose
// and passes it to every schedule; scheduling through a handle that still holds a pending event
// cancels that event. Callbacks are engine delegates; making one allocates, so a component makes
// its callbacks once (as members) and passes the same ones to every schedule.

#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Delegate.h"
#include "engine/reflection/Value.h"

namespace fp {

class fp_Timer : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_Timer, engine::MonoBehaviour>& c);

    using Callback = engine::Delegate<void()>;
    using ArgCallback = engine::Delegate<void(const engine::reflection::Value&)>;

    class Event;
    class Handle;

    struct Stats {
        int Created = 0;   // records in existence: active plus pooled
        int Inactive = 0;  // pooled records
        int Active = 0;    // scheduled events
    };

    static constexpr int MaxVisitsPerFrame = 500;
    // The timer's own object, created on first use and kept across scene loads.
    static constexpr std::string_view kObjectName = "Timers";
    // Event texts: a callback without a source name, an event without any callback.
    static constexpr std::string_view kAnonymousMethod = "(anonymous)";
    static constexpr std::string_view kNoDescription = "(no event)";
    // StartStopwatch's delay: ten 365-day years.
    static constexpr float kStopwatchDelay = 315360000.0f;

    // Scheduling; `handle` may be null. The forms without an interval repeat at the delay.
    // A delay or interval that is not finite (NaN, an infinity) is refused with an error naming
    // the caller (`where`, defaulted to the calling code); nothing is scheduled then.
    static void In(float delay, const Callback& callback, Handle* handle = nullptr, std::source_location where = std::source_location::current());
    static void InRepeat(float delay, const Callback& callback, int iterations, Handle* handle = nullptr, std::source_location where = std::source_location::current());
    static void InRepeat(float delay, const Callback& callback, int iterations, float interval,
                         Handle* handle = nullptr, std::source_location where = std::source_location::current());
    static void In(float delay, const ArgCallback& callback, const engine::reflection::Value& arguments,
                   Handle* handle = nullptr, std::source_location where = std::source_location::current());
    static void InRepeat(float delay, const ArgCallback& callback, const engine::reflection::Value& arguments,
                         int iterations, Handle* handle = nullptr, std::source_location where = std::source_location::current());
    static void InRepeat(float delay, const ArgCallback& callback, const engine::reflection::Value& arguments,
                         int iterations, float interval, Handle* handle = nullptr, std::source_location where = std::source_location::current());

    // Binds the handle to a do-nothing event far in the future, so that its time queries
    // measure from now.
    static void StartStopwatch(Handle* handle);
    static void Cancel(Handle* handle);
    static void CancelAll();
    // Events whose callback's method name is exactly this (case-sensitive).
    static void CancelAllNamed(std::string_view methodName);
    // Drops every record, active or pooled; handles bound to them read inactive.
    static void DestroyAll();

    static Stats GetStats();
    // The last id issued. Ids grow by one per scheduling and wrap from the largest int to the
    // smallest, never issuing 0 (the cancelled mark).
    static int IdCounter();
    static void setIdCounter(int value);
    static std::string GetDescriptionAt(int index);
    static int GetIdAt(int index);

    // Scheduled events in scheduling order, and recycled records.
    static const std::vector<std::shared_ptr<Event>>& ActiveEvents();
    static const std::vector<std::shared_ptr<Event>>& PooledEvents();
    // The object the timer component lives on, or null before the first scheduling.
    static engine::GameObject* TimerObject();
    // The do-nothing callback of StartStopwatch.
    static void NoOp() {}

    void Awake() override;
    void Update() override;
    void OnLevelWasLoaded(int level) override;

private:
    friend class Event;
    friend class Handle;
    bool IsOnTimerObject() const;
    static void Schedule(float delay, const Callback* callback, const ArgCallback* argCallback,
                         const engine::reflection::Value* arguments, Handle* handle, int iterations, float interval,
                         const std::source_location& where);
};

// One scheduled call. Owned by the timer's lists; handles keep the record they were bound to
// alive, so a handle never follows a dropped record.
class fp_Timer::Event {
public:
    int Id = 0;  // 0: cancelled or recycled
    Callback Function;
    ArgCallback ArgFunction;  // used when Function is empty
    engine::reflection::Value Arguments;
    int Iterations = 1;  // runs left; 0 runs without end
    float Interval = -1.0f;
    float DueTime = 0.0f;
    float StartTime = 0.0f;
    float WaitedTime = 0.0f;
    bool Paused = false;
    bool CancelOnSceneLoad = true;
    // Cancelled through a handle; due at once and recycled unrun. Kept apart from DueTime, so
    // an event due at time 0 is not taken for a cancelled one.
    bool Cancelled = false;

    void Execute();
    void Recycle();
    // Takes the record out of both lists, clearing nothing.
    void Discard();
    void LogCallbackError(std::string_view message) const;
    // The callback's method name; empty without a callback; a placeholder for anonymous ones.
    std::string MethodName() const;
    std::string Description() const;
};

class fp_Timer::Handle {
public:
    Handle() = default;

    int Id() const noexcept { return id_; }
    // A non-zero id binds the handle to the active event carrying it (an error when none
    // does); 0 cancels the bound event.
    void setId(int value);

    bool Active() const noexcept;
    void Cancel() { fp_Timer::Cancel(this); }
    // Makes the pending event due now; it runs at its next visit.
    void Execute();
    bool Paused() const;
    void setPaused(bool value);
    bool CancelOnSceneLoad() const;
    void setCancelOnSceneLoad(bool value);

    float StartedAt() const;
    float FirstDueAt() const;
    float NextDueAt() const;
    float TimeUntilNextRun() const;
    float TimeLeft() const;
    float LastDueAt() const;
    float InitialDelay() const;
    float Interval() const;
    float TotalDuration() const;
    float WaitedTime() const;
    int ScheduledRuns() const noexcept { return scheduledRuns_; }
    int RunsLeft() const;
    std::string MethodName() const;
    std::string Description() const;

    // The record the handle was last bound to, or null.
    const std::shared_ptr<fp_Timer::Event>& BoundEvent() const noexcept { return event_; }

private:
    std::shared_ptr<fp_Timer::Event> event_;
    int id_ = 0;
    int scheduledRuns_ = 1;
    float firstDueTime_ = 0.0f;
};

}  // namespace fp
