#pragma once
// The io library: default input and output (process-wide, none at start) and forwarding to the
// file-handle functions. open only checks its mode: no file is ever opened.

#include "lua/libraries/FileLibrary.h"
#include "lua/values/LuaTable.h"

namespace lua {

class IoLibrary {
public:
    static constexpr const char* kName = "io";
    static constexpr const char* kNoopName = "close";

    // Process-wide; the stand-in's reset (Runtime::reset) clears both.
    static HostTextReader DefaultInput;
    static HostTextWriter DefaultOutput;

    // Clears the default input and output.
    static void Reset();

    static void RegisterFunctions(LuaTable& table);

    // input ([h]): sets the default from a reader handle, or returns a handle over it.
    static LuaValue Input(LuaArgs args);
    static LuaValue Output(LuaArgs args);
    static LuaValue Open(LuaArgs args);
    static LuaValue Read(LuaArgs args);
    static LuaValue Write(LuaArgs args);
    static LuaValue Flush(LuaArgs args);
    static LuaValue Noop(LuaArgs args);
};

}  // namespace lua
