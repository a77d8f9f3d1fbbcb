#pragma once
// The loaded dialogue databases, the merged database all of the dialogue engine reads, and the
// Lua record tables, kept in step: loading a database always puts its records into Lua, merges
// it and lists it; the first database that brings a name holds it in Lua and the merge alike.

#include <memory>
#include <vector>

#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/IDatabaseLuaTables.h"
#include "engine/core/Ref.h"

namespace dialogue {

enum class DatabaseResetMode : int { ReloadAll = 0, DefaultOnly = 1 };

class DatabaseManager {
public:
    // Loads nothing yet; installs the Lua bridge as the seam when there is none.
    explicit DatabaseManager(DialogueDatabase* initialDatabase = nullptr);
    DatabaseManager(const DatabaseManager&) = delete;
    DatabaseManager& operator=(const DatabaseManager&) = delete;

    DialogueDatabase* DefaultDatabase() const { return defaultDatabase.get(); }
    // Loads or unloads nothing.
    void setDefaultDatabase(DialogueDatabase* database) { defaultDatabase = database; }

    // Loads the default database first when nothing is loaded.
    DialogueDatabase* MergedDatabase();
    DialogueDatabase* GetMergedDatabase() { return MergedDatabase(); }
    const std::vector<engine::Ref<DialogueDatabase>>& LoadedDatabases() const { return loadedDatabases; }

    // Nothing for none or for a database already loaded.
    void Add(DialogueDatabase* database);
    void Remove(DialogueDatabase* database);
    // Empty Lua record tables and merged record lists; nothing loaded.
    void Clear();
    void ResetToDefault();
    // Reloads every loaded database, the default first, so Lua holds the stored values again.
    void ReloadAll();
    // ReloadAll for 0, ResetToDefault for 1, nothing for any other value.
    void Reset(DatabaseResetMode mode);

    // The seam to the Lua tables (not owned). A manager made while none is installed installs the
    // Lua bridge; with none, nothing reaches Lua.
    static void SetLuaTables(IDatabaseLuaTables* tables);
    static IDatabaseLuaTables* LuaTables();

private:
    std::unique_ptr<DialogueDatabase> mergedDatabase;
    std::vector<engine::Ref<DialogueDatabase>> loadedDatabases;
    engine::Ref<DialogueDatabase> defaultDatabase;
};

}  // namespace dialogue
