#include "lua/LuaInterpreter.h"

#include "engine/log/Debug.h"
#include "lua/LuaTexts.h"
#include "lua/libraries/BaseLibrary.h"
#include "lua/libraries/FileLibrary.h"
#include "lua/libraries/IoLibrary.h"
#include "lua/libraries/MathLibrary.h"
#include "lua/libraries/OsLibrary.h"
#include "lua/libraries/StringLibrary.h"
#include "lua/libraries/TableLibrary.h"
#include "lua/parser/LuaParser.h"
#include "lua/parser/SourceText.h"
#include "lua/values/LuaRuntime.h"

namespace lua {
namespace {

LuaParser& sharedParser() {
    static LuaParser* parser = new LuaParser();
    return *parser;
}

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
    chunk->Scope = environment;
    bool breakFlag = false;
    ExecResult r = chunk->Execute(breakFlag);
    return r ? std::move(*r) : LuaValue::Absent();
}

std::shared_ptr<Chunk> LuaInterpreter::Parse(std::string_view code) {
    try {
        SourceText source(code);
        LuaParser& parser = sharedParser();
        bool success = false;
        std::shared_ptr<Chunk> chunk = parser.Parse(source, success);
        if (!success) throw LuaError(texts::kParseErrorPrefix + parser.ErrorReport(), LuaErrorKind::Argument);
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
    return lua::EvaluateAll(expressions, environment);
}

}  // namespace lua
