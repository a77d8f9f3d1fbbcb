/*
 * Keeps watch items in a growing list and checks them from the back, tolerating callbacks that
 * shorten the list in mid-pass.
 */
#include "dialogue/core/lua/LuaWatchList.h"

#include "lua/values/LuaError.h"

namespace dialogue {

void LuaWatchList::AddObserver(std::string_view expression, const LuaChangedDelegate& callback) {
    items.push_back(std::make_shared<LuaWatchItem>(expression, callback));
}

void LuaWatchList::RemoveObserver(std::string_view expression, const LuaChangedDelegate& callback) {
    std::erase_if(items,
                  [&](const std::shared_ptr<LuaWatchItem>& item) { return item->Matches(expression, callback); });
}

void LuaWatchList::NotifyObservers() {
    try {
        for (std::size_t i = items.size(); i-- > 0;) {
            // A callback may have shortened the list below this position.
            if (i >= items.size()) continue;
            // This extra owner keeps the item alive while its callback runs, even if that callback
            // erases it from the list.
            std::shared_ptr<LuaWatchItem> item = items[i];
            item->Check();
        }
    } catch (const lua::LuaError& e) {
        // Other kinds of Lua error go on to the caller; either way the items not yet checked wait
        // for a later pass.
        if (e.kind() != lua::LuaErrorKind::InvalidOperation) throw;
    }
}

}  // namespace dialogue
