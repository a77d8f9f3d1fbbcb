#pragma once
// The seam through which the database manager keeps the Lua record tables in step with the
// loaded databases. The Lua bridge installs its implementation; without one nothing reaches Lua.

#include <vector>

#include "engine/core/Ref.h"

namespace dialogue {

class DialogueDatabase;

class IDatabaseLuaTables {
public:
    virtual ~IDatabaseLuaTables() = default;
    // Fresh, empty record tables.
    virtual void InitializeTables() = 0;
    // Every record whose name no loaded database has becomes an entry of its table, and the
    // database's global user script runs. `loadedDatabases` does not hold `database` yet.
    virtual void AddToTables(const DialogueDatabase& database,
                             const std::vector<engine::Ref<DialogueDatabase>>& loadedDatabases) = 0;
    // The entries of its records become nil unless a still-loaded database has their names.
    virtual void RemoveFromTables(const DialogueDatabase& database,
                                  const std::vector<engine::Ref<DialogueDatabase>>& loadedDatabases) = 0;
};

}  // namespace dialogue
