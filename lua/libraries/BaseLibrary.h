#pragma once
// The base library: global functions registered straight into the environment, before any other
// library: output, types and conversion, metatables and raw access, iteration, errors and
// protected calls, argument lists and loading code from a string. Nothing here touches a file.

#include <string_view>

#include "lua/values/LuaTable.h"

namespace lua {

class BaseLibrary {
public:
    static void RegisterFunctions(LuaTable& environment);

    // print (...): each argument's text as one information message of the log.
    static LuaValue Print(LuaArgs args);
    static LuaValue Type(LuaArgs args);
    static LuaValue ToString(LuaArgs args);
    // tonumber (v [, base]): a number itself, a string holding a number as Lua writes one, else
    // nil; with a base from 2 to 36 other than 10, the text's whole number in that base, or nil.
    static LuaValue ToNumber(LuaArgs args);
    // Lua's reading of a number text (blanks around it, a sign, decimal or 0x-hexadecimal, never
    // a digit-group separator); false when the whole text is no number.
    static bool ReadNumber(std::string_view text, double& out);
    // A whole number in the base (2 to 36), letters in either case, blanks around it; false when
    // the whole text is none.
    static bool ReadWholeNumber(std::string_view text, int base, double& out);
    // rawget (t, k): what t itself holds under k, list elements included; no metatable asked.
    static LuaValue RawGet(LuaArgs args);
    static LuaValue RawSet(LuaArgs args);
    static LuaValue RaiseWithMessage(LuaArgs args);
    static LuaValue Error(LuaArgs args);
    // select (n | "#", ...): the arguments from position n (the selector is 0), or their count.
    static LuaValue Select(LuaArgs args);
    // run_file (path, env): logs that files are not run; reads nothing.
    static LuaValue RunFile(LuaArgs args);
    // loadstring (text, env): parses now; the function runs the chunk straight in env.
    static LuaValue LoadString(LuaArgs args);
    // unpack (t [, i [, j]]): the elements i to j (j defaults to #t), none when j < i.
    static LuaValue Unpack(LuaArgs args);
    // pcall (f, ...): true and f's results, or false and the error's message.
    static LuaValue PCall(LuaArgs args);
    // setmetatable (t, mt): mt when it is a table, else none; returns t.
    static LuaValue SetMetatable(LuaArgs args);
    // getmetatable (t): the metatable, or nil when there is none.
    static LuaValue GetMetatable(LuaArgs args);
    // next (t [, k]): the key after k and its value; one nil after the last.
    static LuaValue Next(LuaArgs args);
    // pairs (t): next, t, nil.
    static LuaValue Pairs(LuaArgs args);
    // ipairs (t): the step function, t, 0; the step covers the list part.
    static LuaValue Ipairs(LuaArgs args);
};

}  // namespace lua
