/*
 * Turns the component life steps into the messages a behaviour implements, and passes its
 * coroutines and timed calls on to their schedulers. Each behaviour registers with World on
 * construction and unregisters in its destructor; in between, the hooks call Awake, OnEnable,
 * OnDisable and OnDestroy and queue Start. The schedulers hold the running work, while
 * coroutineCount_ and Pending tell whether there is any to stop. Coroutines can also be started by
 * method name, which goes through the reflection data of the run-time class.
 */
#include "engine/core/MonoBehaviour.h"

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/gui/GUIHooks.h"
#include "engine/coroutines/CoroutineScheduler.h"
#include "engine/coroutines/InvokeScheduler.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {

// Registers the messages under the names that lookups use. Each string is paired with its method
// by hand, so a renamed method needs its string changed here as well.
void MonoBehaviour::Describe(reflection::ClassBuilder<MonoBehaviour, Behaviour>& c) {
    c.method("Awake", &MonoBehaviour::Awake);
    c.method("OnEnable", &MonoBehaviour::OnEnable);
    c.method("Start", &MonoBehaviour::Start);
    c.method("FixedUpdate", &MonoBehaviour::FixedUpdate);
    c.method("Update", &MonoBehaviour::Update);
    c.method("LateUpdate", &MonoBehaviour::LateUpdate);
    c.method("OnDisable", &MonoBehaviour::OnDisable);
    c.method("OnDestroy", &MonoBehaviour::OnDestroy);
    c.method("OnApplicationQuit", &MonoBehaviour::OnApplicationQuit);
    c.method("OnApplicationPause", &MonoBehaviour::OnApplicationPause).parameterNames({"paused"});
    c.method("OnApplicationFocus", &MonoBehaviour::OnApplicationFocus).parameterNames({"focused"});
    c.method("OnLevelWasLoaded", &MonoBehaviour::OnLevelWasLoaded).parameterNames({"level"});
    c.method("OnTriggerEnter", &MonoBehaviour::OnTriggerEnter).parameterNames({"other"});
    c.method("OnTriggerStay", &MonoBehaviour::OnTriggerStay).parameterNames({"other"});
    c.method("OnTriggerExit", &MonoBehaviour::OnTriggerExit).parameterNames({"other"});
    c.method("OnCollisionEnter", &MonoBehaviour::OnCollisionEnter).parameterNames({"collision"});
    c.method("OnCollisionStay", &MonoBehaviour::OnCollisionStay).parameterNames({"collision"});
    c.method("OnCollisionExit", &MonoBehaviour::OnCollisionExit).parameterNames({"collision"});
    c.method("OnControllerColliderHit", &MonoBehaviour::OnControllerColliderHit).parameterNames({"hit"});
    c.method("OnTriggerEnter2D", &MonoBehaviour::OnTriggerEnter2D).parameterNames({"other"});
    c.method("OnTriggerStay2D", &MonoBehaviour::OnTriggerStay2D).parameterNames({"other"});
    c.method("OnTriggerExit2D", &MonoBehaviour::OnTriggerExit2D).parameterNames({"other"});
    c.method("OnCollisionEnter2D", &MonoBehaviour::OnCollisionEnter2D).parameterNames({"collision"});
    c.method("OnCollisionStay2D", &MonoBehaviour::OnCollisionStay2D).parameterNames({"collision"});
    c.method("OnCollisionExit2D", &MonoBehaviour::OnCollisionExit2D).parameterNames({"collision"});
    c.method("OnParticleCollision", &MonoBehaviour::OnParticleCollision).parameterNames({"other"});
    c.method("OnPreCull", &MonoBehaviour::OnPreCull);
    c.method("OnPreRender", &MonoBehaviour::OnPreRender);
    c.method("OnPostRender", &MonoBehaviour::OnPostRender);
    c.method("OnRenderImage", &MonoBehaviour::OnRenderImage).parameterNames({"source", "destination"});
    c.method("OnRenderObject", &MonoBehaviour::OnRenderObject);
    c.method("OnWillRenderObject", &MonoBehaviour::OnWillRenderObject);
    c.method("OnBecameVisible", &MonoBehaviour::OnBecameVisible);
    c.method("OnBecameInvisible", &MonoBehaviour::OnBecameInvisible);
    c.method("OnAnimatorMove", &MonoBehaviour::OnAnimatorMove);
    c.method("OnAnimatorIK", &MonoBehaviour::OnAnimatorIK).parameterNames({"layerIndex"});
    c.method("OnGUI", &MonoBehaviour::OnGUI);
    c.method("OnMouseEnter", &MonoBehaviour::OnMouseEnter);
    c.method("OnMouseOver", &MonoBehaviour::OnMouseOver);
    c.method("OnMouseExit", &MonoBehaviour::OnMouseExit);
    c.method("OnMouseDown", &MonoBehaviour::OnMouseDown);
    c.method("OnMouseUp", &MonoBehaviour::OnMouseUp);
    c.method("OnMouseUpAsButton", &MonoBehaviour::OnMouseUpAsButton);
    c.method("OnMouseDrag", &MonoBehaviour::OnMouseDrag);
    c.method("OnDrawGizmos", &MonoBehaviour::OnDrawGizmos);
    c.method("OnDrawGizmosSelected", &MonoBehaviour::OnDrawGizmosSelected);
    c.method("OnValidate", &MonoBehaviour::OnValidate);
}

MonoBehaviour::MonoBehaviour() {
    detail::EnsureGUIHooks();  // OnGUI passes run once any behaviour exists
    detail::World::get().registerBehaviour(this);
}

// Only the Behaviour part comes from the original; members declared in this class begin at their
// defaults. The copy needs its own registration because World is given the address. The GUI hooks
// are already in place, since any chain of copies starts with a default-constructed behaviour.
MonoBehaviour::MonoBehaviour(const MonoBehaviour& other) : Behaviour(other) {
    detail::World::get().registerBehaviour(this);
}

MonoBehaviour::~MonoBehaviour() {
    // Normally done by OnDestroy's hook; this covers behaviours released without life calls.
    if (coroutineCount_ > 0) detail::CoroutineScheduler::get().stopAll(this);
    // Pending is static, so the scheduler instance is fetched only when there is something to
    // cancel.
    if (detail::InvokeScheduler::Pending(this)) detail::InvokeScheduler::get().cancel(this);
    // Comes last, after both schedulers have let go of this behaviour.
    detail::World::get().unregisterBehaviour(this);
}

void MonoBehaviour::onAwake() { Awake(); }

// The two flags keep Start to a single queue entry: a behaviour switched off and on again before
// its Start is not queued twice, and one that has started is not queued again.
void MonoBehaviour::onEnabled() {
    // Queued first: OnEnable may destroy this behaviour, and the queue holds a checked reference.
    if (!started_ && !startQueued_) detail::World::get().queueStart(this);
    OnEnable();
}

// Stops neither coroutines nor pending invokes, so disabling just the behaviour leaves both to run
// on.
void MonoBehaviour::onDisabled() { OnDisable(); }

// The user's OnDestroy runs first, so that coroutines and invokes it starts are also stopped by
// the two calls after it.
void MonoBehaviour::onDestroying() {
    OnDestroy();
    StopAllCoroutines();
    CancelInvoke();
}

// Ends the coroutines when the object goes inactive, but leaves pending invokes scheduled.
void MonoBehaviour::onObjectInactive() {
    if (coroutineCount_ > 0) StopAllCoroutines();
}

// ---------------------------------------------------------------------------------------------
// Coroutines

Coroutine MonoBehaviour::StartCoroutine(IEnumerator routine) {
    // No method name is passed along here, unlike in the overload that starts a coroutine by name.
    return detail::CoroutineScheduler::get().start(this, std::move(routine));
}

Coroutine MonoBehaviour::StartCoroutine(std::string_view methodName) {
    // An empty Value stands for "no argument", so passing one explicitly to the overload below has
    // the same effect.
    return StartCoroutine(methodName, reflection::Value());
}

// Finds a coroutine method by name, calls it to obtain the routine and hands that to the
// scheduler. The first non-static method that returns an IEnumerator and accepts the argument is
// taken. Every failure is logged and answered with an empty Coroutine instead of an exception.
Coroutine MonoBehaviour::StartCoroutine(std::string_view methodName, const reflection::Value& value) {
    const reflection::ClassInfo& type = reflection::ClassOf(*this);
    const reflection::TypeInfo& body = reflection::TypeOf<IEnumerator>();
    // The argument lives as long as the coroutine: a body may refer to it.
    auto argument = value.isNone() ? nullptr : std::make_shared<reflection::Value>(value);
    // A view of one value or none. It points at the shared Value, not at the caller's, so what the
    // body receives outlives this call.
    const std::span<const reflection::Value> args =
        argument ? std::span<const reflection::Value>(argument.get(), 1) : std::span<const reflection::Value>();
    const reflection::MethodInfo* chosen = nullptr;
    // Tells the two errors apart: a coroutine of this name exists but takes other arguments, or
    // there is none at all.
    bool named = false;
    for (const reflection::MethodInfo* m : type.findMethods(methodName)) {
        // Result types are compared by address, which depends on there being one TypeInfo per
        // type. Methods with another result are passed over without setting named, so a plain void
        // method counts as "no coroutine of that name".
        if (m->isStatic() || &m->resultType() != &body) continue;
        named = true;
        // An overload that doesn't fit is skipped and the search goes on, so the order of
        // findMethods decides between several that do.
        if (m->accepts(args)) {
            chosen = m;
            break;
        }
    }
    if (!chosen) {
        Debug::LogError(named ? "Coroutine '" + std::string(methodName) + "' of class " + type.name() +
                                    " couldn't be started: it does not take " +
                                    (argument ? "an argument of type " + argument->typeName() : "no argument") + "."
                              : "Coroutine '" + std::string(methodName) + "' couldn't be started: " + type.name() +
                                    " has no coroutine of that name.",
                        this);
        return {};
    }
    IEnumerator routine;
    // Covers only the call that produces the routine; starting it happens outside the try block.
    try {
        routine = chosen->invoke(this, args).take<IEnumerator>();
    } catch (...) {
        Debug::LogException(std::current_exception(), this);
        return {};
    }
    // The name is stored as a string of its own because methodName is only a view, and stopNamed
    // needs it later. Moving the shared pointer leaves the Value at the same address, so
    // references the body holds remain good.
    return detail::CoroutineScheduler::get().start(this, std::move(routine), std::string(methodName),
                                                   std::move(argument));
}

void MonoBehaviour::StopCoroutine(const Coroutine& routine) {
    // An empty handle, such as a failed start returns, is ignored. The behaviour isn't passed on,
    // so the handle alone decides what stops.
    if (routine) detail::CoroutineScheduler::get().stop(routine);
}

void MonoBehaviour::StopCoroutine(std::string_view methodName) {
    // The count spares a scheduler lookup for behaviours that run no coroutines.
    if (coroutineCount_ > 0) detail::CoroutineScheduler::get().stopNamed(this, methodName);
}

void MonoBehaviour::StopAllCoroutines() {
    if (coroutineCount_ > 0) detail::CoroutineScheduler::get().stopAll(this);
}

// ---------------------------------------------------------------------------------------------
// Invoke

void MonoBehaviour::Invoke(std::string_view methodName, float time) {
    // A repeat rate of zero marks a single call. InvokeRepeating refuses zero, so the two kinds
    // can't be confused.
    detail::InvokeScheduler::get().schedule(this, methodName, time, 0.0f);
}

void MonoBehaviour::InvokeRepeating(std::string_view methodName, float time, float repeatRate) {
    // Written as a negated comparison so that NaN is refused too: 0, -1 and NaN all end here,
    // while 0.5 goes on to be scheduled.
    if (!(repeatRate > 0.0f)) {
        Debug::LogError("InvokeRepeating: the repeat rate of '" + std::string(methodName) +
                            "' must be greater than zero; nothing was scheduled.",
                        this);
        return;
    }
    // The first call is timed by time, the later ones by repeatRate.
    detail::InvokeScheduler::get().schedule(this, methodName, time, repeatRate);
}

void MonoBehaviour::CancelInvoke() {
    if (detail::InvokeScheduler::Pending(this)) detail::InvokeScheduler::get().cancel(this);
}

void MonoBehaviour::CancelInvoke(std::string_view methodName) {
    // Asks about this one method, so other pending invokes of the behaviour neither trigger the
    // cancel nor are named in it.
    if (detail::InvokeScheduler::Pending(this, methodName)) detail::InvokeScheduler::get().cancel(this, methodName);
}

// Answers for any method of this behaviour; the overload below narrows it to one name.
bool MonoBehaviour::IsInvoking() const { return detail::InvokeScheduler::Pending(this); }

bool MonoBehaviour::IsInvoking(std::string_view methodName) const {
    return detail::InvokeScheduler::Pending(this, methodName);
}

}  // namespace engine
