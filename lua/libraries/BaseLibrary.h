#pragma once
// The base library: global functions registered straight into the environment. So far it holds
// the functions the interpreter core itself relies on for metatables and iteration; the rest of
// the library joins them with the standard libraries.

#include "lua/values/LuaTable.h"

namespace lua {

class BaseLibrary {
public:
    static void RegisterFunctions(LuaTable& environment);

    // setmetatable (t, mt): mt when it is a table, else none; returns t.
    static LuaValue SetMetatable(LuaArgs args);
    // getmetatable (t): the metatable, or the absent value when there is none.
    static LuaValue GetMetatable(LuaArgs args);
    // next (t [, k]): the key after k and its value; nil, nil after the last.
    static LuaValue Next(LuaArgs args);
    // pairs (t): next, t, nil.
    static LuaValue Pairs(LuaArgs args);
    // ipairs (t): the step function, t, 0; the step covers the list part.
    static LuaValue Ipairs(LuaArgs args);
};

}  // namespace lua
