#include "dialogue/core/database/DatabaseManager.h"

#include <algorithm>

#include "dialogue/core/lua/DialogueLua.h"

namespace dialogue {
namespace {

IDatabaseLuaTables* luaTables = nullptr;

}  // namespace

DatabaseManager::DatabaseManager(DialogueDatabase* initialDatabase)
    : mergedDatabase(std::make_unique<DialogueDatabase>()), defaultDatabase(initialDatabase) {
    // Loading must always reach Lua, also when nothing has used the bridge yet.
    DialogueLua::InstallDatabaseTables();
}

DialogueDatabase* DatabaseManager::MergedDatabase() {
    if (loadedDatabases.empty()) Add(defaultDatabase.get());
    return mergedDatabase.get();
}

void DatabaseManager::Add(DialogueDatabase* database) {
    if (!database) return;
    if (std::any_of(loadedDatabases.begin(), loadedDatabases.end(),
                    [&](const engine::Ref<DialogueDatabase>& loaded) { return loaded.get() == database; }))
        return;
    if (loadedDatabases.empty() && luaTables) luaTables->InitializeTables();
    if (luaTables) luaTables->AddToTables(*database, loadedDatabases);
    mergedDatabase->Add(database);
    loadedDatabases.emplace_back(database);
}

void DatabaseManager::Remove(DialogueDatabase* database) {
    if (!database) return;
    std::erase_if(loadedDatabases,
                  [&](const engine::Ref<DialogueDatabase>& loaded) { return loaded.get() == database; });
    mergedDatabase->Remove(database, loadedDatabases);
    if (luaTables) luaTables->RemoveFromTables(*database, loadedDatabases);
}

void DatabaseManager::Clear() {
    if (luaTables) luaTables->InitializeTables();
    mergedDatabase->Clear();
    loadedDatabases.clear();
}

void DatabaseManager::ResetToDefault() {
    Clear();
    Add(defaultDatabase.get());
}

void DatabaseManager::ReloadAll() {
    const std::vector<engine::Ref<DialogueDatabase>> previous = loadedDatabases;
    Clear();
    Add(defaultDatabase.get());
    for (const auto& database : previous) Add(database.get());
}

void DatabaseManager::Reset(DatabaseResetMode mode) {
    switch (mode) {
        case DatabaseResetMode::ReloadAll:
            ReloadAll();
            break;
        case DatabaseResetMode::DefaultOnly:
            ResetToDefault();
            break;
        default:
            break;
    }
}

void DatabaseManager::SetLuaTables(IDatabaseLuaTables* tables) { luaTables = tables; }

IDatabaseLuaTables* DatabaseManager::LuaTables() { return luaTables; }

}  // namespace dialogue
