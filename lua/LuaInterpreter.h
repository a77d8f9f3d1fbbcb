#pragma once
// The interpreter's entry: the one shared parser, the global environment with the standard
// libraries, parsing and running chunks, and conversion between host objects and Lua values.
// Everything runs on the main thread; a parse is not re-entrant.

#include <memory>
#include <string_view>
#include <vector>

#include "lua/syntax/Chunk.h"
#include "lua/syntax/Expression.h"
#include "lua/values/HostConversion.h"
#include "lua/values/LuaError.h"
#include "lua/values/LuaTable.h"
#include "lua/values/LuaValue.h"

namespace lua {

class LuaInterpreter {
public:
    // A new environment: the base library's functions, then the string, table, io, file-handle,
    // math and os tables, then _G, the environment itself.
    static GcPtr<LuaTable> CreateGlobalEnvironment();

    // Runs the text in a new environment.
    static LuaValue Interpret(std::string_view code);
    // Runs the text in the environment; gives what its first return statement returned (a value,
    // nil, a multi-value, or the absent value) or the absent value when it ends without one.
    // A syntax error is a LuaError of kind Argument whose message holds every line and column.
    static LuaValue Interpret(std::string_view code, const GcPtr<LuaTable>& environment);
    // Parses a whole chunk or raises the syntax error. Short texts are parsed once: equal texts
    // give the same chunk, which callers must not change (running it changes nothing).
    static std::shared_ptr<Chunk> Parse(std::string_view code);

    // Running Lua from files is not supported: logs a warning and gives nil.
    static LuaValue RunFile(std::string_view path);
    static LuaValue RunFile(std::string_view path, const GcPtr<LuaTable>& environment);

    static std::vector<LuaValue> EvaluateAll(const ExprList& expressions, LuaTable& environment);

    static LuaValue ToLuaValue(const HostObject& object) { return lua::ToLuaValue(object); }
    static HostObject ToHostObject(const LuaValue& value) { return lua::ToHostObject(value); }
};

}  // namespace lua
