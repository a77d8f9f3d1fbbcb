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
    // Runs in a new scope whose parent is the enclosing scope.
    ExecResult Execute(LuaTable& enclosing, bool& breakFlag) const;
    // Runs directly in the given scope.
    ExecResult ExecuteIn(LuaTable& scope, bool& breakFlag) const;

private:
    // Whether a statement of this block binds a name in the block's own scope. A block that
    // binds none would only ever read and write through its scope, so it runs without one.
    bool BindsNames() const;
    mutable signed char bindsNames_ = -1;
};

}  // namespace lua
