#include "dialogue/integration/ChangeLevelTrigger.h"

#include <algorithm>

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/PersistenceTools.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/FrameHooks.h"
#include "inventory/items/fp_InventoryNames.h"

namespace dialogue {

namespace {
const bool joinedReset = (engine::detail::FrameHooks::AddReset(&ChangeLevelTrigger::ResetStatics), true);
}  // namespace

void ChangeLevelTrigger::Describe(engine::reflection::ClassBuilder<ChangeLevelTrigger, engine::MonoBehaviour>& c) {
    c.field("levelName", &ChangeLevelTrigger::levelName);
    c.field("destroyFirst", &ChangeLevelTrigger::destroyFirst);
    c.field("destroySecond", &ChangeLevelTrigger::destroySecond);
}

int ChangeLevelTrigger::AddLevelChangingHandler(Handler handler) {
    const int id = ++nextId_;
    levelChanging_.push_back({id, std::move(handler)});
    return id;
}

void ChangeLevelTrigger::RemoveLevelChangingHandler(int id) {
    std::erase_if(levelChanging_, [id](const Entry& e) { return e.id == id; });
}

int ChangeLevelTrigger::LevelChangingHandlerCount() { return static_cast<int>(levelChanging_.size()); }

void ChangeLevelTrigger::ResetStatics() {
    levelChanging_.clear();
    nextId_ = 0;
    unsavableWarned_.clear();
}

void ChangeLevelTrigger::RecordTheLevel() {
    std::string error;
    if (PersistentDataManager::RecordAndCheck(error)) {
        unsavableWarned_.clear();
        return;
    }
    // Every exit would find it again: the same reason is named once, until records save again.
    if (error == unsavableWarned_ || !DialogueDebug::LogWarnings()) return;
    unsavableWarned_ = error;
    engine::Debug::LogWarning(std::string(menu_texts::kLevelExitUnsavableWarning) + error, this);
}

void ChangeLevelTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag(fp::inventory_names::kPlayerTag)) return;
    // One change per exit: a second record, notice and load would count the level twice.
    if (pendingLoad_.routine.isRunning()) return;
    // Only the record notice is wanted: persistent components write their state into Lua.
    RecordTheLevel();
    // A snapshot, so a handler may add or remove handlers.
    const std::vector<Entry> handlers = levelChanging_;
    for (const Entry& e : handlers)
        if (e.handler) e.handler();
    StartCoroutine(DestroyAfterASecond());
    pendingLoad_.routine = StartCoroutine(LoadAfterASecond());
}

engine::IEnumerator ChangeLevelTrigger::DestroyAfterASecond() {
    co_await engine::WaitForSeconds(1.0f);
    if (destroyFirst) engine::Object::Destroy(destroyFirst.get());
    if (destroySecond) engine::Object::Destroy(destroySecond.get());
}

engine::IEnumerator ChangeLevelTrigger::LoadAfterASecond() {
    co_await engine::WaitForSeconds(1.0f);
    PersistenceTools::ChangeLevel(levelName);
}

}  // namespace dialogue
