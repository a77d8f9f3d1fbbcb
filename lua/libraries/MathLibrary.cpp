#include "lua/libraries/MathLibrary.h"

namespace lua {

void MathLibrary::RegisterFunctions(LuaTable&) {}

}  // namespace lua
