// Any text, parsed and run with a step budget, ends in a result or a LuaError: never a crash, a
// hang or an exception of another kind.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/log/Debug.h"
#include "lua/LuaInterpreter.h"
#include "lua/values/GcObject.h"
#include "lua/values/LuaRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Debug::setConsoleEnabled(false);
        lua::LuaRuntime::SetStepLimit(20000);
        return true;
    }();
    (void)ready;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto chunk = lua::LuaInterpreter::Parse(text);
        chunk->Scope = lua::LuaInterpreter::CreateGlobalEnvironment();
        lua::ExecResult result = chunk->Execute();
        if (result) (void)result->IsAbsent();
    } catch (const lua::LuaError&) {
        // Bad text or a failing script: the expected way out.
    }
    lua::Gc::Collect();
    return 0;
}
