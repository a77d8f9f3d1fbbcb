#include "lua/syntax/Chunk.h"

#include <exception>

#include "lua/syntax/Resolver.h"
#include "lua/syntax/Statement.h"
#include "lua/values/Frame.h"
#include "lua/values/LuaError.h"
#include "lua/values/LuaMultiValue.h"
#include "lua/values/LuaRuntime.h"

namespace lua {

ExecResult Chunk::Run(Env& env, bool& breakFlag) const {
    LuaRuntime::CheckStack();
    if (!env.resolved() && BindsNames()) return RunInScopes(*this, env, breakFlag);
    return RunStatements(*this, env, breakFlag);
}

bool Chunk::BindsNames() const {
    if (bindsNames_ < 0) {
        bindsNames_ = 0;
        for (const StmtPtr& s : Statements) {
            const Statement* st = s.get();
            if (dynamic_cast<const LocalAssignment*>(st) || dynamic_cast<const LocalFunction*>(st)) bindsNames_ = 1;
        }
    }
    return bindsNames_ == 1;
}

ExecResult Chunk::ExecuteIn(LuaTable& scope, bool& breakFlag) const {
    Env env = Env::AtRoot(scope);
    if (env.resolved() && !resolved_) Resolver::ResolveChunk(*this);  // a tree not made by Parse
    ExecResult r = Run(env, breakFlag);
    // The host sees a return of no values (`return ...` of none) and of an absent value (an
    // operation that failed) as the absent value, as it sees a run that returns nothing.
    if (r)
        if (const LuaMultiValue* m = r->AsMultiValue();
            m && (m == LuaMultiValue::Empty().AsMultiValue() || (m->Values().size() == 1 && m->Values()[0].IsAbsent())))
            r = LuaValue::Absent();
    return r;
}

ExecResult Chunk::ExecuteInScope(Env& enclosing, bool& breakFlag) const {
    if (!BindsNames()) return Run(enclosing, breakFlag);  // not known yet on a first run
    if (enclosing.resolved()) {
        GcPtr<Frame> frame = Frame::Make(enclosing.frame(), static_cast<std::size_t>(frameSize_));
        Env inner = Env::InFrame(frame.get(), enclosing.root());
        ExecResult r = Run(inner, breakFlag);
        Frame::Recycle(std::move(frame));
        return r;
    }
    GcPtr<LuaTable> scope = LuaTable::MakeScope(GcPtr<LuaTable>(&enclosing.scope()));
    Env inner = Env::InScope(*scope);
    ExecResult r = Run(inner, breakFlag);
    LuaTable::RecycleScope(std::move(scope));
    return r;
}

ExecResult Chunk::Execute(LuaTable& enclosing, bool& breakFlag) const {
    Env env = Env::InScope(enclosing);
    return Execute(env, breakFlag);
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
