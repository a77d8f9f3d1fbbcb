#pragma once
// Expression half of the syntax tree: literals, names, parenthesised and primary expressions with
// their accesses (field by name, field by key, call, method call), table constructors and
// function expressions. Every expression evaluates in a scope table to one value, a multi-value
// (a call with several results) or the absent value (a call that gave nothing).
//
// Nodes are built by the parser and never change afterwards; they are shared (a function value
// keeps its body alive) and the tree belongs to the Chunk that the parse returned.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lua/syntax/Env.h"
#include "lua/values/Frame.h"
#include "lua/values/LuaString.h"
#include "lua/values/LuaMultiValue.h"
#include "lua/values/LuaTable.h"
#include "lua/values/LuaValue.h"

namespace lua {

class Expression;
class FunctionBody;
using ExprPtr = std::shared_ptr<Expression>;
using ExprList = std::vector<ExprPtr>;

// What a node is, for walks over the tree that would otherwise try one cast after another.
enum class ExprKind : std::uint8_t {
    Literal,  // nil, boolean, number, string: nothing inside
    Vararg,
    Name,
    Operator,
    Operation,
    Parenthesized,
    Primary,
    Function,
    Table,
};

class Expression : public std::enable_shared_from_this<Expression> {
public:
    virtual ~Expression() = default;
    virtual ExprKind Kind() const noexcept { return ExprKind::Literal; }
    // One value: a call gives its first result (nil when it gave none).
    virtual LuaValue Evaluate(Env& env) const = 0;
    // Whether the expression is a call or `...`, whose values a list's last place takes all of.
    virtual bool GivesSeveral() const noexcept { return false; }
    // Every value, for the last place of a list: a multi-value (empty for none) where several
    // may come, else Evaluate's one value.
    virtual LuaValue EvaluateMulti(Env& env) const { return Evaluate(env); }
    // Whether the value is true, for conditions: a comparison of plain numbers makes no value.
    virtual bool Test(Env& env) const { return Evaluate(env).IsTrue(); }
    // What the tree keeps in place of this expression (wrappers removed).
    virtual ExprPtr Simplify();
    virtual const class VariableName* AsVariableName() const noexcept { return nullptr; }
};

// The kinds that can stand as an operand.
class Term : public Expression {
public:
    LuaValue Evaluate(Env& env) const override;
};

// The kinds that stand as the base of a primary expression or an assignment target.
class BaseExpression : public Expression {};

class NilLiteral final : public Term {
public:
    LuaValue Evaluate(Env& env) const override;
};

class BooleanLiteral final : public Term {
public:
    explicit BooleanLiteral(std::string text) : Text(std::move(text)) {}
    std::string Text;
    LuaValue Evaluate(Env& env) const override;
    // The shared boolean the text stands for.
    const LuaValue& Constant() const noexcept { return Text == "true" ? LuaBoolean::True : LuaBoolean::False; }
};

class NumberLiteral final : public Term {
public:
    // hexText: the digits after 0x, empty for a decimal literal, whose text is then text.
    NumberLiteral(std::string hexText, std::string text);
    std::string HexText;
    std::string Text;
    // Raises the overflow error for a hexadecimal literal beyond 32 bits.
    LuaValue Evaluate(Env& env) const override;
    // The value, when evaluating can never fail.
    bool IsConstant() const noexcept { return !overflow_; }
    double Value() const noexcept { return value_; }

private:
    double value_ = 0;
    bool overflow_ = false;
};

class StringLiteral final : public Term {
public:
    explicit StringLiteral(std::string text);
    std::string Text;  // UTF-8, escapes resolved
    LuaValue Evaluate(Env& env) const override;
    // The interned string every evaluation gives.
    const LuaValue& Constant() const noexcept { return value_; }

private:
    LuaValue value_;
};

class VarargLiteral final : public Term {
public:
    ExprKind Kind() const noexcept override { return ExprKind::Vararg; }
    VarargLiteral();
    std::string Text;
    LuaValue Evaluate(Env& env) const override { return LuaMultiValue::First(EvaluateMulti(env)); }
    bool GivesSeveral() const noexcept override { return true; }
    // The function's extra arguments (the main chunk has none).
    LuaValue EvaluateMulti(Env& env) const override;
    // The enclosing functions that may hold the extra arguments (set by the resolver).
    NameSlots& Slots() const noexcept { return slots_; }

private:
    GcPtr<LuaString> key_;
    mutable NameSlots slots_;
    mutable LuaTable::NameCache rootCache_;
};

class VariableName final : public BaseExpression {
public:
    ExprKind Kind() const noexcept override { return ExprKind::Name; }
    explicit VariableName(std::string name);
    std::string Name;
    const LuaString& Key() const noexcept { return *key_; }
    LuaValue KeyValue() const noexcept { return LuaValue::From(key_); }
    LuaValue Evaluate(Env& env) const override { return Read(env); }
    bool Test(Env& env) const override {
        if (const LuaValue* v = Peek(env)) return v->IsTrue();
        return Read(env).IsTrue();
    }
    const VariableName* AsVariableName() const noexcept override { return this; }
    // Where this name was last found: a hint that the lookups check (one per node and use).
    LuaTable::NameCache& Cache() const noexcept { return cache_; }

    LuaValue Read(Env& env) const {
        if (!env.resolved()) return env.scope().GetValue(*key_, cache_);
        if (const LuaValue* v = InFrames(env)) return *v;
        LuaTable& root = env.root();
        if (const LuaValue* v = root.OwnEntry(*key_, root_)) return *v;
        return root.GetValue(*key_, rootCache_);
    }
    // The value, borrowed, when reading it runs nothing (resolved evaluator only); else null.
    const LuaValue* Peek(Env& env) const noexcept {
        if (!env.resolved()) return nullptr;
        if (const LuaValue* v = InFrames(env)) return v;
        return env.root().OwnEntry(*key_, root_);
    }
    // Peek of a name no private scope declares (Slots() empty), in the resolved evaluator.
    const LuaValue* PeekRoot(Env& env) const noexcept { return env.root().OwnEntry(*key_, root_); }
    // Assigns to the innermost scope holding the name, else to the root; gives the table to
    // store in through __newindex when that one has a metatable, else null.
    LuaTable* Assign(Env& env, const LuaValue& value) const {
        if (!env.resolved()) return env.scope().AssignName(*key_, value, cache_);
        if (own_ != kNoOwnSlot) {
            if (Frame* f = env.frame(); f->Bound(own_)) {
                f->Bind(own_, value);
                return nullptr;
            }
        } else if (!slots_.empty() && Frame::Assign(env.frame(), slots_, value)) {
            return nullptr;
        }
        LuaTable& root = env.root();
        if (!value.IsNil()) {
            if (LuaValue* v = root.OwnEntry(*key_, root_)) {
                root.StoreOwnEntry(*v, value);
                return nullptr;
            }
        }
        return root.AssignName(*key_, value, rootCache_);
    }
    // Assign of a number where it needs no search (the current frame's bound slot, or the root's
    // own entry of a name no frame declares); false, having done nothing, otherwise.
    bool AssignNumberInPlace(Env& env, double number) const {
        if (!env.resolved()) return false;
        if (own_ != kNoOwnSlot) {
            Frame* f = env.frame();
            if (!f->Bound(own_)) return false;
            f->BindNumber(own_, number);
            return true;
        }
        if (!slots_.empty()) {
            // The first bound candidate, as Frame::Assign finds it; none: the root decides.
            LuaValue* v = Frame::FindValue(env.frame(), slots_);
            if (!v) return false;
            v->SetNumber(number);
            return true;
        }
        LuaTable& root = env.root();
        LuaValue* v = root.OwnEntry(*key_, root_);
        if (!v) return false;
        root.StoreOwnNumber(*v, number);
        return true;
    }
    // Assign of the name's own number plus d where both need no search, as reading the name
    // and AssignNumberInPlace would; false, having done nothing, otherwise (not a number too).
    bool AddInPlace(Env& env, double d) const {
        if (!env.resolved()) return false;
        if (own_ != kNoOwnSlot) {
            Frame* f = env.frame();
            if (!f->Bound(own_) || !f->Value(own_).IsNumber()) return false;
            f->BindNumber(own_, f->Value(own_).Number() + d);
            return true;
        }
        if (!slots_.empty()) {
            // A name of an enclosing frame (a function's local read in its loop): its bound slot.
            LuaValue* v = Frame::FindValue(env.frame(), slots_);
            if (!v || !v->IsNumber()) return false;
            v->SetNumber(v->Number() + d);
            return true;
        }
        LuaTable& root = env.root();
        LuaValue* v = root.OwnEntry(*key_, root_);
        if (!v || !v->IsNumber()) return false;
        root.StoreOwnNumber(*v, v->Number() + d);
        return true;
    }
    // The enclosing private scopes that declare the name (set by the resolver).
    const NameSlots& Slots() const noexcept { return slots_; }
    // The current frame's slot when that is the one candidate, else kNoOwnSlot.
    static constexpr std::uint32_t kNoOwnSlot = 0xFFFFFFFF;
    std::uint32_t OwnSlot() const noexcept { return own_; }
    void SetSlots(NameSlots slots) const {
        slots_ = std::move(slots);
        own_ = slots_.size() == 1 && slots_[0].hops == 0 ? slots_[0].index : kNoOwnSlot;
    }

private:
    // The value held in a frame, or null when the root decides.
    const LuaValue* InFrames(Env& env) const noexcept {
        if (own_ != kNoOwnSlot) {
            Frame* f = env.frame();
            return f->Bound(own_) ? &f->Value(own_) : nullptr;
        }
        return slots_.empty() ? nullptr : Frame::Find(env.frame(), slots_);
    }
    GcPtr<LuaString> key_;
    mutable LuaTable::NameCache cache_;
    mutable NameSlots slots_;
    // The one candidate, when it is the current frame's own slot (a local, a parameter).
    mutable std::uint32_t own_ = kNoOwnSlot;
    mutable LuaTable::NameCache rootCache_;
    mutable LuaTable::NameHandle root_;
};

class OperatorExpression;
class PrimaryExpression;

// An operand that is a name or a plain number, read without a virtual call.
struct NumberOperand {
    const Expression* expr = nullptr;
    const VariableName* name = nullptr;
    const OperatorExpression* arithmetic = nullptr;
    const PrimaryExpression* indexed = nullptr;  // t[k]
    const PrimaryExpression* fields = nullptr;   // a.b, a["b"], a.b.c (a FieldPath)
    const LuaValue* literal = nullptr;           // a string, boolean or nil literal's value
    bool constant = false;
    double number = 0;
    void Set(const ExprPtr& e);
    LuaValue Evaluate(Env& env) const;
    // The number, when reading the operand runs nothing and gives a plain number.
    bool TryNumber(Env& env, double& out) const;
    // The value, when reading it runs nothing: borrowed, or made in scratch (a number); else null.
    const LuaValue* Peek(Env& env, LuaValue& scratch) const;
    // Whether Peek can ever give a value.
    bool Peekable() const noexcept { return constant || name || arithmetic || indexed || fields || literal; }
};

class ParenthesizedExpression final : public BaseExpression {
public:
    ExprKind Kind() const noexcept override { return ExprKind::Parenthesized; }
    ExprPtr Expr;
    LuaValue Evaluate(Env& env) const override;
    // Kept around a call or `...`, which it cuts to one value; else the inner expression.
    ExprPtr Simplify() override;
};

// ---- accesses ----------------------------------------------------------------------------------

class StringLiteral;
class TableConstructor;

class NumberProgram;

// How one argument of a call is read: arithmetic that has a number program runs it directly,
// other arithmetic tries its plain-number walk, anything else is evaluated.
struct ArgumentPlan {
    const Expression* expr;
    const OperatorExpression* arithmetic;  // null when expr is no operator
    const NumberProgram* numbers;          // arithmetic's program, when it has one
    bool spreads;                          // the last argument, and a call or `...`
};

class Arguments {
public:
    ExprList ArgList;
    std::shared_ptr<StringLiteral> StringArg;
    std::shared_ptr<TableConstructor> TableArg;
    // The argument values, adjusted; with self first for a method call.
    std::vector<LuaValue> Evaluate(Env& env, const LuaValue* self = nullptr) const;
    // Whether the last of ArgList may give several values.
    bool LastSpreads() const {
        if (spreads_ < 0) spreads_ = !ArgList.empty() && ArgList.back()->GivesSeveral() ? 1 : 0;
        return spreads_ == 1;
    }
    // ArgList's plan, made on first use (once the parser and the resolver are done with it).
    const std::vector<ArgumentPlan>& Plan() const {
        if (!planned_) MakePlan();
        return plan_;
    }

private:
    void MakePlan() const;
    mutable std::vector<ArgumentPlan> plan_;
    mutable bool planned_ = false;
    mutable signed char spreads_ = -1;
};

class NameAccess;

enum class AccessKind : std::uint8_t { Name, Key, Call, MethodCall };

class Access {
public:
    virtual ~Access() = default;
    virtual AccessKind Kind() const noexcept = 0;
    virtual LuaValue Evaluate(const LuaValue& base, Env& env) const = 0;
    virtual const NameAccess* AsNameAccess() const noexcept { return nullptr; }
};
using AccessPtr = std::shared_ptr<Access>;

class NameAccess final : public Access {
public:
    AccessKind Kind() const noexcept override { return AccessKind::Name; }
    explicit NameAccess(std::string name);
    std::string Name;
    const LuaValue& Key() const noexcept { return key_; }
    LuaValue Evaluate(const LuaValue& base, Env& env) const override;
    const NameAccess* AsNameAccess() const noexcept override { return this; }

private:
    LuaValue key_;
};

class KeyAccess final : public Access {
public:
    AccessKind Kind() const noexcept override { return AccessKind::Key; }
    ExprPtr Key;
    LuaValue Evaluate(const LuaValue& base, Env& env) const override;
};

// t[k] with a name for t and a name, constant or arithmetic for k: the table and the number key
// found without virtual calls or copies, when reading both runs nothing.
class NamedIndex {
public:
    // Takes the shape when base and access have it; stays empty otherwise.
    void Set(const Expression& base, const Access& access);
    bool Holds() const noexcept { return table_ != nullptr; }
    // The table and the number key, when both read running nothing (inline in Operators.h).
    LuaTable* Find(Env& env, double& key) const;

    const VariableName* Table() const noexcept { return table_; }
    const NumberOperand& Key() const noexcept { return key_; }

private:
    bool KeyNumber(Env& env, double& key) const;
    const VariableName* table_ = nullptr;
    NumberOperand key_;
};

// a.b, a["b"], a.b["c"]: a name, then reads by constant string keys. Each read keeps where its
// table held the key last (LuaTable::FieldEntry), good while that table's layout stays.
class FieldPath {
public:
    FieldPath() = default;
    FieldPath(const FieldPath&) = delete;
    FieldPath& operator=(const FieldPath&) = delete;
    // Whether base and accesses have the shape.
    static bool Fits(const Expression& base, const std::vector<AccessPtr>& accesses) noexcept;
    // Takes the shape when base and accesses have it; stays empty otherwise.
    void Set(const Expression& base, const std::vector<AccessPtr>& accesses);
    bool Holds() const noexcept { return base_ != nullptr; }
    // The value, borrowed, when every read runs nothing: each table holds its key itself, or the
    // last one lacks it and has nothing to ask (nil). Null otherwise (resolved evaluator only).
    const LuaValue* Peek(Env& env) const noexcept;
    // Peek for a caller that knows the evaluator is the resolved one.
    const LuaValue* PeekResolved(Env& env) const noexcept;

private:
    struct Step {
        const LuaString* key;  // held by the access node
        mutable LuaTable::NameHandle handle;
    };
    // Short chains keep their steps in the node, so that a read reaches them without a pointer.
    static constexpr std::size_t kInlineSteps = 3;
    // Whether the base is a name no private scope declares (read from the root's own entry with
    // the path's own handle): known at the first resolved read, once the resolver placed names.
    enum class Base : std::uint8_t { Unknown, Root, Scoped };
    [[gnu::noinline]] const LuaValue* PeekFirst(Env& env) const noexcept;
    static const LuaValue* Walk(const LuaValue* v, const Step* s, const Step* last) noexcept;
    // Every step from the base's value v.
    const LuaValue* WalkAll(const LuaValue* v) const noexcept;
    const VariableName* base_ = nullptr;
    mutable Base baseKind_ = Base::Unknown;
    std::uint8_t inlineCount_ = 0;
    std::uint32_t count_ = 0;  // every step, inline or not
    mutable LuaTable::NameHandle root_;
    Step inline_[kInlineSteps] = {};
    std::vector<Step> more_;  // the steps after the inline ones
};

[[gnu::always_inline]] inline const LuaValue* FieldPath::Walk(const LuaValue* v, const Step* s,
                                                               const Step* last) noexcept {
    for (;; ++s) {
        if (const LuaValue* held = LuaTable::HeldEntry(*v, s->handle)) [[likely]] {
            v = held;
        } else {
            LuaTable* t = v->AsTable();
            if (!t) return nullptr;
            v = t->FieldEntry(*s->key, s->handle);
            if (!v) return s == last && t->MissesToNil() ? &LuaNil::Nil : nullptr;
        }
        if (s == last) return v;
    }
}

[[gnu::always_inline]] inline const LuaValue* FieldPath::WalkAll(const LuaValue* v) const noexcept {
    if (count_ <= kInlineSteps) [[likely]]
        return Walk(v, inline_, inline_ + count_ - 1);
    v = Walk(v, inline_, inline_ + kInlineSteps - 1);
    return v ? Walk(v, more_.data(), more_.data() + more_.size() - 1) : nullptr;
}

[[gnu::always_inline]] inline const LuaValue* FieldPath::PeekResolved(Env& env) const noexcept {
    const LuaValue* v;
    if (baseKind_ == Base::Root) [[likely]]
        v = env.root().OwnEntry(base_->Key(), root_);
    else if (baseKind_ == Base::Scoped)
        v = base_->Peek(env);
    else
        return PeekFirst(env);
    return v ? WalkAll(v) : nullptr;
}

[[gnu::always_inline]] inline const LuaValue* FieldPath::Peek(Env& env) const noexcept {
    return env.resolved() ? PeekResolved(env) : nullptr;
}

class CallAccess final : public Access {
public:
    AccessKind Kind() const noexcept override { return AccessKind::Call; }
    std::shared_ptr<Arguments> Args;
    LuaValue Evaluate(const LuaValue& base, Env& env) const override;
};

class MethodCallAccess final : public Access {
public:
    AccessKind Kind() const noexcept override { return AccessKind::MethodCall; }
    explicit MethodCallAccess(std::string method);
    std::string Method;
    std::shared_ptr<Arguments> Args;
    LuaValue Evaluate(const LuaValue& base, Env& env) const override;

private:
    LuaValue key_;
};

class PrimaryExpression final : public Term {
public:
    ExprKind Kind() const noexcept override { return ExprKind::Primary; }
    ExprPtr Base;
    std::vector<AccessPtr> Accesses;
    LuaValue Evaluate(Env& env) const override;
    bool GivesSeveral() const noexcept override {
        return !Accesses.empty() && Accesses.back()->Kind() >= AccessKind::Call;
    }
    LuaValue EvaluateMulti(Env& env) const override;
    ExprPtr Simplify() override;
    bool Test(Env& env) const override;
    // t[k] of a list element that is a plain number: the number, read running nothing.
    bool TryNumber(Env& env, double& out) const;
    // The value of a FieldPath shape or a list element of t[k], borrowed, when reading it runs
    // nothing; else null.
    const LuaValue* Peek(Env& env) const {
        if (shape_ == Shape::Unknown) TakeShape();
        if (shape_ == Shape::Fields) return fields_.Peek(env);
        return shape_ == Shape::NamedIndex ? PeekElement(env) : nullptr;
    }
    // The value of a FieldPath shape, borrowed, when reading it runs nothing; else null.
    const LuaValue* PeekFields(Env& env) const {
        if (shape_ == Shape::Unknown) TakeShape();
        return shape_ == Shape::Fields ? fields_.Peek(env) : nullptr;
    }
    // The FieldPath of the Fields shape (null for another), taken now if not yet.
    const FieldPath* FieldShape() const {
        if (shape_ == Shape::Unknown) TakeShape();
        return shape_ == Shape::Fields ? &fields_ : nullptr;
    }
    // The t[k] shape (empty when the expression has another), taken now if not yet.
    const NamedIndex& IndexShape() const {
        if (shape_ == Shape::Unknown) TakeShape();
        return index_;
    }

private:
    void TakeShape() const;
    // f(args) of the NameCall shape.
    [[gnu::always_inline]] LuaValue CallByName(Env& env) const;
    [[gnu::noinline]] LuaValue CallByNameRead(Env& env) const;
    // Every other shape, and the first evaluation (kept apart so that calls stay small); a last
    // call gives all its results when several, else its first.
    [[gnu::noinline]] LuaValue EvaluateOther(Env& env, bool several) const;
    // A list element of t[k], borrowed, when the shape holds and reading runs nothing; else null.
    const LuaValue* PeekElement(Env& env) const;
    // Taken on the first evaluation, once the parser has filled the node. NameCall: f(args)
    // with a name for f and a list of arguments.
    // Fields: a FieldPath.
    enum class Shape : std::uint8_t { Unknown, General, NamedIndex, NameCall, Fields };
    mutable NamedIndex index_;
    mutable FieldPath fields_;
    mutable Shape shape_ = Shape::Unknown;
    // NameCall: the call's arguments, and whether they are a plain list (no table or text).
    mutable const Arguments* call_ = nullptr;
    mutable bool listed_ = false;
};

// ---- functions and tables ----------------------------------------------------------------------

class FunctionExpression final : public Term {
public:
    ExprKind Kind() const noexcept override { return ExprKind::Function; }
    std::shared_ptr<FunctionBody> Body;
    LuaValue Evaluate(Env& env) const override;
};

class TableField {
public:
    enum class Kind { Positional, Keyed, Named };
    explicit TableField(Kind kind) : kind(kind) {}
    virtual ~TableField() = default;
    ExprPtr Value;
    const Kind kind;
};
using FieldPtr = std::shared_ptr<TableField>;

class PositionalField final : public TableField {
public:
    PositionalField() : TableField(Kind::Positional) {}
};

class KeyedField final : public TableField {
public:
    KeyedField() : TableField(Kind::Keyed) {}
    ExprPtr Key;
};

class NamedField final : public TableField {
public:
    explicit NamedField(std::string name);
    std::string Name;
    const LuaString& Key() const noexcept { return *key_; }

private:
    GcPtr<LuaString> key_;
};

class TableConstructor final : public Term {
public:
    ExprKind Kind() const noexcept override { return ExprKind::Table; }
    std::vector<FieldPtr> FieldList;
    // Positional fields take results as an argument list does: a call or `...` as the last field
    // contributes all of its values, anywhere else only the first. The n-th positional value is
    // at index n, whatever keyed fields stored before it.
    LuaValue Evaluate(Env& env) const override;
};

// Evaluates the expressions in order, adjusted as a list: each gives one value, the last one all
// of its values when it is a call or `...`.
std::vector<LuaValue> EvaluateAll(const ExprList& expressions, Env& env);
// Appends what e gives in a list's last place.
inline void AppendAll(std::vector<LuaValue>& out, const Expression& e, Env& env) {
    if (!e.GivesSeveral()) {
        out.push_back(e.Evaluate(env));
        return;
    }
    LuaValue v = e.EvaluateMulti(env);
    if (const LuaMultiValue* m = v.AsMultiValue())
        out.insert(out.end(), m->Values().begin(), m->Values().end());
    else
        out.push_back(std::move(v));
}

}  // namespace lua
