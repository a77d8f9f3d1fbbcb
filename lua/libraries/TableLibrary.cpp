#include "lua/libraries/TableLibrary.h"

namespace lua {

void TableLibrary::RegisterFunctions(LuaTable&) {}

}  // namespace lua
