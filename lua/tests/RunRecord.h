#pragma once
// What one run of a Lua text shows, taken so that two evaluators can be compared: the result,
// the error's kind and message, the environment afterwards (keys in entry order, nested tables
// one level down), the log, the steps taken and the call depth after the run. Table numbers
// are written relative to the first one the record shows, so runs that make different numbers
// of private scopes still compare equal. No test framework here: the fuzz target uses it too.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/log/Debug.h"
#include "lua/LuaInterpreter.h"
#include "lua/syntax/Env.h"
#include "lua/values/LuaMultiValue.h"
#include "lua/values/LuaRuntime.h"

namespace lua::testing {

struct RunRecord {
    std::string result;
    std::string error;
    std::string environment;
    std::string log;
    std::int64_t steps = 0;
    int depth = 0;
    LuaValue value;  // the result itself, for tests that look further

    friend bool operator==(const RunRecord& a, const RunRecord& b) {
        return a.result == b.result && a.error == b.error && a.environment == b.environment && a.log == b.log &&
               a.steps == b.steps && a.depth == b.depth;
    }

    std::string Describe() const {
        return "result " + result + "\nerror " + error + "\nlog " + log + "\nsteps " + std::to_string(steps) +
               "\ndepth " + std::to_string(depth) + "\nenvironment " + environment;
    }

    // A value as the tests compare it: absent, each value of a multi-value, strings quoted.
    static std::string Show(const LuaValue& v) {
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

    // Runs the text in a fresh environment with the evaluator. The steps are counted with a
    // budget too large to reach when the run has none of its own.
    static RunRecord Take(std::string_view code, Evaluator evaluator) {
        RunRecord r;
        Evaluator before = Env::Selected();
        Env::Select(evaluator);
        std::int64_t limit = LuaRuntime::StepLimit();
        if (limit == 0) LuaRuntime::SetStepLimit(std::numeric_limits<std::int64_t>::max());
        int sink = engine::Debug::AddSink([&r](const engine::LogEntry& e) {
            r.log += std::to_string(static_cast<int>(e.type)) + ":" + e.message + "\n";
        });
        GcPtr<LuaTable> env;
        try {
            env = LuaInterpreter::CreateGlobalEnvironment();
            r.value = LuaInterpreter::Interpret(code, env);
            r.result = Text(r.value);
        } catch (const LuaError& e) {
            r.error = std::to_string(static_cast<int>(e.kind())) + ":" + e.what();
        }
        engine::Debug::RemoveSink(sink);
        r.steps = LuaRuntime::StepsTaken();
        r.depth = LuaRuntime::CallDepth();
        LuaRuntime::SetStepLimit(limit);
        Env::Select(before);
        if (env) r.environment = Dump(*env);
        Relate(r);
        return r;
    }

private:
    // Show, with a table's own text (its number or what its __tostring gives).
    static std::string Text(const LuaValue& v) {
        if (LuaTable* t = v.AsTable()) return t->ToString();
        if (LuaMultiValue* m = v.AsMultiValue()) {
            std::string out = "(";
            for (std::size_t i = 0; i < m->Values().size(); ++i) out += (i ? ", " : "") + Text(m->Values()[i]);
            return out + ")";
        }
        return Show(v);
    }

    static std::string Dump(LuaTable& t, int depth = 0, std::unordered_set<const LuaTable*>* seen = nullptr) {
        std::unordered_set<const LuaTable*> own;
        if (!seen) seen = &own;
        seen->insert(&t);
        std::string out = "{";
        for (const LuaValue& v : t.ListPart()) out += Text(v) + ",";
        for (const auto& [k, v] : t.HashPart()) {
            out += Text(k) + "=";
            LuaTable* inner = v.AsTable();
            if (inner && depth < 1 && !seen->count(inner))
                out += Dump(*inner, depth + 1, seen);
            else
                out += v.IsTable() ? "table" : Text(v);
            out += ",";
        }
        return out + "}";
    }

    // table: N becomes table: #k, k counting the distinct numbers in the order they appear.
    static void Relate(RunRecord& r) {
        std::unordered_map<std::string, int> order;
        auto relate = [&](std::string& text) {
            static constexpr std::string_view prefix = "table: ";
            std::string out;
            std::size_t at = 0;
            for (std::size_t found; (found = text.find(prefix, at)) != std::string::npos;) {
                std::size_t digits = found + prefix.size(), end = digits;
                while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
                out.append(text, at, end - at);
                if (end > digits) {
                    out.resize(out.size() - (end - digits));
                    auto [number, added] = order.try_emplace(text.substr(digits, end - digits), static_cast<int>(order.size()));
                    out += "#" + std::to_string(number->second);
                }
                at = end;
            }
            out.append(text, at, std::string::npos);
            text = std::move(out);
        };
        relate(r.result);
        relate(r.error);
        relate(r.log);
        relate(r.environment);
    }
};

}  // namespace lua::testing
