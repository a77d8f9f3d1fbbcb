#pragma once
// The math library: registers its functions into the table stored in the global environment under
// kName. (Its functions are added with the standard libraries; the entry only needs the table.)

#include "lua/values/LuaTable.h"

namespace lua {

class MathLibrary {
public:
    static constexpr const char* kName = "math";
    static void RegisterFunctions(LuaTable& table);
};

}  // namespace lua
