#pragma once
// The file-handle library: registers its functions into the table stored in the global environment under
// kName. (Its functions are added with the standard libraries; the entry only needs the table.)

#include "lua/values/LuaTable.h"

namespace lua {

class FileLibrary {
public:
    static constexpr const char* kName = "file";
    static void RegisterFunctions(LuaTable& table);
};

}  // namespace lua
