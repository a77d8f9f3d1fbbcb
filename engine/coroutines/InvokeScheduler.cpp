/*
 * Keeps a list of named calls, each with a due time, and makes the due ones in a pass that the
 * first get() hooks in after Update. Scheduling appends and cancelling only marks, so a called
 * method may do either while the pass walks the list; marked entries are erased after the walk. A
 * name is looked up only when its call is due, so an unknown one is reported then.
 */
#include "engine/coroutines/InvokeScheduler.h"

#include <algorithm>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassInfo.h"
#include "engine/reflection/Value.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"

namespace engine::detail {

namespace {
// A call due at 0.3 still runs when the summed clock reads 0.2999995, instead of slipping a frame.
constexpr double kTimeSlack = 1e-6;

const reflection::MethodInfo* ParameterlessMethod(const MonoBehaviour& host, std::string_view name) {
    for (const reflection::MethodInfo* m : reflection::ClassOf(host).findMethods(name))
        if (!m->isStatic() && m->parameterCount() == 0) return m;
    return nullptr;
}
}  // namespace

InvokeScheduler* InvokeScheduler::instance_ = nullptr;

InvokeScheduler& InvokeScheduler::get() {
    if (!instance_) {
        instance_ = new InvokeScheduler();  // lives for the process, as the loop's hooks do
        // After the coroutines' pass (order -100).
        FrameHooks::Add(
            FramePhase::AfterUpdate, [] { instance_->run(); }, -99);
        FrameHooks::AddReset([] { Clear(); });
    }
    return *instance_;
}

void InvokeScheduler::Clear() {
    if (!instance_) return;
    // Entries and counter go together: an entry kept with an old, higher serial would be skipped
    // until the counter had passed it.
    instance_->entries_.clear();
    instance_->serial_ = 0;
}

void InvokeScheduler::schedule(MonoBehaviour* host, std::string_view methodName, float delay, float repeatRate) {
    Entry e;
    e.host = host;
    e.hostKey = host;
    e.methodName = std::string(methodName);
    e.due = Time::timeAsDouble() + std::max(0.0f, delay);
    e.repeatRate = repeatRate > 0.0f ? repeatRate : 0.0;
    // Scheduled during pass 5, the entry gets serial 5, which that pass skips; pass 6 may take it.
    e.serial = serial_;
    entries_.push_back(std::move(e));
}

void InvokeScheduler::cancel(const MonoBehaviour* host) {
    for (Entry& e : entries_)
        if (e.hostKey == host) e.cancelled = true;
}

void InvokeScheduler::cancel(const MonoBehaviour* host, std::string_view methodName) {
    for (Entry& e : entries_)
        if (e.hostKey == host && e.methodName == methodName) e.cancelled = true;
}

// A one-off call is already marked while its method runs, so it isn't pending there; a repeating
// one still is.
bool InvokeScheduler::Pending(const MonoBehaviour* host) {
    if (!instance_) return false;
    return std::any_of(instance_->entries_.begin(), instance_->entries_.end(),
                       [host](const Entry& e) { return !e.cancelled && e.hostKey == host && e.host; });
}

bool InvokeScheduler::Pending(const MonoBehaviour* host, std::string_view methodName) {
    if (!instance_) return false;
    return std::any_of(instance_->entries_.begin(), instance_->entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.hostKey == host && e.host && e.methodName == methodName;
    });
}

void InvokeScheduler::run() {
    const std::uint64_t serial = ++serial_;
    const double now = Time::timeAsDouble();
    // By index, copying what a call needs: calls may schedule more (those wait for the next pass).
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].cancelled || entries_[i].serial >= serial) continue;
        MonoBehaviour* host = entries_[i].host.get();
        if (!host) {
            entries_[i].cancelled = true;
            continue;
        }
        if (now + kTimeSlack < entries_[i].due) continue;
        const std::string name = entries_[i].methodName;
        // Settled before the call, so that a method cancelling itself has the last word. Repeats
        // count from the due time, not from now: due at 1.0 with rate 0.5 and reached at 1.7, it
        // runs now and again in the next pass, once per pass.
        if (entries_[i].repeatRate > 0.0)
            entries_[i].due += entries_[i].repeatRate;
        else
            entries_[i].cancelled = true;
        const reflection::MethodInfo* method = ParameterlessMethod(*host, name);
        if (!method) {
            entries_[i].cancelled = true;
            Debug::LogError(
                "Trying to Invoke method: " + reflection::ClassOf(*host).name() + "." + name + " couldn't be called.",
                host);
            continue;
        }
        World::call(host, [method, host] { method->invoke(host); });
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace engine::detail
