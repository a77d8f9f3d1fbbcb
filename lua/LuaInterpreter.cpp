#include "lua/LuaInterpreter.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/log/Debug.h"
#include "engine/runtime/FrameHooks.h"
#include "lua/LuaTexts.h"
#include "lua/libraries/BaseLibrary.h"
#include "lua/libraries/FileLibrary.h"
#include "lua/libraries/IoLibrary.h"
#include "lua/libraries/MathLibrary.h"
#include "lua/libraries/OsLibrary.h"
#include "lua/libraries/StringLibrary.h"
#include "lua/libraries/TableLibrary.h"
#include "lua/parser/FastParser.h"
#include "lua/parser/LuaParser.h"
#include "lua/parser/SourceText.h"
#include "lua/syntax/Resolver.h"
#include "lua/values/LuaRuntime.h"

namespace lua {
namespace {

LuaParser& sharedParser() {
    static LuaParser* parser = new LuaParser();
    return *parser;
}

// Chunks of short texts by text. Conditions and scripts of the dialogue database are run again
// and again; a tree never changes by running it (scopes travel as arguments), so one parse can
// serve them all. Bounded: when full it starts again empty.
class ParseCache {
public:
    static constexpr std::size_t kMaxText = 1024;
    static constexpr std::size_t kMaxEntries = 2048;

    static std::shared_ptr<Chunk> Find(std::string_view code) {
        auto& m = map();
        auto it = m.find(code);
        return it == m.end() ? nullptr : it->second;
    }
    static void Add(std::string_view code, std::shared_ptr<Chunk> chunk) {
        auto& m = map();
        if (m.size() >= kMaxEntries) m.clear();
        m.emplace(std::string(code), std::move(chunk));
    }
    static void Clear() { map().clear(); }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
    };
    using Map = std::unordered_map<std::string, std::shared_ptr<Chunk>, TextHash, std::equal_to<>>;
    static Map& map() {
        static Map* m = [] {
            // Joined on first use, so a reset of the stand-in gives every test a fresh cache.
            engine::detail::FrameHooks::AddReset(&ParseCache::Clear);
            return new Map();
        }();
        return *m;
    }
};

// Gives a chunk the scope for one run and puts the previous one back after it, so that a shared
// chunk does not keep the environment alive.
class ScopeForRun {
public:
    ScopeForRun(Chunk& chunk, GcPtr<LuaTable> scope) : chunk_(chunk), previous_(std::move(chunk.Scope)) {
        chunk_.Scope = std::move(scope);
    }
    ~ScopeForRun() { chunk_.Scope = std::move(previous_); }
    ScopeForRun(const ScopeForRun&) = delete;
    ScopeForRun& operator=(const ScopeForRun&) = delete;

private:
    Chunk& chunk_;
    GcPtr<LuaTable> previous_;
};

template <class Library>
void addLibrary(LuaTable& environment, std::string_view name) {
    GcPtr<LuaTable> table = LuaTable::Make();
    Library::RegisterFunctions(*table);
    environment.SetValue(name, LuaValue::From(table));
}

}  // namespace

GcPtr<LuaTable> LuaInterpreter::CreateGlobalEnvironment() {
    GcPtr<LuaTable> env = LuaTable::Make();
    BaseLibrary::RegisterFunctions(*env);
    addLibrary<StringLibrary>(*env, StringLibrary::kName);
    addLibrary<TableLibrary>(*env, TableLibrary::kName);
    addLibrary<IoLibrary>(*env, IoLibrary::kName);
    addLibrary<FileLibrary>(*env, FileLibrary::kName);
    addLibrary<MathLibrary>(*env, MathLibrary::kName);
    addLibrary<OsLibrary>(*env, OsLibrary::kName);
    env->SetValue("_G", LuaValue::From(env));
    return env;
}

LuaValue LuaInterpreter::Interpret(std::string_view code) { return Interpret(code, CreateGlobalEnvironment()); }

LuaValue LuaInterpreter::Interpret(std::string_view code, const GcPtr<LuaTable>& environment) {
    std::shared_ptr<Chunk> chunk = Parse(code);
    ScopeForRun run(*chunk, environment);
    bool breakFlag = false;
    ExecResult r = chunk->Execute(breakFlag);
    return r ? std::move(*r) : LuaValue::Absent();
}

std::shared_ptr<Chunk> LuaInterpreter::Parse(std::string_view code) {
    bool cached = code.size() <= ParseCache::kMaxText;
    if (cached)
        if (std::shared_ptr<Chunk> chunk = ParseCache::Find(code)) return chunk;
    try {
        if (FastParser::Checked()) {
            if (std::string d = FastParser::Disagreement(code); !d.empty()) {
                std::fprintf(stderr, "The parsers disagree on:\n%.*s\n%s\n", static_cast<int>(code.size()), code.data(),
                             d.c_str());
                std::abort();
            }
        }
        // The single pass reads the usual text; whatever it is unsure of, the full parser reads.
        std::shared_ptr<Chunk> chunk = FastParser::Enabled() ? FastParser::Parse(code) : nullptr;
        if (!chunk) {
            SourceText source(code);
            LuaParser& parser = sharedParser();
            bool success = false;
            chunk = parser.Parse(source, success);
            if (!success) throw LuaError(texts::kParseErrorPrefix + parser.ErrorReport(), LuaErrorKind::Argument);
        }
        Resolver::ResolveChunk(*chunk);
        if (cached) ParseCache::Add(code, chunk);
        return chunk;
    } catch (const LuaError&) {
        throw;
    } catch (const std::exception& e) {
        throw LuaError(e.what(), std::current_exception(), LuaErrorKind::Host);
    }
}

LuaValue LuaInterpreter::RunFile(std::string_view path) { return RunFile(path, nullptr); }

LuaValue LuaInterpreter::RunFile(std::string_view, const GcPtr<LuaTable>&) {
    engine::Debug::LogWarning(texts::kRunFileWarning);
    return LuaNil::Nil;
}

std::vector<LuaValue> LuaInterpreter::EvaluateAll(const ExprList& expressions, LuaTable& environment) {
    Env env = Env::AtRoot(environment);
    return lua::EvaluateAll(expressions, env);
}

}  // namespace lua
