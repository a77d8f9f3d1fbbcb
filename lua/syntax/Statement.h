#pragma once
// Statement half of the syntax tree, and the rules that bind names: a local is bound from its
// declaration to the end of its block, whatever it holds (nil included); an assignment, and a
// function statement, updates the innermost local of that name in scope, else the global
// environment. Each pass of a for loop has its own control variables and body locals.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lua/syntax/Chunk.h"
#include "lua/syntax/Expression.h"
#include "lua/syntax/FunctionBody.h"
#include "lua/syntax/Operators.h"
#include "lua/values/LuaRuntime.h"

namespace lua {

class Statement {
public:
    virtual ~Statement() = default;
    virtual ExecResult Execute(Env& env, bool& breakFlag) const = 0;
    // The reference evaluator in a private scope: a local declaration runs here instead, into a
    // new scope under the current one that the rest of the block runs in (so a closure made
    // before it never sees it). Null for every other statement, which then runs as usual.
    virtual GcPtr<LuaTable> OpenScope(Env&) const { return nullptr; }
};
using StmtPtr = std::shared_ptr<Statement>;

// RunStatements for the reference evaluator; a condition given is tested at the block's end,
// where the block's locals are seen (a repeat's `until`), when the block completed.
ExecResult RunInScopes(const Chunk& block, Env& env, bool& breakFlag, const Expression* condition = nullptr,
                       bool* holds = nullptr);

// The statements of a block in order, each counted as a step, where env is; the host stack is
// checked by the caller (Chunk::Run each time, a loop once for all its iterations). A block that
// declares names takes RunInScopes under the reference evaluator (Chunk::Run chooses).
inline ExecResult RunStatements(const Chunk& block, Env& env, bool& breakFlag) {
    for (const StmtPtr& s : block.Statements) {
        LuaRuntime::Step();
        ExecResult r = s->Execute(env, breakFlag);
        if (r) return r;
        if (breakFlag) return std::nullopt;
    }
    breakFlag = false;
    return std::nullopt;
}

// An assignment target: a name or parenthesised base with name and key accesses.
class Var {
public:
    ExprPtr Base;
    std::vector<AccessPtr> Accesses;
    // t[k] = v for a table without metatable and a plain number k read running nothing: stored
    // in place (list element, append or hash entry); false, having done nothing, otherwise.
    [[gnu::flatten]] bool TryStoreByNumber(Env& env, const LuaValue& value) const {
        double key = 0;
        LuaTable* t = PlainTarget(env, key);
        if (!t) return false;
        t->StoreNumber(key, value);
        return true;
    }
    // The same for a number value, stored without making a value first.
    [[gnu::flatten]] bool TryStoreNumber(Env& env, double number) const {
        double key = 0;
        LuaTable* t = PlainTarget(env, key);
        if (!t) return false;
        t->StoreNumber(key, number);
        return true;
    }

private:
    [[gnu::always_inline]] LuaTable* PlainTarget(Env& env, double& key) const {
        if (!shaped_) {
            if (Accesses.size() == 1) index_.Set(*Base, *Accesses[0]);
            shaped_ = true;
        }
        LuaTable* t = index_.Find(env, key);
        if (!t || t->HasMetaTable() || t->ScopeParent()) return nullptr;
        return t;
    }
    // Taken on the first store, once the parser has filled the target.
    mutable NamedIndex index_;
    mutable bool shaped_ = false;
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
    ExecResult Execute(Env& env, bool& breakFlag) const override;
    // Stores through __newindex as the rules say; raises for containers that cannot hold fields.
    static void StoreIndexed(const LuaValue& container, const LuaValue& key, const LuaValue& value);

private:
    static void Store(const Var& var, Env& env, const LuaValue& value);
    // The table (or other container) and the key that a target with accesses stores into.
    static void Locate(const Var& var, Env& env, LuaValue& container, LuaValue& key);
    static void StoreName(const VariableName& name, Env& env, const LuaValue& value);
    // x = e with a name for x, taken on the first run: stored without the target's dispatch.
    mutable const VariableName* nameTarget_ = nullptr;
    // One target and arithmetic for e: the number worked out without the operator dispatch.
    mutable const OperatorExpression* arithmetic_ = nullptr;
    // arithmetic_'s program, run directly; taken on the first resolved run (null: none).
    mutable const NumberProgram* program_ = nullptr;
    mutable bool programTaken_ = false;
    mutable bool numberToName_ = false;  // program_ and nameTarget_ both held
    mutable bool numberToElement_ = false;  // program_ and a t[k] target
    mutable bool shaped_ = false;
    // x = x + c, x = c + x, x = x - c (c a number literal): x's number moved by increment_ where
    // it is held, with one search for both the read and the store (VariableName::AddInPlace).
    mutable bool counts_ = false;
    mutable double increment_ = 0;
    void TakeCount() const;
};

class LocalAssignment final : public Statement {
public:
    std::vector<std::string> NameList;
    lua::ExprList ExprList;
    ExecResult Execute(Env& env, bool& breakFlag) const override;
    GcPtr<LuaTable> OpenScope(Env& env) const override;
    // Per name, its slot in the current frame, or -1 for the root (set by the resolver).
    std::vector<int>& Slots() const noexcept { return slots_; }

private:
    void Declare(Env& env, std::size_t i, const LuaValue& value) const;
    // local x = e with e a name, a list element or a read by constant keys: e's value, borrowed,
    // when reading it runs nothing (resolved evaluator only); else null.
    const LuaValue* PeekValue(Env& env) const;
    mutable std::vector<GcPtr<LuaString>> keys_;
    mutable std::vector<int> slots_;
    // What PeekValue reads, taken on the first run (once the resolver has placed the names).
    enum class Source : std::uint8_t { Unknown, None, Name, Primary };
    mutable Source source_ = Source::Unknown;
};

class LocalFunction final : public Statement {
public:
    explicit LocalFunction(std::string name = {}) : Name(std::move(name)) {}
    std::string Name;
    std::shared_ptr<FunctionBody> Body;
    ExecResult Execute(Env& env, bool& breakFlag) const override;
    GcPtr<LuaTable> OpenScope(Env& env) const override;
    // The slot in the current frame, or -1 for the root (set by the resolver).
    int& Slot() const noexcept { return slot_; }

private:
    mutable GcPtr<LuaString> key_;
    mutable int slot_ = -1;
};

class FunctionStatement final : public Statement {
public:
    std::shared_ptr<FunctionName> Name;
    std::shared_ptr<FunctionBody> Body;
    ExecResult Execute(Env& env, bool& breakFlag) const override;
    // A plain name (not a method, no dots): the function is assigned to it, as `f = function`.
    bool DefinesName() const noexcept { return Name->FullName.size() == 1 && !Name->MethodName; }
    // Set by the resolver: the local that the first name is (empty: the root's name).
    NameSlots& HeadSlots() const noexcept { return headSlots_; }

private:
    LuaValue ReadHead(Env& env) const;
    void AssignHead(Env& env, const LuaValue& f) const;
    mutable NameSlots headSlots_;
    mutable GcPtr<LuaString> key_;
    mutable LuaTable::NameCache cache_;
};

// What `return e` gives: all the values of a call or `...`, else e's one value (a value that is
// the absent one stays one value, which raises when read).
inline LuaValue ReturnedBy(const Expression& e, bool spreads, Env& env) {
    if (spreads) return e.EvaluateMulti(env);
    LuaValue v = e.Evaluate(env);
    if (v.IsAbsent()) [[unlikely]]
        return LuaValue::From(LuaMultiValue::Make({v}));
    return v;
}

class ReturnStatement final : public Statement {
public:
    lua::ExprList ExprList;
    ExecResult Execute(Env& env, bool& breakFlag) const override;

private:
    // Whether the one expression is a call or `...` (taken on the first run).
    mutable signed char spreads_ = -1;
};

class BreakStatement final : public Statement {
public:
    ExecResult Execute(Env& env, bool& breakFlag) const override;
};

class DoStatement final : public Statement {
public:
    std::shared_ptr<Chunk> Body;
    ExecResult Execute(Env& env, bool& breakFlag) const override;
};

class IfStatement final : public Statement {
public:
    ExprPtr Condition;
    std::shared_ptr<Chunk> ThenBlock;
    std::vector<std::shared_ptr<ElseIfBlock>> ElseIfs;
    std::shared_ptr<Chunk> ElseBlock;
    ExecResult Execute(Env& env, bool& breakFlag) const override;

private:
    void TakeShape() const;
    [[gnu::noinline]] ExecResult ExecuteGeneral(Env& env, bool& breakFlag) const;
    // `if c then return e end`, taken on the first run: e, else null; and c's number
    // comparison when it has one.
    mutable const Expression* returns_ = nullptr;
    mutable bool returnsSpread_ = false;
    mutable const NumberProgram* test_ = nullptr;
    mutable bool testTaken_ = false;
    mutable bool shaped_ = false;
    // `if c then ... end` without elseif, else or the return shape (taken with the shape).
    mutable bool plain_ = false;
    // Condition when it is an operator node (taken with the shape), else null.
    mutable const OperatorExpression* operator_ = nullptr;
};

class WhileStatement final : public Statement {
public:
    ExprPtr Condition;
    std::shared_ptr<Chunk> Body;
    ExecResult Execute(Env& env, bool& breakFlag) const override;
};

class RepeatStatement final : public Statement {
public:
    std::shared_ptr<Chunk> Body;
    ExprPtr Condition;
    ExecResult Execute(Env& env, bool& breakFlag) const override;
};

// The control variable and the body's locals live in the loop's frame, a new one for a pass
// when a closure kept the last one.
class ForStatement final : public Statement {
public:
    std::string VarName;
    ExprPtr Start;
    ExprPtr End;
    ExprPtr Step;
    std::shared_ptr<Chunk> Body;
    ExecResult Execute(Env& env, bool& breakFlag) const override;
    // Set by the resolver: the loop frame's size and the control variable's slot.
    int& FrameSize() const noexcept { return frameSize_; }
    int& VarSlot() const noexcept { return varSlot_; }

private:
    mutable int frameSize_ = 0;
    mutable int varSlot_ = 0;
};

class ForInStatement final : public Statement {
public:
    std::vector<std::string> NameList;
    lua::ExprList ExprList;
    std::shared_ptr<Chunk> Body;
    ExecResult Execute(Env& env, bool& breakFlag) const override;
    // Set by the resolver: the loop frame's size and the names' slots.
    int& FrameSize() const noexcept { return frameSize_; }
    std::vector<int>& VarSlots() const noexcept { return varSlots_; }

private:
    mutable int frameSize_ = 0;
    mutable std::vector<int> varSlots_;
};

class ExpressionStatement final : public Statement {
public:
    ExprPtr Expr;
    ExecResult Execute(Env& env, bool& breakFlag) const override;
};

}  // namespace lua
