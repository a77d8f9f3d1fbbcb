/*
 * Turns engine callbacks and use messages into trigger events and, when one equals the add or
 * remove trigger, runs a pass over the component's database list. The callbacks go through OnEvent
 * to TryPass, which checks the busy guard and the condition, then works through the list at once
 * or hands it to a coroutine. Either way ChangeDatabase handles the entries one by one and Finish
 * raises a static event shared by all instances. ConditionalDatabaseChanger uses none of this
 * path: a direct call changes its single database, with the debug level restored afterwards.
 */
#include "dialogue/integration/ExtraDatabases.h"

#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/text/StringFormat.h"

namespace dialogue {

void ExtraDatabasesEvent::Add(const Handler& handler) {
    std::lock_guard lock(mutex_);
    handlers_ += handler;
}

void ExtraDatabasesEvent::Remove(const Handler& handler) {
    std::lock_guard lock(mutex_);
    handlers_ -= handler;
}

// The chain is copied under the lock and called after the lock is released. A handler may
// therefore call Add, Remove or Clear on this same event without deadlocking on the non-recursive
// mutex. Such a change takes effect from the next raise, so a handler removed during a raise can
// still be called once by it.
void ExtraDatabasesEvent::Raise() const {
    Handler snapshot;
    {
        std::lock_guard lock(mutex_);
        snapshot = handlers_;
    }
    if (snapshot) snapshot();
}

void ExtraDatabasesEvent::Clear() {
    std::lock_guard lock(mutex_);
    handlers_ = Handler();
}

ExtraDatabasesEvent ExtraDatabases::AddedDatabases;
ExtraDatabasesEvent ExtraDatabases::RemovedDatabases;

namespace {

void ResetEvents() {
    ExtraDatabases::AddedDatabases.Clear();
    ExtraDatabases::RemovedDatabases.Clear();
}

void EnsureResetRegistered() {
    // The static's initialiser runs once per process, so describing the class again does not
    // register the reset a second time. The comma expression only supplies a value to store.
    static const bool registered = (engine::detail::FrameHooks::AddReset(&ResetEvents), true);
    (void)registered;
}

engine::Transform* TransformOf(engine::Component* c) { return c ? c->transform() : nullptr; }

}  // namespace

void ExtraDatabases::Describe(engine::reflection::ClassBuilder<ExtraDatabases, engine::MonoBehaviour>& c) {
    EnsureResetRegistered();
    c.field("once", &ExtraDatabases::once);
    c.field("sameFrame", &ExtraDatabases::sameFrame);
    // The three overloads share one message name, and each cast selects the overload to register.
    // A use message can thus arrive with an actor, with a string or with nothing; only the first
    // form passes an interactor on.
    c.method(UseMessage, static_cast<void (ExtraDatabases::*)(engine::Transform*)>(&ExtraDatabases::OnUse));
    c.method(UseMessage, static_cast<void (ExtraDatabases::*)(std::string)>(&ExtraDatabases::OnUse));
    c.method(UseMessage, static_cast<void (ExtraDatabases::*)()>(&ExtraDatabases::OnUse));
    c.method("TryAddDatabases", &ExtraDatabases::TryAddDatabases);
    c.method("TryRemoveDatabases", &ExtraDatabases::TryRemoveDatabases);
}

void ExtraDatabases::Start() { StartCoroutine(StartAfterOneFrame()); }

engine::IEnumerator ExtraDatabases::StartAfterOneFrame() {
    // Waits one frame, so the start event comes after the Start calls of the frame in which this
    // component started.
    co_await nullptr;
    OnEvent(DialogueTriggerEvent::OnStart, nullptr, false);
}

// These three pass false for onlyWhenEnabled, because a component being switched off or destroyed
// may already read as disabled and its event would be dropped.
void ExtraDatabases::OnEnable() { OnEvent(DialogueTriggerEvent::OnEnable, nullptr, false); }
void ExtraDatabases::OnDisable() { OnEvent(DialogueTriggerEvent::OnDisable, nullptr, false); }
void ExtraDatabases::OnDestroy() { OnEvent(DialogueTriggerEvent::OnDestroy, nullptr, false); }
// The 2D and 3D callbacks raise the same event, so one trigger setting serves both kinds of
// collider. The interactor is the transform of the other collider, or null without one.
void ExtraDatabases::OnTriggerEnter(engine::Collider* other) {
    OnEvent(DialogueTriggerEvent::OnTriggerEnter, TransformOf(other), true);
}
void ExtraDatabases::OnTriggerEnter2D(engine::Collider2D* other) {
    OnEvent(DialogueTriggerEvent::OnTriggerEnter, TransformOf(other), true);
}
void ExtraDatabases::OnTriggerExit(engine::Collider* other) {
    OnEvent(DialogueTriggerEvent::OnTriggerExit, TransformOf(other), true);
}
void ExtraDatabases::OnTriggerExit2D(engine::Collider2D* other) {
    OnEvent(DialogueTriggerEvent::OnTriggerExit, TransformOf(other), true);
}
void ExtraDatabases::OnUse(engine::Transform* actor) { OnEvent(DialogueTriggerEvent::OnUse, actor, true); }
void ExtraDatabases::OnUse(std::string) { OnEvent(DialogueTriggerEvent::OnUse, nullptr, true); }
void ExtraDatabases::OnUse() { OnEvent(DialogueTriggerEvent::OnUse, nullptr, true); }

void ExtraDatabases::OnEvent(DialogueTriggerEvent event, engine::Transform* interactor, bool onlyWhenEnabled) {
    if (onlyWhenEnabled && !enabled()) return;
    // Compared for equality: a combination of values matches nothing.
    if (addTrigger == event) TryAddDatabases(interactor, sameFrame);
    // Both triggers are tested for each event. If both hold the same value, the add pass is
    // requested before the remove pass.
    if (removeTrigger == event) TryRemoveDatabases(interactor, sameFrame);
}

void ExtraDatabases::TryAddDatabases(engine::Transform* interactor, bool inSameFrame) {
    TryPass(interactor, inSameFrame, true);
}

void ExtraDatabases::TryRemoveDatabases(engine::Transform* interactor, bool inSameFrame) {
    TryPass(interactor, inSameFrame, false);
}

void ExtraDatabases::TryPass(engine::Transform* interactor, bool inSameFrame, bool adding) {
    TriggerBusyGuard guard(busy);
    if (!guard) return;
    // The interactor is null for the start, enable, disable and destroy events and for use
    // messages without an actor, so the condition is then evaluated without one.
    if (!condition.IsTrue(interactor)) return;
    bool passRunning = false;
    if (inSameFrame) {
        for (const auto& database : databases) adding ? AddDatabase(database.get()) : RemoveDatabase(database.get());
        Finish(adding);
    } else if (gameObject()->activeInHierarchy() && enabled()) {
        // The coroutine gets its own copy of the list, so editing databases during the pass does
        // not disturb its iteration. An empty list never waits, so the pass can be over already
        // when isRunning is asked; the destruction for once then happens below.
        engine::Coroutine pass = StartCoroutine(OnePerFrame(adding, databases));
        passRunning = pass.isRunning();
    }
    // A one-per-frame pass still running takes the component with it when it ends.
    if (once && !passRunning) engine::Object::Destroy(this);
}

// Waits a frame after each entry, the last included. With three databases, the second and third
// follow one and two frames after the first, and the finished event comes one frame after the
// third. A null entry changes nothing but still costs its frame.
engine::IEnumerator ExtraDatabases::OnePerFrame(bool adding, std::vector<engine::Ref<DialogueDatabase>> list) {
    for (const auto& database : list) {
        adding ? AddDatabase(database.get()) : RemoveDatabase(database.get());
        co_await nullptr;
    }
    Finish(adding);
    // Read at the end of the pass, so a change to once while the pass runs still counts.
    if (once) engine::Object::Destroy(this);
}

// The events carry no arguments, so a handler cannot tell which component finished. They are
// raised for an empty list too.
void ExtraDatabases::Finish(bool adding) { (adding ? AddedDatabases : RemovedDatabases).Raise(); }

void ExtraDatabases::AddDatabase(DialogueDatabase* database) { ChangeDatabase(database, true); }
void ExtraDatabases::RemoveDatabase(DialogueDatabase* database) { ChangeDatabase(database, false); }

void ExtraDatabases::ChangeDatabase(DialogueDatabase* database, bool adding) {
    // Empty entries in the list are skipped without a log line.
    if (!database) return;
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(engine::StringFormat::Format(adding ? ExtraDatabasesTexts::AddingFormat
                                                               : ExtraDatabasesTexts::RemovingFormat,
                                                        LogPrefix, database->name()),
                           this);
    if (adding)
        DialogueManager::AddDatabase(database);
    else
        DialogueManager::RemoveDatabase(database);
}

// ---- ConditionalDatabaseChanger ----

void ConditionalDatabaseChanger::Describe(
    engine::reflection::ClassBuilder<ConditionalDatabaseChanger, engine::MonoBehaviour>& c) {
    c.field("debug", &ConditionalDatabaseChanger::debug);
    c.method("TryAdd", &ConditionalDatabaseChanger::TryAdd);
    c.method("TryRemove", &ConditionalDatabaseChanger::TryRemove);
}

void ConditionalDatabaseChanger::TryAdd(engine::Component* interactor) { Change(interactor, true); }
void ConditionalDatabaseChanger::TryRemove(engine::Component* interactor) { Change(interactor, false); }

void ConditionalDatabaseChanger::Change(engine::Component* interactor, bool adding) {
    if (!interactor) {
        engine::Debug::LogError(engine::StringFormat::Format(ExtraDatabasesTexts::NoInteractorError, LogPrefix,
                                                             gameObject()->name()),
                                this);
        return;
    }
    // An absent condition lets the change through; a present one is tested against the
    // interactor's transform.
    if (condition && !condition->IsTrue(interactor->transform())) return;
    // Read before debug raises the level, since this is the value the destructor puts back. It is
    // restored even when debug is off, so a level set by other code during the change does not
    // last.
    const DebugLevel before = DialogueManager::GetDebugLevel();
    // Put back on every way out, exceptions included.
    struct Restore {
        DebugLevel level;
        ~Restore() { DialogueManager::setDebugLevel(level); }
    } restore{before};
    DialogueDatabase* db = database.get();
    if (debug) {
        // Raised before the manager is called, so that the add or remove itself runs at
        // information level.
        DialogueManager::setDebugLevel(DebugLevel::Info);
        engine::Debug::Log(engine::StringFormat::Format(adding ? ExtraDatabasesTexts::AddingFormat
                                                               : ExtraDatabasesTexts::RemovingFormat,
                                                        LogPrefix, db ? db->name() : std::string("none")),
                           this);
    }
    if (adding)
        DialogueManager::AddDatabase(db);
    else
        DialogueManager::RemoveDatabase(db);
}

}  // namespace dialogue
