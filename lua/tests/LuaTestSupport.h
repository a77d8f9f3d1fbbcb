#pragma once
// Helpers for the interpreter's tests: run text, and show results as text.

#include <string>
#include <string_view>

#include "lua/LuaInterpreter.h"
#include "lua/values/LuaMultiValue.h"

namespace lua::testing {

// A value as the tests compare it: absent, each value of a multi-value, strings quoted.
inline std::string Show(const LuaValue& v) {
    if (v.IsAbsent()) return "<absent>";
    if (v.IsString()) return "'" + v.Text() + "'";
    if (LuaMultiValue* m = v.AsMultiValue()) {
        std::string out = "(";
        for (std::size_t i = 0; i < m->Values().size(); ++i) out += (i ? ", " : "") + Show(m->Values()[i]);
        return out + ")";
    }
    if (v.IsTable()) return "table";
    if (v.IsFunction()) return "function";
    return v.ToString();
}

inline LuaValue Run(std::string_view code) { return LuaInterpreter::Interpret(code); }
inline std::string RunShown(std::string_view code) { return Show(Run(code)); }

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
