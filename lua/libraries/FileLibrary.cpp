#include "lua/libraries/FileLibrary.h"

namespace lua {

void FileLibrary::RegisterFunctions(LuaTable&) {}

}  // namespace lua
