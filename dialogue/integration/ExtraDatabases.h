#pragma once
// Loads dialogue databases into the merged database on one scene event and unloads them on
// another (by default: added one per frame from one frame after Start, never removed), under an
// optional condition; each finished pass is announced. ConditionalDatabaseChanger adds or
// removes one database when asked and its condition holds.

#include <mutex>
#include <optional>
#include <vector>

#include "dialogue/quests/Condition.h"
#include "dialogue/quests/DialogueEventTriggerBase.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Delegate.h"

namespace engine {
class Collider;
class Collider2D;
class Component;
class Transform;
}  // namespace engine

namespace dialogue {

class DialogueDatabase;

// A class-wide event: handlers join and leave under a lock; a raise runs the chain as it stood.
class ExtraDatabasesEvent {
public:
    using Handler = engine::Delegate<void()>;
    void Add(const Handler& handler);
    void Remove(const Handler& handler);
    void Raise() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    Handler handlers_;
};

class ExtraDatabases : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ExtraDatabases, engine::MonoBehaviour>& c);

    // No handler answers this value: by default nothing is removed.
    static constexpr DialogueTriggerEvent NoEvent = static_cast<DialogueTriggerEvent>(1024);

    DialogueTriggerEvent addTrigger = DialogueTriggerEvent::OnStart;
    DialogueTriggerEvent removeTrigger = NoEvent;
    std::vector<engine::Ref<DialogueDatabase>> databases;
    Condition condition;
    // Destroys this component after the first add or remove (a one-per-frame pass runs to its
    // end first).
    bool once = false;
    bool sameFrame = false;
    bool busy = false;

    // Raised when an add or a remove pass has finished; emptied by the stand-in's reset.
    static ExtraDatabasesEvent AddedDatabases;
    static ExtraDatabasesEvent RemovedDatabases;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void OnUse(engine::Transform* actor);
    void OnUse(std::string message);
    void OnUse();

    void TryAddDatabases(engine::Transform* interactor, bool sameFrame);
    void TryRemoveDatabases(engine::Transform* interactor, bool sameFrame);
    void AddDatabase(DialogueDatabase* database);
    void RemoveDatabase(DialogueDatabase* database);

private:
    void OnEvent(DialogueTriggerEvent event, engine::Transform* interactor, bool onlyWhenEnabled);
    void TryPass(engine::Transform* interactor, bool sameFrame, bool adding);
    engine::IEnumerator StartAfterOneFrame();
    engine::IEnumerator OnePerFrame(bool adding, std::vector<engine::Ref<DialogueDatabase>> list);
    void Finish(bool adding);
    void ChangeDatabase(DialogueDatabase* database, bool adding);
};

class ConditionalDatabaseChanger : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ConditionalDatabaseChanger, engine::MonoBehaviour>& c);

    engine::Ref<DialogueDatabase> database;
    // None: no test.
    std::optional<Condition> condition;
    // Information-level logging (3) for the duration of the change.
    bool debug = false;

    // A null interactor is refused with an error.
    void TryAdd(engine::Component* interactor);
    void TryRemove(engine::Component* interactor);

private:
    void Change(engine::Component* interactor, bool adding);
};

}  // namespace dialogue
