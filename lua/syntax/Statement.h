#pragma once
// Statement half of the syntax tree, and the three rules that bind names: a local declaration
// binds in the current scope itself (also to nil, which then shadows); a definition (local
// function, function statement, for variables) stores by name, where nil removes; an assignment
// updates the innermost scope holding the name, else the global environment.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lua/syntax/Chunk.h"
#include "lua/syntax/Expression.h"
#include "lua/syntax/FunctionBody.h"

namespace lua {

class Statement {
public:
    virtual ~Statement() = default;
    virtual ExecResult Execute(LuaTable& scope, bool& breakFlag) const = 0;
};
using StmtPtr = std::shared_ptr<Statement>;

// An assignment target: a name or parenthesised base with name and key accesses.
class Var {
public:
    ExprPtr Base;
    std::vector<AccessPtr> Accesses;
};

class FunctionName {
public:
    std::vector<std::string> FullName;
    std::optional<std::string> MethodName;
};

class ElseIfBlock {
public:
    ExprPtr Condition;
    std::shared_ptr<Chunk> ThenBlock;
};

class Assignment final : public Statement {
public:
    std::vector<std::shared_ptr<Var>> VarList;
    lua::ExprList ExprList;
    ExecResult Execute(LuaTable& scope, bool& breakFlag) const override;
    // Stores through __newindex as the rules say; raises for containers that cannot hold fields.
    static void StoreIndexed(const LuaValue& container, const LuaValue& key, const LuaValue& value);

private:
    static void Store(const Var& var, LuaTable& scope, const LuaValue& value);
};

class LocalAssignment final : public Statement {
public:
    std::vector<std::string> NameList;
    lua::ExprList ExprList;
    ExecResult Execute(LuaTable& scope, bool& breakFlag) const override;

private:
    mutable std::vector<GcPtr<LuaString>> keys_;
};

class LocalFunction final : public Statement {
public:
    explicit LocalFunction(std::string name = {}) : Name(std::move(name)) {}
    std::string Name;
    std::shared_ptr<FunctionBody> Body;
    ExecResult Execute(LuaTable& scope, bool& breakFlag) const override;

private:
    mutable GcPtr<LuaString> key_;
};

class FunctionStatement final : public Statement {
public:
    std::shared_ptr<FunctionName> Name;
    std::shared_ptr<FunctionBody> Body;
    ExecResult Execute(LuaTable& scope, bool& breakFlag) const override;
};

class ReturnStatement final : public Statement {
public:
    lua::ExprList ExprList;
    ExecResult Execute(LuaTable& scope, bool& breakFlag) const override;
};

class BreakStatement final : public Statement {
public:
    ExecResult Execute(LuaTable& scope, bool& breakFlag) const override;
};

class DoStatement final : public Statement {
public:
    std::shared_ptr<Chunk> Body;
    ExecResult Execute(LuaTable& scope, bool& breakFlag) const override;
};

class IfStatement final : public Statement {
public:
    ExprPtr Condition;
    std::shared_ptr<Chunk> ThenBlock;
    std::vector<std::shared_ptr<ElseIfBlock>> ElseIfs;
    std::shared_ptr<Chunk> ElseBlock;
    ExecResult Execute(LuaTable& scope, bool& breakFlag) const override;
};

class WhileStatement final : public Statement {
public:
    ExprPtr Condition;
    std::shared_ptr<Chunk> Body;
    ExecResult Execute(LuaTable& scope, bool& breakFlag) const override;
};

class RepeatStatement final : public Statement {
public:
    std::shared_ptr<Chunk> Body;
    ExprPtr Condition;
    ExecResult Execute(LuaTable& scope, bool& breakFlag) const override;
};

// One scope for the whole loop: the control variable and the body's locals live in it.
class ForStatement final : public Statement {
public:
    std::string VarName;
    ExprPtr Start;
    ExprPtr End;
    ExprPtr Step;
    std::shared_ptr<Chunk> Body;
    ExecResult Execute(LuaTable& scope, bool& breakFlag) const override;
};

class ForInStatement final : public Statement {
public:
    std::vector<std::string> NameList;
    lua::ExprList ExprList;
    std::shared_ptr<Chunk> Body;
    ExecResult Execute(LuaTable& scope, bool& breakFlag) const override;
};

class ExpressionStatement final : public Statement {
public:
    ExprPtr Expr;
    ExecResult Execute(LuaTable& scope, bool& breakFlag) const override;
};

}  // namespace lua
