#include "lua/libraries/StringLibrary.h"

namespace lua {

void StringLibrary::RegisterFunctions(LuaTable&) {}

}  // namespace lua
