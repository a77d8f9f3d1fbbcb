#include "lua/libraries/OsLibrary.h"

namespace lua {

void OsLibrary::RegisterFunctions(LuaTable&) {}

}  // namespace lua
