#include "dialogue/core/lua/Lua.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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
// The record tables whose missing records are made on first use.
constexpr std::string_view RecordTables[] = {"Item", "Location", "Actor", "Dialog"};
constexpr std::string_view SavedTexts[] = {"StatusTableText", "RelationshipTableText"};

bool IsData(const lua::LuaValue& v) { return !v.IsFunction() && !v.IsUserdata() && !v.IsMultiValue(); }

// A copy of a record table for the sandbox: nested tables copied too (shared ones once), in
// their order; functions and host objects left out, so the saved text can call nothing. Walks
// with a list of its own, so no nesting reaches the host's stack.
class SandboxCopier {
public:
    lua::GcPtr<lua::LuaTable> Copy(lua::LuaTable& source) {
        lua::GcPtr<lua::LuaTable> root = CopyOf(source);
        while (!pending_.empty()) {
            auto [from, to] = pending_.back();
            pending_.pop_back();
            for (const lua::LuaValue& value : from->ListPart()) to->Append(Plain(value));
            for (const auto& [key, value] : from->HashPart()) {
                if (!IsData(key) || !IsData(value)) continue;
                to->SetEntry(Plain(key), Plain(value));
            }
        }
        return root;
    }

private:
    lua::GcPtr<lua::LuaTable> CopyOf(lua::LuaTable& source) {
        if (auto done = copies_.find(&source); done != copies_.end()) return done->second;
        lua::GcPtr<lua::LuaTable> copy = lua::LuaTable::Make();
        copies_.emplace(&source, copy);
        pending_.emplace_back(&source, copy.get());
        return copy;
    }
    // A list element that is no data becomes nil rather than shifting the list.
    lua::LuaValue Plain(const lua::LuaValue& v) {
        if (lua::LuaTable* t = v.AsTable()) return lua::LuaValue::From(CopyOf(*t));
        return IsData(v) ? v : lua::LuaValue();
    }
    std::unordered_map<const lua::LuaTable*, lua::GcPtr<lua::LuaTable>> copies_;
    std::vector<std::pair<lua::LuaTable*, lua::LuaTable*>> pending_;
};

std::string KeyPath(const lua::LuaValue& key) {
    return "[" + (key.IsString() ? "\"" + key.ToString() + "\"" : key.ToString()) + "]";
}

// What a saved text may leave behind: plain values in tables nested no deeper than the limit.
// The tables are walked with a list of their own; the path of a fault is put together only when
// there is one.
class SavedValueCheck {
public:
    // Empty when the tree under value is sound; otherwise why, with the place.
    std::string Check(const std::string& name, const lua::LuaValue& value) {
        if (!IsData(value)) return "the saved text puts a function at " + name;
        if (value.IsAbsent()) return "the saved text puts an operation that gave no value at " + name;
        lua::LuaTable* table = value.AsTable();
        if (!table || !seen_.insert(table).second) return {};
        nodes_.clear();
        nodes_.push_back({table, -1, lua::LuaValue(), 1});
        std::vector<int> stack{0};
        int deepest = -1;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            lua::LuaTable* t = nodes_[static_cast<std::size_t>(at)].table;
            const int depth = nodes_[static_cast<std::size_t>(at)].depth;
            if (depth > Lua::SavedTableDepthLimit && (deepest < 0 || depth > nodes_[static_cast<std::size_t>(deepest)].depth))
                deepest = at;
            auto visit = [&](const lua::LuaValue& key, const lua::LuaValue& v) -> std::string {
                if (!IsData(key) || !IsData(v)) return "the saved text puts a function at " + Path(name, at) + KeyPath(key);
                // The interpreter's no-value (of an operation on nil) is no data either.
                if (v.IsAbsent())
                    return "the saved text puts an operation that gave no value at " + Path(name, at) + KeyPath(key);
                for (const lua::LuaValue* nested : {&key, &v})
                    if (lua::LuaTable* inner = nested->AsTable(); inner && seen_.insert(inner).second) {
                        stack.push_back(static_cast<int>(nodes_.size()));
                        nodes_.push_back({inner, at, key, depth + 1});
                    }
                return {};
            };
            const auto& list = t->ListPart();
            for (std::size_t i = 0; i < list.size(); ++i)
                if (std::string fault = visit(lua::LuaValue::FromNumber(static_cast<double>(i + 1)), list[i]); !fault.empty())
                    return fault;
            for (const auto& [key, v] : t->HashPart())
                if (std::string fault = visit(key, v); !fault.empty()) return fault;
        }
        if (deepest >= 0)
            return "the saved text nests tables " + std::to_string(nodes_[static_cast<std::size_t>(deepest)].depth) +
                   " deep at " + Path(name, deepest) + ", deeper than the " + std::to_string(Lua::SavedTableDepthLimit) +
                   " a saved game may hold";
        return {};
    }

private:
    struct Node {
        lua::LuaTable* table;
        int parent;
        lua::LuaValue key;
        int depth;
    };
    // The place of a node, its first steps only when it is long.
    std::string Path(const std::string& name, int at) const {
        std::vector<const lua::LuaValue*> keys;
        for (int n = at; n >= 0 && nodes_[static_cast<std::size_t>(n)].parent >= 0; n = nodes_[static_cast<std::size_t>(n)].parent)
            keys.push_back(&nodes_[static_cast<std::size_t>(n)].key);
        std::string path = name;
        constexpr std::size_t shown = 8;
        for (std::size_t i = 0; i < keys.size() && i < shown; ++i) path += KeyPath(*keys[keys.size() - 1 - i]);
        if (keys.size() > shown) path += "...";
        return path;
    }
    std::vector<Node> nodes_;
    std::unordered_set<const lua::LuaTable*> seen_;
};

// Puts a run limit (steps, string bytes) back however the run ends. Inside a running script what
// the run has taken so far counts against the same limit.
template <std::int64_t (*Limit)() noexcept, std::int64_t (*Taken)() noexcept, void (*SetLimit)(std::int64_t) noexcept>
class LimitScope {
public:
    explicit LimitScope(std::int64_t budget) : previous_(Limit()) {
        SetLimit((lua::LuaRuntime::CallDepth() > 0 ? Taken() : 0) + budget);
    }
    ~LimitScope() { SetLimit(previous_); }
    LimitScope(const LimitScope&) = delete;
    LimitScope& operator=(const LimitScope&) = delete;

private:
    std::int64_t previous_;
};

using StepLimitScope =
    LimitScope<&lua::LuaRuntime::StepLimit, &lua::LuaRuntime::StepsTaken, &lua::LuaRuntime::SetStepLimit>;
using StringLimitScope = LimitScope<&lua::LuaRuntime::StringByteLimit, &lua::LuaRuntime::StringBytesMade,
                                    &lua::LuaRuntime::SetStringByteLimit>;

bool IsSavedTable(std::string_view name) {
    for (std::string_view t : SavedTables)
        if (t == name) return true;
    return false;
}

bool IsSavedText(std::string_view name) {
    for (std::string_view t : SavedTexts)
        if (t == name) return true;
    return false;
}

// A global of the dialogue environment that a saved text may not replace: the game's functions,
// host objects and the libraries (tables holding functions).
bool HoldsCode(const lua::LuaValue& value) {
    if (!IsData(value)) return true;
    lua::LuaTable* table = value.AsTable();
    if (!table) return false;
    for (const lua::LuaValue& v : table->ListPart())
        if (!IsData(v)) return true;
    for (const auto& [key, v] : table->HashPart())
        if (!IsData(key) || !IsData(v)) return true;
    return false;
}

// What a sandboxed run left, checked and ready to be copied back.
struct SandboxRun {
    lua::GcPtr<lua::LuaTable> sandbox;
    // Records made on first use because no loaded database has them.
    std::vector<std::string> madeRecords;
    std::size_t madeCount = 0;
};

// Makes a missing record of a record table on first use, and notes it. The __index function is
// called with the table and the key; it makes records in its own table only (a call from the
// text with another table gives nil).
lua::GcPtr<lua::LuaTable> RecordMaker(std::string_view name, lua::LuaTable& table, SandboxRun& run) {
    lua::GcPtr<lua::LuaTable> meta = lua::LuaTable::Make();
    meta->SetValue("__index", lua::LuaValue::From(lua::LuaFunction::Make(
                                  [name = std::string(name), &table, &run](lua::LuaArgs args) -> lua::LuaValue {
                                      if (args.size() < 2 || args[0].AsTable() != &table) return lua::LuaValue();
                                      const lua::LuaValue& key = args[1];
                                      if (!(key.IsString() || key.IsNumber())) return lua::LuaValue();
                                      lua::GcPtr<lua::LuaTable> record = lua::LuaTable::Make();
                                      table.SetEntry(key, lua::LuaValue::From(record));
                                      if (++run.madeCount <= 5)
                                          run.madeRecords.push_back(name + (key.IsString() ? "." + key.ToString() : KeyPath(key)));
                                      return lua::LuaValue::From(record);
                                  })));
    return meta;
}

bool RunInSandbox(const Lua::SavedText& text, std::string& error, SandboxRun& run) {
    error.clear();
    if (!text.ok()) {
        error = text.error.empty() ? "the text was not parsed" : text.error;
        return false;
    }
    lua::LuaTable& env = Lua::Environment();
    run.sandbox = lua::LuaTable::Make();
    std::vector<lua::GcPtr<lua::LuaTable>> withMaker;
    {
        SandboxCopier copier;
        for (std::string_view name : SavedTables)
            if (lua::LuaTable* table = env.GetValue(name).AsTable())
                run.sandbox->SetValue(name, lua::LuaValue::From(copier.Copy(*table)));
        for (std::string_view name : RecordTables) {
            lua::LuaTable* table = run.sandbox->GetValue(name).AsTable();
            if (!table) continue;
            table->SetMetaTable(RecordMaker(name, *table, run));
            withMaker.emplace_back(table);
        }
    }
    try {
        StepLimitScope steps(Lua::SavedTextStepBudget(text.size));
        StringLimitScope strings(Lua::SavedTextStringBudget(text.size));
        lua::LuaRuntime::Entry entry;
        bool breakFlag = false;
        // The text's own locals live in a scope of their own: only what it assigns to globals
        // reaches the sandbox.
        const lua::GcPtr<lua::LuaTable> scope = lua::LuaTable::MakeScope(run.sandbox);
        (void)text.chunk->ExecuteIn(*scope, breakFlag);
    } catch (const std::exception& e) {
        for (const auto& table : withMaker) table->SetMetaTable(nullptr);
        error = e.what();
        if (error.empty()) error = "the saved text failed";
        return false;
    }
    // The makers hold the run: none may outlive it.
    for (const auto& table : withMaker) table->SetMetaTable(nullptr);
    if (text.marked && !run.sandbox->GetValue(Lua::SavedTextClosingName).IsTrue()) {
        error = Lua::CutShortError;
        return false;
    }
    SavedValueCheck check;
    for (const auto& [key, value] : run.sandbox->HashPart()) {
        const std::string name = key.IsString() ? key.ToString() : KeyPath(key);
        if (std::string fault = check.Check(name, value); !fault.empty()) {
            error = std::move(fault);
            return false;
        }
        if (!key.IsString() || IsSavedTable(name) || IsSavedText(name) || name == Lua::SavedTextOpeningName ||
            name == Lua::SavedTextClosingName)
            continue;
        if (HoldsCode(env.GetValue(name))) {
            error = "the saved text sets " + name + ", which holds the game's own functions";
            return false;
        }
    }
    return true;
}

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

namespace {
Lua::DataScope* currentScope = nullptr;
}  // namespace

Lua::DataScope::DataScope(std::function<std::string()> where, std::int64_t stepBudget)
    : where_(std::move(where)), stepBudget_(stepBudget), outer_(currentScope) {
    currentScope = this;
}

Lua::DataScope::~DataScope() { currentScope = outer_; }


lua::LuaValue Lua::RunRaw(OptionalText code, bool debug, bool allowExceptions) {
    if (!code || code->empty()) return lua::LuaValue::Absent();
    State& s = state();
    if (debug && engine::Debug::isDebugBuild())
        engine::Debug::Log(std::string(LogPrefix) + std::string(RunMessage) + std::string(*code) + ")");
    s.wasInvoked = true;
    const DataScope* scope = currentScope;
    std::optional<StepLimitScope> budget;
    if (scope && scope->stepBudget_ > 0) budget.emplace(scope->stepBudget_);
    try {
        return Execute(*code);
    } catch (const std::exception& e) {
        // A run stopped by its budget is reported in every build: it is a fault in the data
        // that would otherwise pass unseen.
        const bool overBudget = budget && lua::LuaRuntime::StepsTaken() > lua::LuaRuntime::StepLimit();
        if ((engine::Debug::isDebugBuild() || overBudget) && !s.suppressErrorLogging) {
            std::string message = std::string(LogPrefix) + std::string(ErrorMessage) + std::string(*code);
            if (scope && scope->where_)
                message += std::string(SourcePrefix) + scope->where_() + std::string(SourceErrorSeparator);
            else
                message += std::string(ErrorSeparator);
            engine::Debug::LogError(message + e.what() + "'");
        }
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
    // A marked save, or a piece of its opening: whole only with its closing mark at the end.
    parsed.marked = text.starts_with(SavedTextOpeningName) || (!text.empty() && SavedTextOpening.starts_with(text));
    if (parsed.marked) {
        std::string_view body = text;
        while (!body.empty() && (body.back() == '\n' || body.back() == '\r' || body.back() == ' ' || body.back() == '\t'))
            body.remove_suffix(1);
        std::string_view closing = SavedTextClosing;
        while (!closing.empty() && closing.back() == '\n') closing.remove_suffix(1);
        if (!body.ends_with(closing)) {
            parsed.error = CutShortError;
            return parsed;
        }
    }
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

std::int64_t Lua::SavedTextStringBudget(std::size_t textBytes) {
    return SavedTextBaseStringBytes + SavedTextStringBytesPerByte * static_cast<std::int64_t>(textBytes);
}

bool Lua::RunSavedText(std::string_view text, std::string& error, bool debug) {
    const SavedText parsed = ParseSavedText(text);
    if (!parsed.ok()) {
        error = parsed.error;
        return false;
    }
    return RunSavedText(parsed, error, debug);
}

bool Lua::CheckSavedText(const SavedText& text, std::string& error, lua::LuaValue* variables) {
    SandboxRun run;
    const bool ok = RunInSandbox(text, error, run);
    if (variables) *variables = ok && run.sandbox ? run.sandbox->GetValue("Variable") : lua::LuaValue();
    return ok;
}

bool Lua::RunSavedText(const SavedText& text, std::string& error, bool debug) {
    if (debug && engine::Debug::isDebugBuild())
        engine::Debug::Log(std::string(LogPrefix) + " Running saved data (" + std::to_string(text.size) + " bytes)");
    SandboxRun run;
    if (!RunInSandbox(text, error, run)) return false;
    lua::LuaTable& env = Environment();
    for (const auto& [key, value] : run.sandbox->HashPart()) {
        if (!key.IsString()) continue;
        const std::string name = key.ToString();
        if (IsSavedTable(name)) {
            if (value.IsTable()) env.SetValue(name, value);
        } else if (IsSavedText(name)) {
            if (value.IsString()) env.SetValue(name, value);
        } else if (name != SavedTextOpeningName && name != SavedTextClosingName) {
            env.SetValue(name, value);
        }
    }
    if (run.madeCount > 0 && DialogueDebug::LogInfo()) {
        std::string names;
        for (const std::string& made : run.madeRecords) names += (names.empty() ? "" : ", ") + made;
        if (run.madeCount > run.madeRecords.size()) names += " and " + std::to_string(run.madeCount - run.madeRecords.size()) + " more";
        engine::Debug::Log(std::string(LogPrefix) + " The saved game holds " + std::to_string(run.madeCount) +
                           " records no loaded database has (" + names + "); they are kept as the save has them.");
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
