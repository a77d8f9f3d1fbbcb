#pragma once
// A read-only host view of a Lua table: counts, keys, values and lookups by text or number, with
// Lua values handed back as host values and nested tables wrapped again. It holds no copy, so
// later changes of the table show through it. A table with a list part reads as a list, one
// without as a dictionary.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lua/values/LuaTable.h"
#include "lua/values/LuaValue.h"

namespace dialogue {

class LuaTableWrapper {
public:
    lua::GcPtr<lua::LuaTable> luaTable;

    LuaTableWrapper() = default;
    explicit LuaTableWrapper(lua::GcPtr<lua::LuaTable> table) : luaTable(std::move(table)) {}
    explicit LuaTableWrapper(lua::LuaTable* table) : luaTable(table) {}

    bool IsValid() const { return static_cast<bool>(luaTable); }
    // The larger of the list length and the hash count; 0 without a table.
    int Count() const;
    // List indices as number texts, then hash keys in entry order; empty when Count is below 1.
    std::vector<std::string> Keys() const;
    // The list elements when there is a list part, else the hash values in entry order.
    std::vector<lua::HostObject> Values() const;
    // A list reads the key as a whole number (index 0 when it is none); a dictionary finds the
    // hash key with that text. None when nothing is there.
    lua::HostObject operator[](std::string_view key) const;
    lua::HostObject operator[](std::int32_t index) const;

    // A table becomes a wrapper, anything else its host value (numbers as float, nil as none).
    static lua::HostObject ToHost(const lua::LuaValue& value);

    // Placeholders: log prefix, key or index.
    static constexpr std::string_view MissingTableFormat = "{0} Lua table does not exist; can't read [{1}]";

private:
    void LogMissing(std::string_view key) const;
};

}  // namespace dialogue
