#include "lua/syntax/Expression.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <new>

#include "lua/LuaTexts.h"
#include "lua/syntax/ClosureCall.h"
#include "lua/syntax/FunctionBody.h"
#include "lua/syntax/Operators.h"
#include "lua/values/LuaError.h"
#include "lua/values/LuaFunction.h"
#include "lua/values/LuaMultiValue.h"

namespace lua {

ExprPtr Expression::Simplify() { return shared_from_this(); }

LuaValue Term::Evaluate(Env&) const { throw LuaError(texts::kNotImplementedMessage); }

std::vector<LuaValue> EvaluateAll(const ExprList& expressions, Env& env) {
    std::vector<LuaValue> out;
    out.reserve(expressions.size());
    if (expressions.empty()) return out;
    for (std::size_t i = 0; i + 1 < expressions.size(); ++i) out.push_back(expressions[i]->Evaluate(env));
    AppendAll(out, *expressions.back(), env);
    return out;
}

// ---- literals ----------------------------------------------------------------------------------

LuaValue NilLiteral::Evaluate(Env&) const { return LuaNil::Nil; }

LuaValue BooleanLiteral::Evaluate(Env&) const { return LuaValue::FromBool(Text == "true"); }

NumberLiteral::NumberLiteral(std::string hexText, std::string text)
    : HexText(std::move(hexText)), Text(std::move(text)) {
    // The value never changes, so it is worked out once; an oversized hexadecimal literal still
    // fails at each evaluation.
    if (!HexText.empty()) {
        std::size_t first = HexText.find_first_not_of('0');
        std::string_view digits =
            first == std::string::npos ? std::string_view("0") : std::string_view(HexText).substr(first);
        if (digits.size() > 8) {
            overflow_ = true;
        } else {
            std::uint32_t bits = 0;
            std::from_chars(digits.data(), digits.data() + digits.size(), bits, 16);
            value_ = static_cast<double>(static_cast<std::int32_t>(bits));
        }
        return;
    }
    const char* begin = Text.data();
    const char* end = begin + Text.size();
    auto r = std::from_chars(begin, end, value_);
    if (r.ec == std::errc::result_out_of_range) value_ = std::strtod(Text.c_str(), nullptr);  // inf or 0
}

LuaValue NumberLiteral::Evaluate(Env&) const {
    if (overflow_) throw LuaError(std::string(texts::kHexOverflowMessage) + HexText, LuaErrorKind::Overflow);
    return LuaValue::FromNumber(value_);
}

StringLiteral::StringLiteral(std::string text)
    : Text(std::move(text)), value_(LuaValue::From(LuaString::Intern(Text))) {}

LuaValue StringLiteral::Evaluate(Env&) const { return value_; }

VarargLiteral::VarargLiteral() : Text(texts::kVarargName), key_(LuaString::Intern(texts::kVarargName)) {}

LuaValue VarargLiteral::EvaluateMulti(Env& env) const {
    // A vararg function always holds its extra arguments; the main chunk is given none.
    if (env.resolved() && !slots_.empty())
        if (const LuaValue* v = Frame::Find(env.frame(), slots_); v && v->IsMultiValue()) return *v;
    if (!env.resolved())
        if (LuaValue v = env.scope().GetValue(*key_); v.IsMultiValue()) return v;
    return LuaMultiValue::Empty();
}

VariableName::VariableName(std::string name) : Name(std::move(name)), key_(LuaString::Intern(Name)) {}

LuaValue ParenthesizedExpression::Evaluate(Env& env) const { return Expr->Evaluate(env); }

ExprPtr ParenthesizedExpression::Simplify() {
    ExprPtr inner = Expr->Simplify();
    if (!inner->GivesSeveral()) return inner;
    Expr = std::move(inner);
    return shared_from_this();
}

// ---- accesses ----------------------------------------------------------------------------------

std::vector<LuaValue> Arguments::Evaluate(Env& env, const LuaValue* self) const {
    std::vector<LuaValue> args;
    if (self) args.push_back(*self);
    if (TableArg) {
        args.push_back(TableArg->Evaluate(env));
    } else if (StringArg) {
        args.push_back(StringArg->Evaluate(env));
    } else {
        args.reserve(args.size() + ArgList.size());
        if (!ArgList.empty()) {
            for (std::size_t i = 0; i + 1 < ArgList.size(); ++i) args.push_back(ArgList[i]->Evaluate(env));
            AppendAll(args, *ArgList.back(), env);
        }
    }
    return args;
}

void Arguments::MakePlan() const {
    plan_.clear();
    for (const ExprPtr& e : ArgList) {
        ArgumentPlan p{e.get(), nullptr, nullptr, e == ArgList.back() && LastSpreads()};
        if (e->Kind() == ExprKind::Operator) {
            p.arithmetic = static_cast<const OperatorExpression*>(e.get());
            p.numbers = p.arithmetic->Program();
        }
        plan_.push_back(p);
    }
    planned_ = true;
}

NameAccess::NameAccess(std::string name) : Name(std::move(name)), key_(LuaValue::From(LuaString::Intern(Name))) {}

LuaValue NameAccess::Evaluate(const LuaValue& base, Env&) const { return LuaValue::Index(base, key_); }

LuaValue KeyAccess::Evaluate(const LuaValue& base, Env& env) const {
    LuaValue key = Key->Evaluate(env);
    // A list element (the common t[i]) is read as the table's own lookup would find it first.
    std::int32_t index = 0;
    if (LuaTable* t = base.AsTable();
        t && key.IsNumber() && IsWholeNumber(key.Number(), index) && index >= 1 && index <= t->Length())
        return t->ListPart()[static_cast<std::size_t>(index - 1)];
    return LuaValue::Index(base, key);
}

namespace {

// Calls with a few plain arguments keep them on the stack.
constexpr std::size_t kInlineArguments = 4;

// Room for a few arguments on the stack; only the values made are constructed and destroyed.
class InlineArguments {
public:
    InlineArguments() = default;
    InlineArguments(const InlineArguments&) = delete;
    InlineArguments& operator=(const InlineArguments&) = delete;
    ~InlineArguments() {
        for (std::size_t i = 0; i < n_; ++i) data()[i].~LuaValue();
    }
    // The value is made in place; when making it throws, nothing was added.
    template <class Make>
    const LuaValue& Add(Make&& make) {
        LuaValue* v = new (raw_ + n_ * sizeof(LuaValue)) LuaValue(make());
        ++n_;
        return *v;
    }
    LuaValue* data() noexcept { return std::launder(reinterpret_cast<LuaValue*>(raw_)); }
    std::size_t size() const noexcept { return n_; }

private:
    alignas(LuaValue) unsigned char raw_[kInlineArguments * sizeof(LuaValue)];
    std::size_t n_ = 0;
};

[[gnu::noinline]] LuaValue invokeWith(const LuaFunction& f, const Arguments& a, Env& env, const LuaValue* self) {
    std::size_t extra = self ? 1 : 0;
    if (!a.TableArg && !a.StringArg && a.ArgList.size() + extra <= kInlineArguments) {
        InlineArguments buffer;
        bool multi = false;
        if (self) buffer.Add([&] { return *self; });
        std::size_t n = a.ArgList.size();
        if (n > 0) {
            for (std::size_t i = 0; i + 1 < n; ++i) buffer.Add([&] { return a.ArgList[i]->Evaluate(env); });
            const Expression& last = *a.ArgList[n - 1];
            if (a.LastSpreads())
                multi = buffer.Add([&] { return last.EvaluateMulti(env); }).IsMultiValue();
            else
                buffer.Add([&] { return last.Evaluate(env); });
        }
        if (!multi) {
            LuaArgs args(buffer.data(), buffer.size());
            if (f.IsScriptClosure()) return static_cast<const FunctionClosure&>(f).InvokeDirect(args);
            return f.Invoke(args);
        }
        std::vector<LuaValue> args(buffer.data(), buffer.data() + buffer.size());
        LuaMultiValue::ExpandInPlace(args);
        return f.Invoke(args);
    }
    std::vector<LuaValue> args = a.Evaluate(env, self);
    return f.Invoke(args);
}

}  // namespace

LuaValue CallAccess::Evaluate(const LuaValue& base, Env& env) const {
    LuaFunction* f = base.AsFunction();
    if (!f) throw LuaError(texts::kNotCallableMessage);
    LuaValue hold = base;
    return invokeWith(*f, *Args, env, nullptr);
}

MethodCallAccess::MethodCallAccess(std::string method)
    : Method(std::move(method)), key_(LuaValue::From(LuaString::Intern(Method))) {}

LuaValue MethodCallAccess::Evaluate(const LuaValue& base, Env& env) const {
    LuaValue m = LuaValue::Index(base, key_);
    LuaFunction* f = m.AsFunction();
    if (!f) throw LuaError(texts::kMethodNotCallableMessage);
    return invokeWith(*f, *Args, env, &base);
}

void NamedIndex::Set(const Expression& base, const Access& access) {
    const VariableName* name = base.AsVariableName();
    const auto* keyed = dynamic_cast<const KeyAccess*>(&access);
    if (!name || !keyed) return;
    NumberOperand key;
    key.Set(keyed->Key);
    if (!key.name && !key.constant && !key.arithmetic && !key.indexed) return;
    // A key built by .., #, a comparison or a logical operator is no plain number.
    if (key.arithmetic) {
        OperatorCode code = key.arithmetic->code();
        if (code < OperatorCode::Add || code > OperatorCode::Modulo) return;
    }
    table_ = name;
    key_ = key;
}

namespace {

// The interned key of a read by a constant string (t.k, t["k"]), else null.
const LuaString* constantKey(const Access& a) noexcept {
    if (a.Kind() == AccessKind::Name) return static_cast<const NameAccess&>(a).Key().AsString();
    if (a.Kind() != AccessKind::Key) return nullptr;
    const Expression* key = static_cast<const KeyAccess&>(a).Key.get();
    const auto* text = dynamic_cast<const StringLiteral*>(key);
    return text ? text->Constant().AsString() : nullptr;
}

}  // namespace

bool FieldPath::Fits(const Expression& base, const std::vector<AccessPtr>& accesses) noexcept {
    if (!base.AsVariableName() || accesses.empty()) return false;
    for (const AccessPtr& a : accesses)
        if (!constantKey(*a)) return false;
    return true;
}

void FieldPath::Set(const Expression& base, const std::vector<AccessPtr>& accesses) {
    if (!Fits(base, accesses)) return;
    base_ = base.AsVariableName();
    inlineCount_ = 0;
    count_ = static_cast<std::uint32_t>(accesses.size());
    more_.clear();
    for (const AccessPtr& a : accesses) {
        if (inlineCount_ < kInlineSteps)
            inline_[inlineCount_++] = {constantKey(*a), {}};
        else
            more_.push_back({constantKey(*a), {}});
    }
}

const LuaValue* FieldPath::PeekFirst(Env& env) const noexcept {
    if (!env.resolved()) return nullptr;
    if (baseKind_ == Base::Unknown) baseKind_ = base_->Slots().empty() ? Base::Root : Base::Scoped;
    const LuaValue* v = baseKind_ == Base::Root ? env.root().OwnEntry(base_->Key(), root_) : base_->Peek(env);
    return v ? WalkAll(v) : nullptr;
}

void PrimaryExpression::TakeShape() const {
    if (Accesses.size() == 1) index_.Set(*Base, *Accesses[0]);
    shape_ = index_.Holds() ? Shape::NamedIndex : Shape::General;
    fields_.Set(*Base, Accesses);
    if (fields_.Holds()) shape_ = Shape::Fields;
    if (Accesses.size() == 1 && Base->Kind() == ExprKind::Name && Accesses[0]->Kind() == AccessKind::Call) {
        shape_ = Shape::NameCall;
        call_ = static_cast<const CallAccess&>(*Accesses[0]).Args.get();
        listed_ = !call_->TableArg && !call_->StringArg;
    }
}

const LuaValue* PrimaryExpression::PeekElement(Env& env) const {
    if (shape_ == Shape::Unknown) TakeShape();
    double key = 0;
    LuaTable* t = index_.Find(env, key);
    // Within the list's bounds first (NaN is not): a whole number there is an element's index.
    if (!t || !(key >= 1 && key <= static_cast<double>(t->Length()))) return nullptr;
    auto index = static_cast<std::int32_t>(key);  // a list is shorter than 2^31
    if (static_cast<double>(index) != key) return nullptr;
    return &t->ListPart()[static_cast<std::size_t>(index - 1)];
}

bool PrimaryExpression::TryNumber(Env& env, double& out) const {
    const LuaValue* v = PeekElement(env);
    if (!v || !v->IsNumber()) return false;
    out = v->Number();
    return true;
}

inline LuaValue PrimaryExpression::CallByName(Env& env) const {
    // What the general road does for f(args), without its dispatch.
    const auto& name = static_cast<const VariableName&>(*Base);
    const LuaValue* f = name.Peek(env);
    if (!f) [[unlikely]]
        return CallByNameRead(env);
    LuaFunction* function = f->AsFunction();
    if (!function) throw LuaError(texts::kNotCallableMessage);
    // Held for the call, which may drop the last other reference to it.
    GcPtr<const LuaFunction> hold(function);
    const Arguments& args = *call_;
    if (listed_ && function->IsScriptClosure()) {
        auto& closure = static_cast<const FunctionClosure&>(*function);
        if (closure.TakesArguments(args.ArgList.size())) return closure.CallWith(args.Plan(), env);
    }
    return invokeWith(*function, args, env, nullptr);
}

LuaValue PrimaryExpression::CallByNameRead(Env& env) const {
    // A name whose read may run something (an __index of the root): read, then called as the
    // general road calls.
    LuaValue f = static_cast<const VariableName&>(*Base).Read(env);
    LuaFunction* function = f.AsFunction();
    if (!function) throw LuaError(texts::kNotCallableMessage);
    return invokeWith(*function, *call_, env, nullptr);
}

namespace {

// One value of a call's results.
[[gnu::always_inline]] inline LuaValue firstOf(LuaValue&& results) {
    if (results.IsAbsent() || results.IsMultiValue()) [[unlikely]]
        return LuaMultiValue::First(results);
    return std::move(results);
}

// Every value of a call's results: none is the empty multi-value.
inline LuaValue allOf(LuaValue&& results) {
    if (results.IsAbsent()) return LuaMultiValue::Empty();
    return std::move(results);
}

}  // namespace

LuaValue PrimaryExpression::Evaluate(Env& env) const {
    if (shape_ == Shape::NameCall) return firstOf(CallByName(env));
    if (shape_ == Shape::Fields) {
        if (const LuaValue* v = fields_.Peek(env)) return *v;
    } else if (shape_ == Shape::NamedIndex) {
        if (const LuaValue* v = PeekElement(env)) return *v;
    }
    return EvaluateOther(env, false);
}

LuaValue PrimaryExpression::EvaluateMulti(Env& env) const {
    if (shape_ == Shape::NameCall) return allOf(CallByName(env));
    return EvaluateOther(env, true);
}

bool PrimaryExpression::Test(Env& env) const {
    if (const LuaValue* v = PeekFields(env)) return v->IsTrue();
    return Evaluate(env).IsTrue();
}

LuaValue PrimaryExpression::EvaluateOther(Env& env, bool several) const {
    if (shape_ == Shape::Unknown) {
        TakeShape();
        if (shape_ == Shape::NameCall) return several ? allOf(CallByName(env)) : firstOf(CallByName(env));
        if (shape_ == Shape::Fields)
            if (const LuaValue* v = fields_.Peek(env)) return *v;
    }
    // A read of constant keys that may run something (or fail) takes the general road below,
    // which reads everything again (the peek ran nothing).
    // t[i] of a list element: read in place. Anything else takes the general road, which reads
    // the table and the key again (reading them ran nothing).
    if (shape_ == Shape::NamedIndex) {
        if (const LuaValue* v = PeekElement(env)) return *v;
    }
    LuaValue v = Base->Evaluate(env);
    bool called = false;
    for (const AccessPtr& a : Accesses) {
        // What a call gave is one value as the base of a further access.
        if (called) v = firstOf(std::move(v));
        called = a->Kind() >= AccessKind::Call;
        v = a->Evaluate(v, env);
    }
    if (!called) return v;
    return several ? allOf(std::move(v)) : firstOf(std::move(v));
}

ExprPtr PrimaryExpression::Simplify() {
    if (Accesses.empty()) return Base->Simplify();
    return shared_from_this();
}

// ---- functions and tables ----------------------------------------------------------------------

LuaValue FunctionExpression::Evaluate(Env& env) const { return Body->Evaluate(env); }

NamedField::NamedField(std::string name)
    : TableField(Kind::Named), Name(std::move(name)), key_(LuaString::Intern(Name)) {}

namespace {

// A constructor's positional values: the n-th goes to index n, whatever keyed fields stored
// before it. Without keyed fields the table's own fill places them all.
class PositionalFill {
public:
    PositionalFill(LuaTable& t, bool keyed) : t_(t), keyed_(keyed) {}
    void Add(const LuaValue& v) {
        if (!keyed_) {
            t_.Append(v);
            return;
        }
        ++index_;
        // Where the list stands just before this index (its pending nils counted), the fill
        // places it, holes included; anywhere else it is stored at its index.
        if (index_ == static_cast<std::size_t>(t_.Length()) + 1 + holes_) {
            t_.Append(v);
            holes_ = v.IsNil() ? holes_ + 1 : 0;
            return;
        }
        t_.SetEntry(LuaValue::FromNumber(static_cast<double>(index_)), v);
        holes_ = 0;
    }
    // After a keyed field's store: one that grew or shrank the list ended the table's fill.
    void Keyed(int lengthBefore) {
        if (t_.Length() != lengthBefore) holes_ = 0;
    }

private:
    LuaTable& t_;
    const bool keyed_;
    std::size_t index_ = 0;
    std::size_t holes_ = 0;  // nils appended since the last value the fill placed
};

}  // namespace

LuaValue TableConstructor::Evaluate(Env& env) const {
    GcPtr<LuaTable> t = LuaTable::Make();
    std::size_t positional = 0;
    bool keyed = false;
    for (const FieldPtr& f : FieldList) {
        if (f->kind == TableField::Kind::Positional) ++positional;
        keyed = keyed || f->kind == TableField::Kind::Keyed;
    }
    // Only a call or `...` that is the very last field gives all its values.
    const TableField* spreads =
        !FieldList.empty() && FieldList.back()->kind == TableField::Kind::Positional && FieldList.back()->Value->GivesSeveral()
            ? FieldList.back().get()
            : nullptr;
    // Sized once from the fields; a call's extra results and number keys may still grow it.
    t->Reserve(positional, FieldList.size() - positional);
    PositionalFill fill(*t, keyed);
    for (const FieldPtr& f : FieldList) {
        if (f->kind == TableField::Kind::Named) {
            auto* named = static_cast<const NamedField*>(f.get());
            LuaValue x = named->Value->Evaluate(env);
            t->SetValue(named->Key(), x);
        } else if (f->kind == TableField::Kind::Keyed) {
            auto* keyedField = static_cast<const KeyedField*>(f.get());
            LuaValue k = keyedField->Key->Evaluate(env);
            LuaValue x = keyedField->Value->Evaluate(env);
            int length = t->Length();
            t->SetEntry(k, x);
            fill.Keyed(length);
        } else if (f.get() == spreads) {
            LuaValue x = f->Value->EvaluateMulti(env);
            if (const LuaMultiValue* m = x.AsMultiValue())
                for (const LuaValue& v : m->Values()) fill.Add(v);
            else
                fill.Add(x);
        } else {
            fill.Add(f->Value->Evaluate(env));
        }
    }
    return LuaValue::From(t);
}

}  // namespace lua
