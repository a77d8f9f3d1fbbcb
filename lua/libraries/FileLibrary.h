#pragma once
// The file-handle library: functions taking a handle (a userdata over a host text reader or
// writer) as first argument. Nothing here opens a file: handles only come from io.input/output.

#include <istream>
#include <memory>
#include <ostream>

#include "lua/values/LuaTable.h"

namespace lua {

// The host objects a handle may hold.
using HostTextReader = std::shared_ptr<std::istream>;
using HostTextWriter = std::shared_ptr<std::ostream>;

class FileLibrary {
public:
    static constexpr const char* kName = "file";
    static constexpr const char* kReadLineFormat = "*l";
    static constexpr const char* kReadAllFormat = "*a";
    static constexpr const char* kReadNumberFormat = "*n";
    static constexpr const char* kSeekSetName = "set";
    static constexpr const char* kSeekCurrentName = "cur";

    static void RegisterFunctions(LuaTable& table);

    static LuaValue Close(LuaArgs args);
    // read (h [, n | format]): n characters, a line (default), the rest, or a run of digits.
    static LuaValue Read(LuaArgs args);
    static LuaValue Lines(LuaArgs args);
    // seek (h [, whence [, offset]]): moves the stream beneath; returns nothing.
    static LuaValue Seek(LuaArgs args);
    static LuaValue Write(LuaArgs args);
    static LuaValue Flush(LuaArgs args);
};

}  // namespace lua
