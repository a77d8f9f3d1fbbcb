#pragma once
// Operators. The parser collects an expression as a flat Operation (operands and binary operators
// in source order, any unary operators before the operand they apply to); grouping by the
// operator table turns it into a tree of OperatorExpressions. Arithmetic, comparison and concatenation on values they
// cannot handle look for a metamethod in the operands' metatables, as Lua does, and give the
// absent value when there is none. `and` and `or` evaluate their right operand only when
// needed; `not` gives a boolean.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lua/syntax/Expression.h"
#include "lua/syntax/NumberProgram.h"

namespace lua {

enum class OperatorCode : std::uint8_t {
    None,
    Or,
    And,
    Equal,
    NotEqual,
    Greater,
    GreaterEqual,
    Less,
    LessEqual,
    Concat,
    Add,
    Subtract,
    Multiply,
    Divide,
    Modulo,
    Length,
    Not,
    Power,
};

class OperatorTable {
public:
    static OperatorCode Code(std::string_view text) noexcept;
    static const char* Text(OperatorCode code) noexcept;
    // 0 (or) to 8 (^); -1 for a text that is no operator.
    static int Level(std::string_view text) noexcept;
    static int Level(OperatorCode code) noexcept;
    // 1 left to right, 2 right to left, 0 (levels 2 and 7) acting as left to right.
    static int Grouping(int level) noexcept;
    // Whether operator a, written to the left of b, is applied first.
    static bool AppliesFirst(OperatorCode a, OperatorCode b) noexcept;
    // Whether a unary operator before an operand applies before the binary operator b after it:
    // before every one but ^, so -2 ^ 2 is -(2 ^ 2) and -5 % 3 is (-5) % 3.
    static bool UnaryAppliesFirst(OperatorCode b) noexcept { return b != OperatorCode::Power; }
    static bool IsUnary(OperatorCode code) noexcept;
    static bool IsBinary(OperatorCode code) noexcept;
};

class OperatorExpression final : public Expression {
public:
    ExprKind Kind() const noexcept override { return ExprKind::Operator; }
    // Keeps the simplified forms of the operands; left is null for a unary operator.
    OperatorExpression(std::string op, ExprPtr left, ExprPtr right);
    ~OperatorExpression() override;

    std::string Operator;
    ExprPtr LeftOperand;
    ExprPtr RightOperand;

    OperatorCode code() const noexcept { return code_; }
    LuaValue Evaluate(Env& env) const override;
    bool Test(Env& env) const override;
    // An arithmetic node over plain numbers, unboxed: true with the number when every operand
    // is a constant, a name whose value reads without running anything, or such a node, and
    // holds a number; false otherwise, having done nothing that shows.
    bool TryNumber(Env& env, double& out) const;
    // The program TryNumber runs, made now if not yet; null when it walks the tree or never
    // succeeds. Only once the parser and the resolver are done with the tree.
    const NumberProgram* Program() const {
        if (program_ == ProgramState::Unknown) TakeProgram();
        return program_ == ProgramState::Built ? &numbers_ : nullptr;
    }
    // The program Test runs for a comparison of plain numbers (1 or 0), made now if not yet;
    // null when there is none. The same conditions as Program().
    const NumberProgram* TestProgram() const {
        if (!direct_ || arithmetic_) return nullptr;
        if (test_ == ProgramState::Unknown)
            test_ = comparison_.BuildComparison(*this) ? ProgramState::Built : ProgramState::Walk;
        return test_ == ProgramState::Built ? &comparison_ : nullptr;
    }

    static LuaValue Unary(OperatorCode code, const LuaValue& operand);
    // The node of a unary operator over its grouped operand, as both parsers make it: a minus
    // over a decimal number literal is the negative literal itself.
    static ExprPtr MakeUnary(std::string op, ExprPtr operand);
    static LuaValue Binary(OperatorCode code, const LuaValue& left, const LuaValue& right);

private:
    friend class NumberProgramBuilder;
    void TakeProgram() const;
    LuaValue ApplyTo(LuaValue left, Env& env) const;
    // A comparison whose operands both read running nothing and need no metamethod: its truth,
    // with no value made. False (nothing that shows done) when the general road must decide.
    bool CompareInPlace(Env& env, bool& holds) const;
    [[gnu::noinline]] bool TestGeneral(Env& env) const;
    LuaValue EvaluatePowerChain(Env& env) const;
    // Everything but the direct arithmetic and comparisons (kept apart so that those stay small).
    [[gnu::noinline]] LuaValue EvaluateGeneral(Env& env) const;
    // A chain of .. (grouped from the right) from this node down.
    LuaValue EvaluateConcatChain(Env& env) const;

    NumberOperand left_;
    NumberOperand right_;
    OperatorCode code_;
    bool leftChains_ = false;   // the left operand continues a left-grouped chain
    int chainLength_ = 1;       // nodes of the left-grouped chain from here down
    bool rightChains_ = false;  // the right operand continues a chain of ^ or of ..
    // Arithmetic or comparison evaluated in place: both operands, then the numbers directly.
    bool direct_ = false;
    bool arithmetic_ = false;  // direct_ and + - * / %
    bool peekable_ = false;    // direct_, a comparison, and both operands may read running nothing
    // A comparison of a read (a name, or constant keys off one) with a constant, which Test
    // decides with neither a program nor a value made; taken on the first resolved test.
    struct ReadComparison {
        // Order: < <= > >= with a number; Equal*: == or ~= with a number, boolean, nil or text.
        enum class Form : std::uint8_t { Unknown, None, Order, EqualNumber, EqualBoolean, EqualNil, EqualString };
        Form form = Form::Unknown;
        OperatorCode code = OperatorCode::None;  // as if the read stood on the left
        bool negated = false;                    // ~=
        bool boolean = false;                    // EqualBoolean's constant
        // Order: whether it holds with the read below, at or above the constant.
        bool below = false, at = false, above = false;
        const VariableName* name = nullptr;      // the read: a name, or
        const FieldPath* path = nullptr;         // constant keys off one
        const LuaString* text = nullptr;         // EqualString's constant
        double number = 0;                       // Order's and EqualNumber's constant
        // The truth when the read runs nothing and needs no metamethod; false otherwise (nothing
        // that shows done), and the general road decides.
        bool Decide(Env& env, bool& holds) const;
    };
    // and / or: the operands of the left-grouped chain of this operator ending here, in order
    // ((a and b) and c: a, b, c), taken on the first Test.
    struct TestTerm {
        const Expression* expr;
        const OperatorExpression* comparison;  // expr when it is a direct comparison, else null
        ReadComparison read;                   // the comparison's, kept here to be reached at once
    };
    mutable std::vector<TestTerm> terms_;
    mutable bool allRead_ = false;  // every term has a ReadComparison (comparison set too)
    // Test of a direct comparison (direct_ and no arithmetic) in the resolved evaluator.
    bool TestComparison(Env& env) const;
    mutable ReadComparison read_;
    void TakeReadComparison() const;
    bool TestTerms(Env& env) const;
    // TryNumber as one flat program when the tree allows it.
    // Never: an operand is neither a number, a name, arithmetic nor t[k], so no try succeeds.
    enum class ProgramState : std::uint8_t { Unknown, Built, Walk, Never };
    mutable ProgramState program_ = ProgramState::Unknown;
    mutable NumberProgram numbers_;
    // Test's program for a direct comparison (see TestProgram).
    mutable ProgramState test_ = ProgramState::Unknown;
    mutable NumberProgram comparison_;
};

// Kept inline: every direct operator evaluates its operands through it.
[[gnu::always_inline]] inline LuaValue NumberOperand::Evaluate(Env& env) const {
    if (name) return name->Read(env);
    if (constant) return LuaValue::FromNumber(number);
    return expr->Evaluate(env);
}

// Kept inline: the arithmetic nodes' hot path.
inline bool NumberOperand::TryNumber(Env& env, double& out) const {
    if (constant) {
        out = number;
        return true;
    }
    if (name) {
        const LuaValue* v = name->Peek(env);
        if (!v || !v->IsNumber()) return false;
        out = v->Number();
        return true;
    }
    if (arithmetic) return arithmetic->TryNumber(env, out);
    if (fields) {
        const LuaValue* v = fields->PeekFields(env);
        if (!v || !v->IsNumber()) return false;
        out = v->Number();
        return true;
    }
    return indexed && indexed->TryNumber(env, out);
}

inline const LuaValue* NumberOperand::Peek(Env& env, LuaValue& scratch) const {
    if (literal) return literal;
    if (fields) return fields->PeekFields(env);
    if (name) return name->Peek(env);
    double x = 0;
    if (!TryNumber(env, x)) return nullptr;
    scratch = LuaValue::FromNumber(x);
    return &scratch;
}

inline bool NamedIndex::KeyNumber(Env& env, double& key) const { return key_.TryNumber(env, key); }

inline LuaTable* NamedIndex::Find(Env& env, double& key) const {
    if (!table_ || !env.resolved()) return nullptr;
    const LuaValue* t = table_->Slots().empty() ? table_->PeekRoot(env) : table_->Peek(env);
    if (!t || !t->IsTable() || !KeyNumber(env, key)) return nullptr;
    return t->AsTable();
}

class Operation final : public Expression {
public:
    ExprKind Kind() const noexcept override { return ExprKind::Operation; }
    using Item = std::variant<std::string, ExprPtr>;

    void AddOperator(std::string op) { items_.emplace_back(std::move(op)); }
    void AddOperand(ExprPtr operand) { items_.emplace_back(std::move(operand)); }
    const std::vector<Item>& Items() const noexcept { return items_; }

    // The operator tree, simplified.
    ExprPtr Simplify() override;
    // Groups afresh and evaluates.
    LuaValue Evaluate(Env& env) const override;

private:
    ExprPtr Group() const;
    std::vector<Item> items_;
};

}  // namespace lua
