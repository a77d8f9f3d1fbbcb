/*
 * Reads a Lua table for host code and turns what it finds into host values. The list length
 * decides the route: with a list part lookups go by position, without one they go through the hash
 * keys. Values and lookup results pass through ToHost, so a nested table comes back as another
 * wrapper. A wrapper without a table gives empty answers, and only the two lookups log it.
 */
#include "dialogue/core/lua/LuaTableWrapper.h"

#include <algorithm>

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/tools/Tools.h"
#include "engine/log/Debug.h"
#include "lua/LuaInterpreter.h"

namespace dialogue {

int LuaTableWrapper::Count() const {
    if (!luaTable) return 0;
    // A mixed table is not summed: three list elements and five hash keys give 5.
    return std::max(luaTable->Length(), luaTable->Count());
}

std::vector<std::string> LuaTableWrapper::Keys() const {
    std::vector<std::string> keys;
    if (!luaTable || Count() < 1) return keys;
    lua::LuaTable::KeyEnumerator e = luaTable->Keys();
    while (e.MoveNext()) keys.push_back(e.Current().ToString());
    return keys;
}

std::vector<lua::HostObject> LuaTableWrapper::Values() const {
    std::vector<lua::HostObject> values;
    if (!luaTable) return values;
    // Once there is a list part, the hash values of a mixed table are left out, although Keys
    // still names their keys.
    if (luaTable->Length() > 0) {
        for (const lua::LuaValue& v : luaTable->ListPart()) values.push_back(ToHost(v));
        return values;
    }
    for (const auto& [key, value] : luaTable->HashPart()) values.push_back(ToHost(value));
    return values;
}

lua::HostObject LuaTableWrapper::operator[](std::string_view key) const {
    if (!luaTable) {
        LogMissing(key);
        return {};
    }
    if (luaTable->Length() == 0) {
        if (luaTable->GetKey(key).IsNil()) return {};
        return ToHost(luaTable->GetValue(key));
    }
    return ToHost(luaTable->GetValueAt(Tools::StringToInt(key)));
}

lua::HostObject LuaTableWrapper::operator[](std::int32_t index) const {
    if (!luaTable) {
        LogMissing(std::to_string(index));
        return {};
    }
    if (luaTable->Length() == 0 && luaTable->GetKey(std::to_string(index)).IsNil()) return {};
    return ToHost(luaTable->GetValueAt(index));
}

lua::HostObject LuaTableWrapper::ToHost(const lua::LuaValue& value) {
    if (lua::LuaTable* table = value.AsTable()) return LuaTableWrapper(table);
    return lua::LuaInterpreter::ToHostObject(value);
}

void LuaTableWrapper::LogMissing(std::string_view key) const {
    if (!DialogueDebug::LogErrors()) return;
    std::string message(MissingTableFormat);
    auto replace = [&](std::string_view marker, std::string_view text) {
        if (auto at = message.find(marker); at != std::string::npos) message.replace(at, marker.size(), text);
    };
    // The key goes in last, so a key that itself contains {0} is printed as it is.
    replace("{0}", LogPrefix);
    replace("{1}", key);
    engine::Debug::LogError(message);
}

}  // namespace dialogue
