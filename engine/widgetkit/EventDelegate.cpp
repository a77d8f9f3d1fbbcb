/*
 * Runs and compares widget callbacks and edits the lists that hold them. A delegate works in one
 * of two ways, and a function takes precedence over a target and method name. Named methods are
 * looked up again at each run or validity check, so nothing is cached between calls. The list
 * functions rely on operator==, which knows functions by the id given at construction.
 */
#include "engine/widgetkit/EventDelegate.h"

#include <algorithm>
#include <exception>

#include "engine/log/Debug.h"
#include "engine/reflection/ClassInfo.h"

namespace engine {

namespace {

// Ids start at 1, as 0 means that a delegate holds no function.
std::uint64_t NextCallbackId() {
    static std::uint64_t next = 0;
    return ++next;
}

// The first instance method of that name that takes these arguments.
const reflection::MethodInfo* FindMethod(MonoBehaviour* target, const std::string& name,
                                         const std::vector<reflection::Value>& arguments) {
    if (target == nullptr || name.empty()) return nullptr;
    const reflection::ClassInfo& info = reflection::ClassOf(*target);
    for (const reflection::MethodInfo* m : info.findMethods(name))
        if (!m->isStatic() && m->accepts(arguments)) return m;
    return nullptr;
}

}  // namespace

// The id test reads the member, not the moved-from parameter, so callback_ must stay declared
// before callbackId_.
EventDelegate::EventDelegate(Callback callback)
    : callback_(std::move(callback)), callbackId_(callback_ ? NextCallbackId() : 0) {}

EventDelegate::EventDelegate(MonoBehaviour* target, std::string methodName)
    : target_(target), methodName_(std::move(methodName)) {}

EventDelegate::EventDelegate(MonoBehaviour* target, std::string methodName, std::vector<reflection::Value> parameters)
    : target_(target), methodName_(std::move(methodName)), parameters_(std::move(parameters)) {}

// The function and its id must go, or Execute and operator== would still prefer them to the new
// target. oneShot is left as it was.
void EventDelegate::Set(MonoBehaviour* target, std::string methodName) {
    callback_ = nullptr;
    callbackId_ = 0;
    target_ = target;
    methodName_ = std::move(methodName);
    parameters_.clear();
}

bool EventDelegate::isValid() const {
    if (callback_) return true;
    return FindMethod(target_.get(), methodName_, parameters_) != nullptr;
}

// True means that a callback was started, even if it threw. Only exceptions derived from
// std::exception are caught; others pass to the caller.
bool EventDelegate::Execute() const {
    try {
        if (callback_) {
            callback_();
            return true;
        }
        MonoBehaviour* target = target_.get();
        const reflection::MethodInfo* method = FindMethod(target, methodName_, parameters_);
        if (method == nullptr) return false;
        method->invoke(target, parameters_);
        return true;
    } catch (const std::exception& error) {
        Debug::LogException(error, target_.get());
        return true;
    }
}

// Copies of a delegate share its id and compare equal, while two delegates built from the same
// lambda do not. Parameters and oneShot take no part in the comparison.
bool EventDelegate::operator==(const EventDelegate& other) const noexcept {
    if (callbackId_ != 0 || other.callbackId_ != 0) return callbackId_ == other.callbackId_;
    return target_.get() == other.target_.get() && methodName_ == other.methodName_;
}

void EventDelegate::RemapTarget(const reflection::ObjectRemap& remap) {
    if (MonoBehaviour* original = target_.get()) {
        // A copy that is not a MonoBehaviour leaves the target null, and the delegate is then
        // invalid.
        if (Object* copy = remap(original); copy != original) target_ = dynamic_cast<MonoBehaviour*>(copy);
    }
    // Object parameters (the widget that changed) follow as well.
    for (reflection::Value& parameter : parameters_) {
        Object* original = parameter.object();
        if (original == nullptr) continue;
        if (Object* copy = remap(original); copy != original) parameter = reflection::Value(copy);
    }
}

void EventDelegate::Execute(std::vector<EventDelegate>& list) {
    // A callback may add to or clear the list it is in: run a snapshot.
    const std::vector<EventDelegate> snapshot = list;
    for (const EventDelegate& entry : snapshot) {
        entry.Execute();
        if (entry.oneShot) {
            // The entry is searched for afresh because callbacks may have moved or removed it. It
            // is dropped whether or not it could run.
            auto it = std::find(list.begin(), list.end(), entry);
            if (it != list.end()) list.erase(it);
        }
    }
}

// One valid entry is enough; an empty list gives false.
bool EventDelegate::IsValid(const std::vector<EventDelegate>& list) {
    return std::any_of(list.begin(), list.end(), [](const EventDelegate& e) { return e.isValid(); });
}

// Each non-empty function gets a new id here, so adding the same lambda twice makes two entries.
// Keep the returned delegate to remove it later.
EventDelegate EventDelegate::Add(std::vector<EventDelegate>& list, Callback callback, bool oneShot) {
    return Add(list, EventDelegate(std::move(callback)), oneShot);
}

EventDelegate EventDelegate::Add(std::vector<EventDelegate>& list, const EventDelegate& entry, bool oneShot) {
    auto it = std::find(list.begin(), list.end(), entry);
    if (it != list.end()) {
        // An equal entry keeps its place and its parameters and takes only the new oneShot, so
        // adding it again with the default makes a one-shot entry permanent.
        it->oneShot = oneShot;
        return *it;
    }
    EventDelegate added = entry;
    added.oneShot = oneShot;
    list.push_back(added);
    return added;
}

EventDelegate EventDelegate::Set(std::vector<EventDelegate>& list, Callback callback) {
    list.clear();
    return Add(list, std::move(callback));
}

bool EventDelegate::Remove(std::vector<EventDelegate>& list, const EventDelegate& entry) {
    auto it = std::find(list.begin(), list.end(), entry);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace engine
