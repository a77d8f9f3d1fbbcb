#pragma once
// The table library: registers its functions into the table stored in the global environment under
// kName. (Its functions are added with the standard libraries; the entry only needs the table.)

#include "lua/values/LuaTable.h"

namespace lua {

class TableLibrary {
public:
    static constexpr const char* kName = "table";
    // The second name of sort.
    static constexpr const char* kSortByOrderName = "sortlist";
    static void RegisterFunctions(LuaTable& table);
};

}  // namespace lua
