#pragma once
// One watched Lua expression: it is run again at each check, and its callbacks are called when
// the text of its value changed since the last run.

#include <string>
#include <string_view>

#include "dialogue/core/lua/Lua.h"
#include "engine/reflection/Delegate.h"

namespace dialogue {

enum class LuaWatchFrequency : int { EveryUpdate = 0, EveryDialogueEntry = 1, EndOfConversation = 2 };

class LuaWatchItem;
// Called in the order added with the item and the new result.
using LuaChangedDelegate = engine::Delegate<void(LuaWatchItem&, const Lua::Result&)>;

class LuaWatchItem {
public:
    std::string currentValue;
    LuaChangedDelegate luaChanged;

    // Puts LuaReturnPrefix before an expression that lacks it, and runs it once for the start value.
    LuaWatchItem(std::string_view expression, LuaChangedDelegate callback);

    const std::string& LuaExpression() const { return luaExpression; }
    void setLuaExpression(std::string expression) { luaExpression = std::move(expression); }
    void AddLuaChanged(const LuaChangedDelegate& callback) { luaChanged += callback; }
    void RemoveLuaChanged(const LuaChangedDelegate& callback) { luaChanged -= callback; }

    // The same callback and exactly the same (stored) expression text.
    bool Matches(std::string_view expression, const LuaChangedDelegate& callback) const;
    // Runs the expression; calls back when its text differs from the last one.
    void Check();

private:
    std::string luaExpression;
};

}  // namespace dialogue
