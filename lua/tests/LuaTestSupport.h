#pragma once
// Helpers for the interpreter's tests: run text, and show results as text. Every text run
// through them runs on both evaluators, each in a fresh environment, and the two runs must
// show the same (see RunRecord); the reference run's result is what the test gets.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lua/tests/RunRecord.h"

namespace lua::testing {

inline std::string Show(const LuaValue& v) { return RunRecord::Show(v); }

// Both runs, compared; the reference one is returned.
inline RunRecord RunBoth(std::string_view code) {
    RunRecord resolved = RunRecord::Take(code, Evaluator::Resolved);
    RunRecord reference = RunRecord::Take(code, Evaluator::Reference);
    EXPECT_TRUE(resolved == reference) << "the evaluators differ on:\n"
                                       << code << "\n-- reference:\n"
                                       << reference.Describe() << "\n-- resolved:\n"
                                       << resolved.Describe();
    return reference;
}

// Runs the text in a new environment; a LuaError is raised again after the comparison.
inline LuaValue Run(std::string_view code) {
    RunRecord r = RunBoth(code);
    if (!r.error.empty()) return LuaInterpreter::Interpret(code);  // raises it for the caller
    return r.value;
}
inline std::string RunShown(std::string_view code) {
    RunRecord r = RunBoth(code);
    if (!r.error.empty()) LuaInterpreter::Interpret(code);
    return Show(r.value);
}

// The message of the LuaError that running the text raises, or "" when it raises none.
inline std::string ErrorOf(std::string_view code) {
    try {
        Run(code);
    } catch (const LuaError& e) {
        return e.what();
    }
    return "";
}

}  // namespace lua::testing
