#pragma once
// What the persistence helpers share.

#include <string_view>

namespace dialogue {

struct PersistenceTools {
    // Whether a change should reach the dialogue engine's Lua: the game runs and a dialogue
    // manager with its database manager and merged database exists (none is made by asking).
    static bool DialogueDataLoaded();
    // Loads the level (single mode), first telling the scene's persistent objects that theirs
    // unloads, but only when the build holds it: a name it lacks gets the engine's error and the
    // level goes on as it was, still recording. Answers whether the load was asked for.
    static bool ChangeLevel(std::string_view level);
};

}  // namespace dialogue
