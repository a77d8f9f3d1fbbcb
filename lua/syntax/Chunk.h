#pragma once
// A block of statements and the scope it runs in. Executing a statement gives no result when it
// completed (or executed a break, which then sets the break flag) and a returned result (a value,
// possibly the absent value) when a return was executed somewhere inside it.
//
// Scopes travel as arguments: each execution reads its scope once at its start, so the tree is
// never changed by running it and one tree serves recursive calls. `Scope` is the scope that
// host code (the interpreter entry) gives a chunk before running it with Execute().

#include <memory>
#include <optional>
#include <vector>

#include "lua/syntax/Env.h"
#include "lua/values/LuaTable.h"
#include "lua/values/LuaValue.h"

namespace lua {

class Statement;
using ExecResult = std::optional<LuaValue>;

class Chunk {
public:
    std::vector<std::shared_ptr<Statement>> Statements;
    GcPtr<LuaTable> Scope;

    // Runs in Scope (a LuaError when there is none).
    ExecResult Execute(bool& breakFlag);
    ExecResult Execute();
    // Runs in a new scope table whose parent is the enclosing scope (the reference evaluator).
    ExecResult Execute(LuaTable& enclosing, bool& breakFlag) const;
    // Runs directly in the given root table, with the evaluator selected for runs.
    ExecResult ExecuteIn(LuaTable& scope, bool& breakFlag) const;

    // A block of the tree: in a new scope or frame when it binds names, else where it is.
    ExecResult Execute(Env& enclosing, bool& breakFlag) const {
        if (bindsNames_ == 0) return Run(enclosing, breakFlag);
        return ExecuteInScope(enclosing, breakFlag);
    }
    // Whether the block is known to bind no names, so that it runs where its construct is.
    bool RunsInPlace() const noexcept { return bindsNames_ == 0; }
    // Runs the statements directly where env is.
    ExecResult Run(Env& env, bool& breakFlag) const;

    // Whether a statement of this block binds a name in the block's own scope. A block that
    // binds none would only ever read and write through its scope, so it runs without one.
    bool BindsNames() const;
    // Slots of the block's own frame (set by the resolver).
    int& FrameSize() const noexcept { return frameSize_; }
    // Whether the resolver has seen this chunk as a whole text (LuaInterpreter::Parse does so).
    bool& Resolved() const noexcept { return resolved_; }

private:
    ExecResult ExecuteInScope(Env& enclosing, bool& breakFlag) const;
    mutable bool resolved_ = false;
    mutable signed char bindsNames_ = -1;
    mutable int frameSize_ = 0;
};

}  // namespace lua
