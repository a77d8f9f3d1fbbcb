#pragma once
// The os library: registers its functions into the table stored in the global environment under
// kName. (Its functions are added with the standard libraries; the entry only needs the table.)

#include "lua/values/LuaTable.h"

namespace lua {

class OsLibrary {
public:
    static constexpr const char* kName = "os";
    static void RegisterFunctions(LuaTable& table);
};

}  // namespace lua
