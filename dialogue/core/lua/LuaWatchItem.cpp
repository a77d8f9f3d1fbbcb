/*
 * Holds a watched expression as a runnable chunk and detects changes by comparing the text of its
 * value with the text kept from the run before.
 */
#include "dialogue/core/lua/LuaWatchItem.h"

namespace dialogue {

LuaWatchItem::LuaWatchItem(std::string_view expression, LuaChangedDelegate callback) : luaChanged(std::move(callback)) {
    luaExpression = expression.starts_with(LuaReturnPrefix) ? std::string(expression)
                                                            : std::string(LuaReturnPrefix) + std::string(expression);
    currentValue = Lua::Run(luaExpression).AsString();
}

bool LuaWatchItem::Matches(std::string_view expression, const LuaChangedDelegate& callback) const {
    return luaChanged == callback && luaExpression == expression;
}

void LuaWatchItem::Check() {
    const Lua::Result result = Lua::Run(luaExpression);
    std::string text = result.AsString();
    if (text == currentValue) return;
    // Stored before the callbacks run, so they already read the new text in currentValue. A run
    // that fails reads as empty text and can count as a change.
    currentValue = std::move(text);
    if (luaChanged) luaChanged(*this, result);
}

}  // namespace dialogue
