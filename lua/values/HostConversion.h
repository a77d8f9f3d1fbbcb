#pragma once
// Conversion between host objects and Lua values (what the interpreter entry offers as
// LuaInterpreter::ToLuaValue and ToHostObject).
//
// To Lua, by the host object's exact type: empty -> nil; bool -> boolean; int32, float and double ->
// number; std::string, std::string_view and const char* -> string; any Lua value (LuaValue or a
// GcPtr to a Lua heap value) -> that value; anything else -> a string of its text (other integer
// types in decimal, unknown types by their type name). To the host: absent -> empty; numbers ->
// float (precision is lost on the way out); everything else its Value().

#include "lua/values/LuaValue.h"

namespace lua {

LuaValue ToLuaValue(const HostObject& object);
HostObject ToHostObject(const LuaValue& value);

}  // namespace lua
