#pragma once
// The string library: registers its functions into the table stored in the global environment under
// kName. (Its functions are added with the standard libraries; the entry only needs the table.)

#include "lua/values/LuaTable.h"

namespace lua {

class StringLibrary {
public:
    static constexpr const char* kName = "string";
    static void RegisterFunctions(LuaTable& table);
};

}  // namespace lua
