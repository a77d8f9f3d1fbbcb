/*
 * Runs delegates after a delay of game time, using one shared state that holds a list of active
 * event records and a pool of spent ones. The scheduling calls end in Schedule, which fills a
 * record, gives it a new id, appends it to the active list and binds the caller's handle. Update
 * walks that list from the back, and Event::Execute runs what is due, then recycles the record or
 * sets its next due time. Cancelling only marks a record, which stays listed until Update visits
 * it. Records are reused, so a handle counts as bound only while its id matches the record's.
 */
#include "framework/time/fp_Timer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberFormat.h"
#include "framework/utility/fp_Utility.h"

namespace fp {
namespace {

using engine::Debug;
using engine::Mathf;
using engine::Time;
using engine::reflection::Value;
using EventPtr = std::shared_ptr<fp_Timer::Event>;

struct TimerState {
    engine::Ref<engine::GameObject> timerObject;
    std::vector<EventPtr> activeEvents;  // in scheduling order
    std::vector<EventPtr> pooledEvents;
    // The last id issued. Schedule steps it before use, so the first event gets 1.
    int idCounter = 0;
    int visitsThisFrame = 0;
    // Index of the next event to visit, counted downwards; a value below zero marks a finished
    // pass.
    int visitCursor = 0;  // persists across frames
};

void ResetTimer();

// The state is built on first use, and the initialiser of `hooked` runs once, so ResetTimer is
// registered a single time however often this is called.
TimerState& State() {
    static TimerState state;
    static const bool hooked = [] {
        engine::detail::FrameHooks::AddReset(&ResetTimer);
        return true;
    }();
    (void)hooked;
    return state;
}

// Back to a clean start for a new run: records dropped (their handles read inactive), the id
// counter and the visit cursor at their first values.
void ResetTimer() {
    TimerState& s = State();
    // Handles share ownership of their records and may outlive these lists, so the ids are zeroed
    // before the lists let go.
    for (const EventPtr& e : s.activeEvents) e->Id = 0;
    for (const EventPtr& e : s.pooledEvents) e->Id = 0;
    s.activeEvents.clear();
    s.pooledEvents.clear();
    s.idCounter = 0;
    s.visitsThisFrame = 0;
    s.visitCursor = 0;
    // Only the reference is dropped here. The next Schedule finds it empty and makes a new timer
    // object.
    s.timerObject.reset();
}

// Text of one argument for Event::Description. None is tested before the type is asked for and
// gives an empty text, an object value holding null gives "null", and a kind without a case gives
// its type's name.
std::string ValueText(const Value& v) {
    using engine::reflection::TypeKind;
    if (v.isNone()) return "";
    if (v.isObject()) {
        engine::Object* o = v.object();
        return o ? o->ToString() : "null";
    }
    switch (v.type().kind()) {
        case TypeKind::Bool:
            return v.get<bool>() ? "True" : "False";
        case TypeKind::Int:
            return std::to_string(v.get<int>());
        case TypeKind::Float:
            return engine::detail::FormatFixed(v.get<float>(), 2);
        case TypeKind::Double:
            return engine::detail::FormatFixed(static_cast<float>(v.get<double>()), 2);
        case TypeKind::String:
            return v.get<std::string>();
        case TypeKind::Vector2:
            return v.get<engine::Vector2>().ToString();
        case TypeKind::Vector3:
            return v.get<engine::Vector3>().ToString();
        case TypeKind::Vector4:
            return v.get<engine::Vector4>().ToString();
        case TypeKind::Quaternion:
            return v.get<engine::Quaternion>().ToString();
        case TypeKind::Color:
            return v.get<engine::Color>().ToString();
        default:
            return v.type().name();
    }
}

std::string HandleName(const fp_Timer::Handle& h) { return "timer handle (id " + std::to_string(h.Id()) + ")"; }

}  // namespace

// --- fp_Timer --------------------------------------------------------------------------------

void fp_Timer::Describe(engine::reflection::ClassBuilder<fp_Timer, engine::MonoBehaviour>& c) {
    c.method("NoOp", &fp_Timer::NoOp);
}

engine::GameObject* fp_Timer::TimerObject() { return State().timerObject.get(); }
const std::vector<EventPtr>& fp_Timer::ActiveEvents() { return State().activeEvents; }
const std::vector<EventPtr>& fp_Timer::PooledEvents() { return State().pooledEvents; }

// Tells the working component from a copy on another object. Awake, Update and OnLevelWasLoaded
// ask this before acting, so a copy never advances or cancels the shared events.
bool fp_Timer::IsOnTimerObject() const {
    return engine::Application::isPlaying() && gameObject() && gameObject() == State().timerObject.get();
}

void fp_Timer::Awake() {
    if (!IsOnTimerObject()) engine::Object::Destroy(this);
}

// The public forms differ only in what they hand to Schedule: one of the two callback kinds, the
// run count, and an interval of -1 where the delay is to serve as the interval. Each passes
// `where` on unchanged, since its default is evaluated at the call site and would otherwise name
// this file.
void fp_Timer::In(float delay, const Callback& callback, Handle* handle, std::source_location where) {
    Schedule(delay, &callback, nullptr, nullptr, handle, 1, -1.0f, where);
}
void fp_Timer::InRepeat(float delay, const Callback& callback, int iterations, Handle* handle,
                        std::source_location where) {
    Schedule(delay, &callback, nullptr, nullptr, handle, iterations, -1.0f, where);
}
void fp_Timer::InRepeat(float delay, const Callback& callback, int iterations, float interval, Handle* handle,
                        std::source_location where) {
    Schedule(delay, &callback, nullptr, nullptr, handle, iterations, interval, where);
}
void fp_Timer::In(float delay, const ArgCallback& callback, const Value& arguments, Handle* handle,
                  std::source_location where) {
    Schedule(delay, nullptr, &callback, &arguments, handle, 1, -1.0f, where);
}
void fp_Timer::InRepeat(float delay, const ArgCallback& callback, const Value& arguments, int iterations,
                        Handle* handle, std::source_location where) {
    Schedule(delay, nullptr, &callback, &arguments, handle, iterations, -1.0f, where);
}
void fp_Timer::InRepeat(float delay, const ArgCallback& callback, const Value& arguments, int iterations,
                        float interval, Handle* handle, std::source_location where) {
    Schedule(delay, nullptr, &callback, &arguments, handle, iterations, interval, where);
}

// Both refusals return before the handle is touched, so an event it already holds stays pending.
// Exactly one callback kind is stored in the record; the other must already be empty, which
// Recycle ensures for pooled records.
void fp_Timer::Schedule(float delay, const Callback* callback, const ArgCallback* argCallback, const Value* arguments,
                        Handle* handle, int iterations, float interval, const std::source_location& where) {
    const bool hasCallback = callback && !callback->empty();
    const bool hasArgCallback = argCallback && !argCallback->empty();
    if (!hasCallback && !hasArgCallback) {
        Debug::LogError("fp_Timer: cannot schedule an event without a callback.");
        return;
    }
    // A NaN due time never comes and an infinite one never runs: such an event would stay pending
    // for ever with its handle active.
    if (!std::isfinite(delay) || !std::isfinite(interval)) {
        Debug::LogError("fp_Timer: " + fp_Utility::GetErrorLocation(1, false, where) + " asked for a " +
                        (std::isfinite(delay) ? "repeat interval" : "delay") + " of " +
                        engine::NumberFormat::InvariantSingle(std::isfinite(delay) ? interval : delay, "R") +
                        "; nothing was scheduled.");
        return;
    }
    TimerState& s = State();
    if (!s.timerObject) {
        // Stored before the component is added, so that its Awake finds itself at home.
        engine::GameObject* go = engine::GameObject::Create(std::string(kObjectName));
        s.timerObject = go;
        go->AddComponent<fp_Timer>();
        engine::Object::DontDestroyOnLoad(go);
    }
    delay = Mathf::Max(0.0f, delay);
    // A negative count becomes 0, and 0 means running without end.
    iterations = Mathf::Max(0, iterations);
    // Exactly -1 selects the delay, already raised to at least 0; other negative intervals become
    // 0. A delay of 2 with interval -1 repeats every 2 seconds, while interval -3 makes the event
    // due again at its next visit.
    interval = interval == -1.0f ? delay : Mathf::Max(0.0f, interval);

    EventPtr e;
    if (!s.pooledEvents.empty()) {
        // Taken from the front while Recycle adds at the back, so the record that has rested
        // longest is reused first.
        e = std::move(s.pooledEvents.front());
        s.pooledEvents.erase(s.pooledEvents.begin());
    } else {
        e = std::make_shared<Event>();
    }
    // Wraps as the platform's int does, skipping the cancelled mark.
    s.idCounter = s.idCounter == std::numeric_limits<int>::max() ? std::numeric_limits<int>::min() : s.idCounter + 1;
    // Stepping up from -1 would land on 0, which marks a cancelled event, so 1 is issued instead.
    if (s.idCounter == 0) s.idCounter = 1;
    e->Id = s.idCounter;
    if (hasCallback) {
        // CancelOnSceneLoad is not set in this function; a new record has it true by default and
        // Recycle restores it on a used one.
        e->Function = *callback;
    } else {
        e->ArgFunction = *argCallback;
        e->Arguments = arguments ? *arguments : Value();
    }
    e->StartTime = Time::time();
    e->DueTime = Time::time() + delay;
    e->Iterations = iterations;
    e->Interval = interval;
    e->WaitedTime = 0.0f;
    e->Paused = false;
    e->Cancelled = false;
    // Copied out because the move on the next line leaves `e` null.
    const int id = e->Id;
    // The record must be listed before the handle is bound, since setId looks the id up in the
    // active list.
    s.activeEvents.push_back(std::move(e));

    if (handle) {
        // Binding to a new id does not cancel the old event, so without this step the earlier one
        // would still run.
        if (handle->Active()) Cancel(handle);
        handle->setId(id);
    }
}

// Goes through Schedule like other events, so calling it again with the same handle cancels the
// running stopwatch and starts from now. The delegate is static and is therefore built only once.
void fp_Timer::StartStopwatch(Handle* handle) {
    static const Callback noOp = Callback::Function(&fp_Timer::NoOp, "NoOp", "fp_Timer");
    Schedule(kStopwatchDelay, &noOp, nullptr, nullptr, handle, 1, -1.0f, std::source_location::current());
}

// Null and inactive handles are ignored. The record is not recycled here, because the call may
// come from the event's own callback, and Recycle would clear the delegate while it runs.
void fp_Timer::Cancel(Handle* handle) {
    if (handle && handle->Active()) handle->setId(0);
}

// Zeroing the ids makes bound handles read inactive at once. The records stay in the list, and in
// the Active count of GetStats, until Update visits and recycles them.
void fp_Timer::CancelAll() {
    auto& list = State().activeEvents;
    for (std::size_t i = list.size(); i-- > 0;) list[i]->Id = 0;
}

// Compares with the text MethodName returns, so passing kAnonymousMethod cancels all events whose
// callbacks have no source name.
void fp_Timer::CancelAllNamed(std::string_view methodName) {
    auto& list = State().activeEvents;
    for (std::size_t i = list.size(); i-- > 0;)
        if (list[i]->Id != 0 && list[i]->MethodName() == methodName) list[i]->Id = 0;
}

// Unlike CancelAll this empties the lists and the pool at once. Called from a callback it leaves
// the running record alive, because Update holds its own pointer to it.
void fp_Timer::DestroyAll() {
    TimerState& s = State();
    // Zeroed first: a handle still holding a dropped record must not read active.
    for (const EventPtr& e : s.activeEvents) e->Id = 0;
    for (const EventPtr& e : s.pooledEvents) e->Id = 0;
    s.activeEvents.clear();
    s.pooledEvents.clear();
}

fp_Timer::Stats fp_Timer::GetStats() {
    const TimerState& s = State();
    Stats st;
    st.Active = static_cast<int>(s.activeEvents.size());
    st.Inactive = static_cast<int>(s.pooledEvents.size());
    st.Created = st.Active + st.Inactive;
    return st;
}

int fp_Timer::IdCounter() { return State().idCounter; }
// The next scheduling issues the value after this one. Moving the counter back can repeat an id
// that is still pending.
void fp_Timer::setIdCounter(int value) { State().idCounter = value; }

std::string fp_Timer::GetDescriptionAt(int index) {
    const auto& list = State().activeEvents;
    if (index < 0 || index >= static_cast<int>(list.size())) return std::string(kNoDescription);
    return list[static_cast<std::size_t>(index)]->Description();
}

// An index outside the list gives 0, and so does a listed event whose id was zeroed and which
// awaits recycling.
int fp_Timer::GetIdAt(int index) {
    const auto& list = State().activeEvents;
    if (index < 0 || index >= static_cast<int>(list.size())) return 0;
    return list[static_cast<std::size_t>(index)]->Id;
}

// Visits at most MaxVisitsPerFrame events and resumes where the last frame stopped. With 1200
// events and the cursor at 1199, the first frame visits 1199 to 700, the second 699 to 200, and
// the third 199 to 0.
void fp_Timer::Update() {
    if (!IsOnTimerObject()) return;  // a stray copy waiting for its own destruction
    TimerState& s = State();
    s.visitsThisFrame = 0;
    while (!s.activeEvents.empty() && s.visitsThisFrame < MaxVisitsPerFrame) {
        const int count = static_cast<int>(s.activeEvents.size());
        // The pass is complete. Resetting the cursor and leaving the loop starts the next pass in
        // the next frame, so no event is visited twice in one frame, even with an interval of 0.
        if (s.visitCursor < 0) {
            s.visitCursor = count - 1;
            break;
        }
        // A callback may have shortened the list through DestroyAll, so the cursor is brought back
        // into range: 7 with three events left becomes 2.
        if (s.visitCursor > count - 1) s.visitCursor = count - 1;
        // Held here: recycling moves the record out of the list while it runs.
        const EventPtr e = s.activeEvents[static_cast<std::size_t>(s.visitCursor)];
        // The id and the mark are tested as well as the time, since CancelAll leaves a due time
        // that may lie far ahead. Execute then recycles such a record without running it.
        if (Time::time() >= e->DueTime || e->Id == 0 || e->Cancelled) {
            // A failing callback is logged like any message's and the pass goes on.
            try {
                e->Execute();
            } catch (const std::exception& error) {
                Debug::LogException(error);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        } else if (e->Paused) {
            // The due time moves with the clock, so the remaining wait is unchanged by this frame.
            e->DueTime += Time::deltaTime();
        } else {
            e->WaitedTime += Time::deltaTime();
        }
        // Stepping down stays correct after a recycle: the erase shifts only later entries, which
        // this pass has left behind. Events scheduled by a callback are appended there too and
        // wait for the next pass.
        --s.visitCursor;
        ++s.visitsThisFrame;
    }
}

// Events are cancelled by default on a scene load. One that must survive needs
// setCancelOnSceneLoad(false) on its handle after each scheduling.
void fp_Timer::OnLevelWasLoaded(int) {
    if (!IsOnTimerObject()) return;
    auto& list = State().activeEvents;
    for (std::size_t i = list.size(); i-- > 0;)
        if (list[i]->CancelOnSceneLoad) list[i]->Id = 0;
}

// --- fp_Timer::Event -------------------------------------------------------------------------

void fp_Timer::Event::Execute() {
    if (Id == 0 || Cancelled) {
        Recycle();
        return;
    }
    // After the run, also when the callback failed: the run counts.
    auto finish = [this] {
        // Cancelled from inside its own callback (through its handle, CancelAll or a new
        // schedule through the same handle): it runs no more.
        if (Id == 0 || Cancelled) {
            Recycle();
            return;
        }
        // A count of 0 skips this block and so never ends. A count of 3 goes to 2, then 1, and the
        // run that brings it to 0 recycles the record.
        if (Iterations >= 1) {
            --Iterations;
            if (Iterations == 0) {
                Recycle();
                return;
            }
        }
        // Counted from the actual run, not from the planned time: an event due at 2.0 with
        // interval 0.5 that runs at 2.03 is next due at 2.53.
        DueTime = Time::time() + Interval;
    };
    try {
        if (!Function.empty()) {
            Function();
        } else if (!ArgFunction.empty()) {
            ArgFunction(Arguments);
        } else {
            // Logged before Recycle, which would clear the id that the message shows.
            LogCallbackError("the callback is missing");
            Recycle();
            return;
        }
    } catch (...) {
        // Settles the record before the exception goes on to Update, which logs it. Otherwise a
        // throwing event would stay due and run again at every visit.
        finish();
        throw;
    }
    finish();
}

// Clears what the next user of the record would inherit, above all both delegates: Execute prefers
// Function, so a leftover one would run in place of a new ArgFunction. The remaining fields are
// set by Schedule.
void fp_Timer::Event::Recycle() {
    Id = 0;
    DueTime = 0.0f;
    StartTime = 0.0f;
    CancelOnSceneLoad = true;
    Cancelled = false;
    ArgFunction = nullptr;
    Arguments = Value();
    Function = nullptr;
    TimerState& s = State();
    auto it = std::find_if(s.activeEvents.rbegin(), s.activeEvents.rend(),
                           [this](const EventPtr& p) { return p.get() == this; });
    // Already dropped by DestroyAll or ResetTimer during its own callback; it must not enter the
    // pool then.
    if (it == s.activeEvents.rend()) return;
    EventPtr self = std::move(*it);
    // The base of a reverse iterator points one element past it, so the iterator is advanced
    // first. For index 3 of 5, the advanced iterator's base is index 3 again.
    s.activeEvents.erase(std::next(it).base());
    s.pooledEvents.push_back(std::move(self));
}

// Unlike Recycle this adds nothing to the pool, so the record is freed once the last handle or
// caller lets go of it.
void fp_Timer::Event::Discard() {
    TimerState& s = State();
    auto drop = [this](std::vector<EventPtr>& list) {
        std::erase_if(list, [this](const EventPtr& p) { return p.get() == this; });
    };
    // Keep the record alive while it leaves the lists.
    EventPtr keep;
    for (const EventPtr& p : s.activeEvents)
        if (p.get() == this) keep = p;
    for (const EventPtr& p : s.pooledEvents)
        if (p.get() == this) keep = p;
    drop(s.activeEvents);
    drop(s.pooledEvents);
}

void fp_Timer::Event::LogCallbackError(std::string_view message) const {
    Debug::LogError("fp_Timer: event " + std::to_string(Id) + " (" + Description() + "): " + std::string(message));
}

// A delegate with several entries is named after the last one.
std::string fp_Timer::Event::MethodName() const {
    std::string name;
    if (!Function.empty())
        name = Function.entries().back().functionName();
    else if (!ArgFunction.empty())
        name = ArgFunction.entries().back().functionName();
    else
        return {};
    if (name.starts_with(engine::kAnonymousFunctionPrefix)) return std::string(kAnonymousMethod);
    return name;
}

// A list of values is written as separate arguments: a method Fire with the list 1 and true gives
// "Fire(1, True)". A single value stands alone, and None leaves the brackets empty.
std::string fp_Timer::Event::Description() const {
    const std::string method = MethodName();
    if (method.empty()) return std::string(kNoDescription);
    std::string text = method + "(";
    if (!Arguments.isNone()) {
        if (Arguments.is<std::vector<Value>>()) {
            const auto& list = Arguments.get<std::vector<Value>>();
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (i) text += ", ";
                text += ValueText(list[i]);
            }
        } else {
            text += ValueText(Arguments);
        }
    }
    return text + ")";
}

// --- fp_Timer::Handle ------------------------------------------------------------------------

void fp_Timer::Handle::setId(int value) {
    if (value != 0) {
        id_ = value;
        event_.reset();
        const auto& list = State().activeEvents;
        // Searched from the newest end, so if an id occurs twice the latest event is bound.
        for (std::size_t i = list.size(); i-- > 0;)
            if (list[i]->Id == value) {
                event_ = list[i];
                break;
            }
        // The handle keeps the requested id but has no record, so it reads inactive.
        if (!event_) {
            Debug::LogError("fp_Timer: " + HandleName(*this) + " cannot bind: no active event has id " +
                            std::to_string(value) + ".");
            return;
        }
        // Copied at binding because both values change in the record as it runs: the count falls
        // and the due time moves on.
        scheduledRuns_ = event_->Iterations;
        firstDueTime_ = event_->DueTime;
        return;
    }
    const int old = id_;
    id_ = 0;
    // Only while the record still carries this handle's event: a recycled record may carry
    // another component's event by now.
    if (event_ && old != 0 && event_->Id == old) {
        event_->DueTime = 0.0f;
        event_->Cancelled = true;
    }
}

// The id comparison is what detects reuse. A handle bound to id 5 still points at the record after
// it returns as id 9, but 9 does not match 5.
bool fp_Timer::Handle::Active() const noexcept { return event_ && id_ != 0 && event_->Id == id_; }

void fp_Timer::Handle::Execute() {
    // Update tests the due time before the pause flag, so this makes a paused event run too.
    if (Active()) event_->DueTime = Time::time();
}

bool fp_Timer::Handle::Paused() const { return Active() && event_->Paused; }

void fp_Timer::Handle::setPaused(bool value) {
    if (Active()) event_->Paused = value;
}

bool fp_Timer::Handle::CancelOnSceneLoad() const { return Active() ? event_->CancelOnSceneLoad : true; }

void fp_Timer::Handle::setCancelOnSceneLoad(bool value) {
    if (!Active()) {
        Debug::LogWarning("fp_Timer: " + HandleName(*this) + " is not active; CancelOnSceneLoad left as it was.");
        return;
    }
    event_->CancelOnSceneLoad = value;
}

// These queries answer 0 for an inactive handle, so a caller that must tell that from a real 0
// asks Active first.
float fp_Timer::Handle::StartedAt() const { return Active() ? event_->StartTime : 0.0f; }
float fp_Timer::Handle::FirstDueAt() const { return Active() ? firstDueTime_ : 0.0f; }
float fp_Timer::Handle::NextDueAt() const { return Active() ? event_->DueTime : 0.0f; }
// Negative while an event is overdue but not yet visited.
float fp_Timer::Handle::TimeUntilNextRun() const { return Active() ? event_->DueTime - Time::time() : 0.0f; }

float fp_Timer::Handle::TimeLeft() const {
    if (!Active()) return 0.0f;
    // The wait for the next run plus one interval for each run after it: 0.5 seconds to go,
    // interval 2 and three runs left give 0.5 + 2 * 2 = 4.5.
    return TimeUntilNextRun() + event_->Interval * static_cast<float>(event_->Iterations - 1);
}

float fp_Timer::Handle::LastDueAt() const { return Active() ? Time::time() + TimeLeft() : 0.0f; }

// Rounded to thousandths to remove the small error left by adding the delay to the clock and
// subtracting the start again.
float fp_Timer::Handle::InitialDelay() const { return Mathf::Round((firstDueTime_ - StartedAt()) * 1000.0f) / 1000.0f; }

float fp_Timer::Handle::Interval() const { return Active() ? event_->Interval : 0.0f; }

float fp_Timer::Handle::TotalDuration() const {
    if (!Active()) return 0.0f;
    const float interval = scheduledRuns_ >= 2 ? event_->Interval : 0.0f;
    return InitialDelay() + interval * static_cast<float>(scheduledRuns_);
}

float fp_Timer::Handle::WaitedTime() const { return Active() ? event_->WaitedTime : 0.0f; }
int fp_Timer::Handle::RunsLeft() const { return Active() ? event_->Iterations : 0; }
std::string fp_Timer::Handle::MethodName() const { return Active() ? event_->MethodName() : std::string(); }
std::string fp_Timer::Handle::Description() const { return Active() ? event_->Description() : std::string(); }

}  // namespace fp
