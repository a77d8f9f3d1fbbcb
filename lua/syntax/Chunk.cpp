#include "lua/syntax/Chunk.h"

#include <exception>

#include "lua/syntax/Statement.h"
#include "lua/values/LuaError.h"
#include "lua/values/LuaRuntime.h"

namespace lua {

ExecResult Chunk::ExecuteIn(LuaTable& scope, bool& breakFlag) const {
    LuaRuntime::CheckStack();
    for (const StmtPtr& s : Statements) {
        LuaRuntime::Step();
        ExecResult r = s->Execute(scope, breakFlag);
        if (r) return r;
        if (breakFlag) return std::nullopt;
    }
    breakFlag = false;
    return std::nullopt;
}

bool Chunk::BindsNames() const {
    if (bindsNames_ < 0) {
        bindsNames_ = 0;
        for (const StmtPtr& s : Statements) {
            const Statement* st = s.get();
            auto* fs = dynamic_cast<const FunctionStatement*>(st);
            if (dynamic_cast<const LocalAssignment*>(st) || dynamic_cast<const LocalFunction*>(st) ||
                (fs && fs->Name->FullName.size() == 1 && !fs->Name->MethodName))
                bindsNames_ = 1;
        }
    }
    return bindsNames_ == 1;
}

ExecResult Chunk::Execute(LuaTable& enclosing, bool& breakFlag) const {
    if (!BindsNames()) return ExecuteIn(enclosing, breakFlag);
    GcPtr<LuaTable> scope = LuaTable::MakeScope(GcPtr<LuaTable>(&enclosing));
    ExecResult r = ExecuteIn(*scope, breakFlag);
    LuaTable::RecycleScope(std::move(scope));
    return r;
}

ExecResult Chunk::Execute(bool& breakFlag) {
    LuaRuntime::Entry entry;
    GcPtr<LuaTable> scope = Scope;
    if (!scope) {
        if (Statements.empty()) return std::nullopt;
        throw LuaError("A chunk without a scope cannot read or write names");
    }
    try {
        return ExecuteIn(*scope, breakFlag);
    } catch (const LuaError&) {
        throw;
    } catch (const std::exception& e) {
        // Host failures (out of memory among them) leave as LuaErrors too.
        throw LuaError(e.what(), std::current_exception(), LuaErrorKind::Host);
    }
}

ExecResult Chunk::Execute() {
    bool breakFlag = false;
    return Execute(breakFlag);
}

}  // namespace lua
