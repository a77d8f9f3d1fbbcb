#include "lua/libraries/IoLibrary.h"

namespace lua {

void IoLibrary::RegisterFunctions(LuaTable&) {}

}  // namespace lua
