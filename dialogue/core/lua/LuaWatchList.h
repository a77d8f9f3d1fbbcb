#pragma once
// The watched expressions of one check frequency, in the order they were added.

#include <memory>
#include <string_view>
#include <vector>

#include "dialogue/core/lua/LuaWatchItem.h"

namespace dialogue {

class LuaWatchList {
public:
    // Items are held by pointer so that a callback removing items does not move the one running.
    std::vector<std::shared_ptr<LuaWatchItem>> items;

    // The same expression and callback twice make two items.
    void AddObserver(std::string_view expression, const LuaChangedDelegate& callback);
    // Removes every matching item.
    void RemoveObserver(std::string_view expression, const LuaChangedDelegate& callback);
    void RemoveAllObservers() { items.clear(); }
    // Checks every item from the last to the first, so a callback may remove its own item or
    // ones already checked. An invalid-operation failure ends the pass quietly.
    void NotifyObservers();
};

}  // namespace dialogue
