#pragma once
// What the persistence helpers share.

namespace dialogue {

struct PersistenceTools {
    // Whether a change should reach the dialogue engine's Lua: the game runs and a dialogue
    // manager with its database manager and merged database exists (none is made by asking).
    static bool DialogueDataLoaded();
};

}  // namespace dialogue
