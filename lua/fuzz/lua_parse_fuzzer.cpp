// Any text, parsed and run with a step budget, ends in a result or a LuaError: never a crash, a
// hang or an exception of another kind. Both evaluators run it, each in a fresh environment,
// and the first text on which they differ stops the fuzzer; so does the first text on which the
// single-pass parser disagrees with the full one (acceptance or tree).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/log/Debug.h"
#include "lua/LuaInterpreter.h"
#include "lua/parser/FastParser.h"
#include "lua/tests/RunRecord.h"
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
    if (std::string d = lua::FastParser::Disagreement(text); !d.empty()) {
        std::fprintf(stderr, "The parsers disagree.\n%s\n", d.c_str());
        std::abort();
    }
    using lua::testing::RunRecord;
    RunRecord reference = RunRecord::Take(text, lua::Evaluator::Reference);
    RunRecord resolved = RunRecord::Take(text, lua::Evaluator::Resolved);
    if (!(reference == resolved)) {
        std::fprintf(stderr, "The evaluators differ.\n-- reference:\n%s\n-- resolved:\n%s\n",
                     reference.Describe().c_str(), resolved.Describe().c_str());
        std::abort();
    }
    lua::Gc::Collect();
    return 0;
}
