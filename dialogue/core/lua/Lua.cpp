#include "dialogue/core/lua/Lua.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/tools/Tools.h"
#include "engine/log/Debug.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/text/MachineNumber.h"
#include "lua/LuaInterpreter.h"
#include "lua/values/LuaError.h"
#include "lua/values/LuaRuntime.h"

namespace dialogue {
namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

struct State {
    lua::GcPtr<lua::LuaTable> environment;
    bool wasInvoked = false;
    bool suppressErrorLogging = false;
    bool warnOnDuplicateFunction = false;
    bool useParseCache = true;
    int generation = 0;
    // Chunks by text; they are run in the environment without being changed (see Execute).
    std::unordered_map<std::string, std::shared_ptr<const lua::Chunk>, TextHash, std::equal_to<>> cache;
};

State& state() {
    static State* s = [] {
        engine::detail::FrameHooks::AddReset(&Lua::Reset);
        return new State();
    }();
    return *s;
}

lua::LuaValue Execute(std::string_view code) {
    State& s = state();
    const lua::GcPtr<lua::LuaTable>& environment = Lua::EnvironmentPtr();
    if (!s.useParseCache) return lua::LuaInterpreter::Interpret(code, environment);
    std::shared_ptr<const lua::Chunk> chunk;
    if (auto found = s.cache.find(code); found != s.cache.end()) {
        chunk = found->second;
    } else {
        chunk = lua::LuaInterpreter::Parse(code);
        if (s.cache.size() >= Lua::MaxCachedChunks) s.cache.clear();
        s.cache.emplace(std::string(code), chunk);
    }
    // Run as the interpreter entry runs a chunk, but with the scope passed in rather than stored
    // in the chunk, so a cached chunk may run inside its own run and is never changed.
    lua::LuaRuntime::Entry entry;
    bool breakFlag = false;
    lua::ExecResult r;
    try {
        r = chunk->ExecuteIn(*environment, breakFlag);
    } catch (const lua::LuaError&) {
        throw;
    } catch (const std::exception& e) {
        throw lua::LuaError(e.what(), std::current_exception(), lua::LuaErrorKind::Host);
    }
    return r ? std::move(*r) : lua::LuaValue::Absent();
}

// The tables a saved text may read and assign, and the texts copied back after it ran.
constexpr std::string_view SavedTables[] = {"Variable", "Item", "Location", "Actor", "Dialog"};
constexpr std::string_view SavedTexts[] = {"StatusTableText", "RelationshipTableText"};

// A copy of a record table for the sandbox: nested tables copied too (shared ones once), in
// their order; functions and host objects left out, so the saved text can call nothing.
class SandboxCopier {
public:
    lua::GcPtr<lua::LuaTable> Copy(lua::LuaTable& source) {
        if (auto done = copies_.find(&source); done != copies_.end()) return done->second;
        lua::GcPtr<lua::LuaTable> copy = lua::LuaTable::Make();
        copies_.emplace(&source, copy);
        for (const lua::LuaValue& value : source.ListPart()) copy->Append(Plain(value));
        for (const auto& [key, value] : source.HashPart()) {
            if (!IsData(key) || !IsData(value)) continue;
            copy->SetEntry(Plain(key), Plain(value));
        }
        return copy;
    }

private:
    static bool IsData(const lua::LuaValue& v) { return !v.IsFunction() && !v.IsUserdata() && !v.IsMultiValue(); }
    // A list element that is no data becomes nil rather than shifting the list.
    lua::LuaValue Plain(const lua::LuaValue& v) {
        if (lua::LuaTable* t = v.AsTable()) return lua::LuaValue::From(Copy(*t));
        return IsData(v) ? v : lua::LuaValue();
    }
    std::unordered_map<const lua::LuaTable*, lua::GcPtr<lua::LuaTable>> copies_;
};

// The first place in a table tree that holds a function or a host object, as a path; empty
// when there is none.
std::string FindCallable(lua::LuaTable& table, const std::string& path, std::unordered_set<const lua::LuaTable*>& seen) {
    if (!seen.insert(&table).second) return {};
    auto visit = [&](const lua::LuaValue& key, const lua::LuaValue& value) -> std::string {
        const std::string here = path + "[" + (key.IsString() ? "\"" + key.ToString() + "\"" : key.ToString()) + "]";
        if (key.IsFunction() || key.IsUserdata() || value.IsFunction() || value.IsUserdata()) return here;
        if (lua::LuaTable* t = key.AsTable()) {
            if (std::string found = FindCallable(*t, here, seen); !found.empty()) return found;
        }
        if (lua::LuaTable* t = value.AsTable()) return FindCallable(*t, here, seen);
        return {};
    };
    const auto& list = table.ListPart();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (std::string found = visit(lua::LuaValue::FromNumber(static_cast<double>(i + 1)), list[i]); !found.empty())
            return found;
    for (const auto& [key, value] : table.HashPart())
        if (std::string found = visit(key, value); !found.empty()) return found;
    return {};
}

// Puts the step limit back however the run ends.
class StepLimitScope {
public:
    explicit StepLimitScope(std::int64_t budget) : previous_(lua::LuaRuntime::StepLimit()) {
        // Inside a running script the steps taken so far count against the same limit.
        const std::int64_t taken = lua::LuaRuntime::CallDepth() > 0 ? lua::LuaRuntime::StepsTaken() : 0;
        lua::LuaRuntime::SetStepLimit(taken + budget);
    }
    ~StepLimitScope() { lua::LuaRuntime::SetStepLimit(previous_); }
    StepLimitScope(const StepLimitScope&) = delete;
    StepLimitScope& operator=(const StepLimitScope&) = delete;

private:
    std::int64_t previous_;
};

}  // namespace

const Lua::Result Lua::NoResult{};

Lua::Result::Result(lua::LuaValue value) : luaValue(std::move(value)) {
    if (lua::LuaTable* table = luaValue.AsTable()) luaTable = LuaTableWrapper(table);
}

std::string Lua::Result::AsString() const { return HasReturnValue() ? luaValue.ToString() : std::string(); }

bool Lua::Result::AsBool() const {
    if (!HasReturnValue()) return false;
    if (luaValue.IsBoolean()) return luaValue.BoolValue();
    return Tools::StringToBool(AsString());
}

// A Lua number is taken as it is (its text follows the current culture); any other value's text
// is read as a machine number, whatever the culture, so "2.5" is 2.5 and "2,5" no number.
float Lua::Result::AsFloat() const {
    if (!HasReturnValue()) return 0.0f;
    if (luaValue.IsNumber()) return static_cast<float>(luaValue.Number());
    return engine::MachineNumber::SingleOrZero(AsString());
}

int Lua::Result::AsInt() const {
    if (!HasReturnValue()) return 0;
    std::int32_t whole = 0;
    if (luaValue.IsNumber()) return lua::IsWholeNumber(luaValue.Number(), whole) ? whole : 0;
    return engine::MachineNumber::IntOrZero(AsString());
}

lua::LuaValue Lua::RunRaw(OptionalText code, bool debug, bool allowExceptions) {
    if (!code || code->empty()) return lua::LuaValue::Absent();
    State& s = state();
    if (debug && engine::Debug::isDebugBuild())
        engine::Debug::Log(std::string(LogPrefix) + std::string(RunMessage) + std::string(*code) + ")");
    s.wasInvoked = true;
    try {
        return Execute(*code);
    } catch (const std::exception& e) {
        if (engine::Debug::isDebugBuild() && !s.suppressErrorLogging)
            engine::Debug::LogError(std::string(LogPrefix) + std::string(ErrorMessage) + std::string(*code) +
                                    std::string(ErrorSeparator) + e.what() + "'");
        if (allowExceptions) throw;
        return lua::LuaValue::Absent();
    }
}

Lua::Result Lua::Run(OptionalText code, bool debug, bool allowExceptions) {
    return Result(RunRaw(code, debug, allowExceptions));
}

bool Lua::IsTrue(OptionalText condition, bool debug, bool allowExceptions) {
    if (Tools::IsBlank(condition)) return true;
    std::string code(LuaReturnPrefix);
    code += *condition;
    return Run(code, debug, allowExceptions).AsBool();
}

void Lua::RegisterFunction(std::string_view name, lua::HostObject target, lua::HostMethod method) {
    lua::LuaTable& env = Environment();
    if (env.ContainsKey(lua::LuaValue::FromString(name))) {
        if (state().warnOnDuplicateFunction && DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(std::string(LogPrefix) + std::string(DuplicateMessage) + std::string(name));
        return;
    }
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(std::string(LogPrefix) + std::string(RegisterMessage) + std::string(name));
    env.RegisterMethod(name, std::move(target), std::move(method));
}

void Lua::UnregisterFunction(std::string_view name) {
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(std::string(LogPrefix) + std::string(UnregisterMessage) + std::string(name));
    Environment().SetValue(name, lua::LuaNil::Nil);
}

Lua::SavedText Lua::ParseSavedText(std::string_view text) {
    SavedText parsed;
    parsed.size = text.size();
    try {
        parsed.chunk = lua::LuaInterpreter::Parse(text);
    } catch (const std::exception& e) {
        parsed.error = e.what();
        if (parsed.error.empty()) parsed.error = "the text is no Lua chunk";
    }
    return parsed;
}

std::int64_t Lua::SavedTextStepBudget(std::size_t textBytes) {
    return SavedTextBaseSteps + SavedTextStepsPerByte * static_cast<std::int64_t>(textBytes);
}

bool Lua::RunSavedText(std::string_view text, std::string& error, bool debug) {
    const SavedText parsed = ParseSavedText(text);
    if (!parsed.ok()) {
        error = parsed.error;
        return false;
    }
    return RunSavedText(parsed, error, debug);
}

bool Lua::RunSavedText(const SavedText& text, std::string& error, bool debug) {
    error.clear();
    if (!text.ok()) {
        error = text.error.empty() ? "the text was not parsed" : text.error;
        return false;
    }
    lua::LuaTable& env = Environment();
    lua::GcPtr<lua::LuaTable> sandbox = lua::LuaTable::Make();
    {
        SandboxCopier copier;
        for (std::string_view name : SavedTables)
            if (lua::LuaTable* table = env.GetValue(name).AsTable())
                sandbox->SetValue(name, lua::LuaValue::From(copier.Copy(*table)));
    }
    if (debug && engine::Debug::isDebugBuild())
        engine::Debug::Log(std::string(LogPrefix) + " Running saved data (" + std::to_string(text.size) + " bytes)");
    try {
        StepLimitScope limit(SavedTextStepBudget(text.size));
        lua::LuaRuntime::Entry entry;
        bool breakFlag = false;
        (void)text.chunk->ExecuteIn(*sandbox, breakFlag);
    } catch (const std::exception& e) {
        error = e.what();
        if (error.empty()) error = "the saved text failed";
        return false;
    }
    std::unordered_set<const lua::LuaTable*> seen;
    for (std::string_view name : SavedTables) {
        lua::LuaTable* table = sandbox->GetValue(name).AsTable();
        if (!table) continue;
        if (std::string found = FindCallable(*table, std::string(name), seen); !found.empty()) {
            error = "the saved text puts a function at " + found;
            return false;
        }
    }
    for (std::string_view name : SavedTables) {
        const lua::LuaValue value = sandbox->GetValue(name);
        if (value.IsTable()) env.SetValue(name, value);
    }
    for (std::string_view name : SavedTexts) {
        const lua::LuaValue value = sandbox->GetValue(name);
        if (value.IsString()) env.SetValue(name, value);
    }
    state().wasInvoked = true;
    return true;
}

const lua::GcPtr<lua::LuaTable>& Lua::EnvironmentPtr() {
    State& s = state();
    if (!s.environment) {
        s.environment = lua::LuaInterpreter::CreateGlobalEnvironment();
        ++s.generation;
    }
    return s.environment;
}

lua::LuaTable& Lua::Environment() { return *EnvironmentPtr(); }

bool Lua::WasInvoked() { return state().wasInvoked; }
void Lua::setWasInvoked(bool value) { state().wasInvoked = value; }
bool Lua::SuppressErrorLogging() { return state().suppressErrorLogging; }
void Lua::setSuppressErrorLogging(bool value) { state().suppressErrorLogging = value; }
bool Lua::WarnOnDuplicateFunction() { return state().warnOnDuplicateFunction; }
void Lua::setWarnOnDuplicateFunction(bool value) { state().warnOnDuplicateFunction = value; }

bool Lua::UseParseCache() { return state().useParseCache; }

void Lua::setUseParseCache(bool value) {
    State& s = state();
    s.useParseCache = value;
    if (!value) s.cache.clear();
}

std::size_t Lua::CachedChunkCount() { return state().cache.size(); }

int Lua::EnvironmentGeneration() {
    EnvironmentPtr();
    return state().generation;
}

void Lua::Reset() {
    State& s = state();
    s.cache.clear();
    s.environment = nullptr;
    s.wasInvoked = false;
    s.suppressErrorLogging = false;
    s.warnOnDuplicateFunction = false;
    s.useParseCache = true;
}

}  // namespace dialogue
