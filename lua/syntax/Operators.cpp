#include "lua/syntax/Operators.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "lua/LuaTexts.h"
#include "lua/syntax/NumberProgram.h"
#include "lua/values/LuaError.h"
#include "lua/values/LuaFunction.h"
#include "lua/values/LuaMultiValue.h"
#include "lua/values/LuaRuntime.h"
#include "lua/values/LuaString.h"
#include "lua/values/LuaTable.h"

namespace lua {
namespace {

struct OperatorInfo {
    OperatorCode code;
    std::string_view text;
    int level;
};

constexpr OperatorInfo kOperators[] = {
    {OperatorCode::Or, "or", 0},       {OperatorCode::And, "and", 1},      {OperatorCode::Equal, "==", 2},
    {OperatorCode::NotEqual, "~=", 2}, {OperatorCode::Greater, ">", 3},    {OperatorCode::GreaterEqual, ">=", 3},
    {OperatorCode::Less, "<", 3},      {OperatorCode::LessEqual, "<=", 3}, {OperatorCode::Concat, "..", 4},
    {OperatorCode::Add, "+", 5},       {OperatorCode::Subtract, "-", 5},   {OperatorCode::Multiply, "*", 6},
    {OperatorCode::Divide, "/", 6},    {OperatorCode::Modulo, "%", 6},     {OperatorCode::Length, "#", 7},
    {OperatorCode::Not, "not", 7},     {OperatorCode::Power, "^", 8},
};

// .. groups from the right, as ^ does: a .. b .. c is a .. (b .. c).
constexpr int kGrouping[] = {1, 1, 0, 1, 2, 1, 1, 0, 2};

// Metamethod names as string keys made once.
const LuaString& metamethod(OperatorCode code) {
    static const auto* names = [] {
        auto* m = new std::vector<GcPtr<LuaString>>(static_cast<std::size_t>(OperatorCode::Power) + 2);
        auto set = [&](OperatorCode c, const char* n) { (*m)[static_cast<std::size_t>(c)] = LuaString::Intern(n); };
        set(OperatorCode::Add, "__add");
        set(OperatorCode::Subtract, "__sub");
        set(OperatorCode::Multiply, "__mul");
        set(OperatorCode::Divide, "__div");
        set(OperatorCode::Modulo, "__mod");
        set(OperatorCode::Power, "__pow");
        set(OperatorCode::Concat, "__concat");
        set(OperatorCode::Less, "__lt");
        set(OperatorCode::LessEqual, "__le");
        set(OperatorCode::Greater, texts::kGreaterThanMetamethod);
        set(OperatorCode::GreaterEqual, texts::kGreaterOrEqualMetamethod);
        (*m)[static_cast<std::size_t>(OperatorCode::Power) + 1] = LuaString::Intern("__unm");
        return m;
    }();
    if (code == OperatorCode::None) return *names->back();
    return *(*names)[static_cast<std::size_t>(code)];
}

const LuaString& unaryMinusName() { return metamethod(OperatorCode::None); }

// The metamethod of the left operand's metatable, else of the right one's; null when neither
// holds a function.
LuaFunction* findMetamethod(const LuaString& name, const LuaValue& left, const LuaValue& right, LuaValue& holder) {
    holder = Metamethod(left, name);
    if (LuaFunction* f = holder.AsFunction()) return f;
    holder = Metamethod(right, name);
    return holder.AsFunction();
}

// A metamethod's result is one value: its first, nil when it gave none.
LuaValue viaMetamethod(OperatorCode code, const LuaValue& left, const LuaValue& right) {
    LuaValue holder;
    if (LuaFunction* f = findMetamethod(metamethod(code), left, right, holder))
        return LuaMultiValue::First(f->Invoke({left, right}));
    return LuaValue::Absent();
}

// Whether the order metamethod of the code is there for a and b; its answer as a truth.
bool orderedBy(OperatorCode code, const LuaValue& a, const LuaValue& b, bool& holds) {
    LuaValue holder;
    LuaFunction* f = findMetamethod(metamethod(code), a, b, holder);
    if (!f) return false;
    holds = LuaMultiValue::First(f->Invoke({a, b})).IsTrue();
    return true;
}

// An order that only metamethods can decide, a boolean as in Lua: > and >= by this dialect's
// own metamethods when there, else as < and <= of the swapped operands; a <= b without __le is
// not (b < a). None of them gives the absent value.
LuaValue orderViaMetamethod(OperatorCode code, const LuaValue& l, const LuaValue& r) {
    bool holds = false;
    switch (code) {
        case OperatorCode::Less:
            if (orderedBy(OperatorCode::Less, l, r, holds)) return LuaValue::FromBool(holds);
            break;
        case OperatorCode::Greater:
            if (orderedBy(OperatorCode::Greater, l, r, holds) || orderedBy(OperatorCode::Less, r, l, holds))
                return LuaValue::FromBool(holds);
            break;
        case OperatorCode::LessEqual:
            if (orderedBy(OperatorCode::LessEqual, l, r, holds)) return LuaValue::FromBool(holds);
            if (orderedBy(OperatorCode::Less, r, l, holds)) return LuaValue::FromBool(!holds);
            break;
        default:
            if (orderedBy(OperatorCode::GreaterEqual, l, r, holds) || orderedBy(OperatorCode::LessEqual, r, l, holds))
                return LuaValue::FromBool(holds);
            if (orderedBy(OperatorCode::Less, l, r, holds)) return LuaValue::FromBool(!holds);
            break;
    }
    return LuaValue::Absent();
}

// Order of two numbers or two strings; false when the pair has none.
bool compare(const LuaValue& a, const LuaValue& b, int& result) {
    if (a.IsNumber() && b.IsNumber()) {
        double x = a.Number(), y = b.Number();
        bool nx = std::isnan(x), ny = std::isnan(y);
        if (nx || ny)
            result = nx == ny ? 0 : (nx ? -1 : 1);  // NaN below every number
        else
            result = x < y ? -1 : (x > y ? 1 : 0);
        return true;
    }
    if (a.IsString() && b.IsString()) {
        result = LuaString::CompareOrdinal(*a.AsString(), *b.AsString());
        return true;
    }
    return false;
}

// Two numbers under the operators that need no dispatch; the absent value where the general rules
// decide: comparisons with NaN, powers and every other operator.
[[gnu::always_inline]] inline LuaValue NumberResult(OperatorCode code, double a, double b) {
    switch (code) {
        case OperatorCode::Add:
            return LuaValue::FromNumber(a + b);
        case OperatorCode::Subtract:
            return LuaValue::FromNumber(a - b);
        case OperatorCode::Multiply:
            return LuaValue::FromNumber(a * b);
        case OperatorCode::Divide:
            return LuaValue::FromNumber(a / b);
        case OperatorCode::Modulo:
            return LuaValue::FromNumber(NumberRemainder(a, b));
        case OperatorCode::Equal:
            return LuaValue::FromBool(a == b || (std::isnan(a) && std::isnan(b)));
        case OperatorCode::NotEqual:
            return LuaValue::FromBool(!(a == b || (std::isnan(a) && std::isnan(b))));
        default:
            break;
    }
    if (std::isnan(a) || std::isnan(b)) return LuaValue::Absent();
    switch (code) {
        case OperatorCode::Less:
            return LuaValue::FromBool(a < b);
        case OperatorCode::LessEqual:
            return LuaValue::FromBool(a <= b);
        case OperatorCode::Greater:
            return LuaValue::FromBool(a > b);
        case OperatorCode::GreaterEqual:
            return LuaValue::FromBool(a >= b);
        default:
            return LuaValue::Absent();
    }
}

// Appends the text of a string or number operand of .. and keeps the facts of the result.
struct TextJoin {
    std::string text;
    bool ascii = true;
    void Add(const LuaValue& v) {
        if (LuaString* s = v.AsString()) {
            text += s->Text();
            ascii = ascii && s->IsAscii();
        } else {
            std::string n = NumberToText(v.Number());
            for (char c : n) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
            text += n;
        }
        LuaString::CheckLength(text.size());
        LuaRuntime::CheckStringBytes(text.size());
    }
    // Parts are valid text already, so pure ASCII needs neither checking nor counting again.
    LuaValue Take() {
        if (ascii && text.size() <= LuaString::kMaxBytes) {
            LuaRuntime::CountStringBytes(text.size());
            auto length = static_cast<int>(text.size());
            return LuaValue::From(MakeGc<LuaString>(std::move(text), true, length));
        }
        return LuaValue::FromString(text);
    }
};

bool concatenable(const LuaValue& v) noexcept { return v.IsString() || v.IsNumber(); }

bool isConcatLink(const ExprPtr& e) {
    if (!e || e->Kind() != ExprKind::Operator) return false;
    auto* op = static_cast<const OperatorExpression*>(e.get());
    return op->LeftOperand && op->RightOperand && op->code() == OperatorCode::Concat;
}

bool isBinaryChainLink(const ExprPtr& e, bool power) {
    if (!e || e->Kind() != ExprKind::Operator) return false;
    auto* op = static_cast<const OperatorExpression*>(e.get());
    if (!op->LeftOperand || !op->RightOperand) return false;
    return power ? op->code() == OperatorCode::Power : op->code() != OperatorCode::Power;
}

}  // namespace

// ---- table -------------------------------------------------------------------------------------

OperatorCode OperatorTable::Code(std::string_view text) noexcept {
    for (const OperatorInfo& o : kOperators)
        if (text == o.text) return o.code;
    return OperatorCode::None;
}

const char* OperatorTable::Text(OperatorCode code) noexcept {
    for (const OperatorInfo& o : kOperators)
        if (o.code == code) return o.text.data();  // each text is a whole literal
    return "";
}

int OperatorTable::Level(OperatorCode code) noexcept {
    for (const OperatorInfo& o : kOperators)
        if (o.code == code) return o.level;
    return -1;
}

int OperatorTable::Level(std::string_view text) noexcept { return Level(Code(text)); }

int OperatorTable::Grouping(int level) noexcept { return level >= 0 && level <= 8 ? kGrouping[level] : 0; }

bool OperatorTable::AppliesFirst(OperatorCode a, OperatorCode b) noexcept {
    int la = Level(a), lb = Level(b);
    return la > lb || (la == lb && Grouping(la) != 2);
}

bool OperatorTable::IsUnary(OperatorCode c) noexcept {
    return c == OperatorCode::Subtract || c == OperatorCode::Length || c == OperatorCode::Not;
}

bool OperatorTable::IsBinary(OperatorCode c) noexcept {
    return c != OperatorCode::None && c != OperatorCode::Length && c != OperatorCode::Not;
}

// ---- evaluation --------------------------------------------------------------------------------

LuaValue OperatorExpression::Unary(OperatorCode code, const LuaValue& v) {
    switch (code) {
        case OperatorCode::Subtract: {
            if (v.IsNumber()) return LuaValue::FromNumber(-v.Number());
            // As in Lua, the operand is passed twice.
            LuaValue holder;
            if (LuaFunction* f = findMetamethod(unaryMinusName(), v, LuaNil::Nil, holder))
                return LuaMultiValue::First(f->Invoke({v, v}));
            return LuaNil::Nil;
        }
        case OperatorCode::Length:
            if (LuaTable* t = v.AsTable()) return LuaValue::FromNumber(t->Length());
            if (LuaString* s = v.AsString()) return LuaValue::FromNumber(s->Utf16Length());
            return LuaNil::Nil;
        case OperatorCode::Not:
            return LuaValue::FromBool(!v.IsTrue());
        default:
            return LuaNil::Nil;
    }
}

LuaValue OperatorExpression::Binary(OperatorCode code, const LuaValue& l, const LuaValue& r) {
    switch (code) {
        case OperatorCode::Add:
        case OperatorCode::Subtract:
        case OperatorCode::Multiply:
        case OperatorCode::Divide:
        case OperatorCode::Modulo:
        case OperatorCode::Power:
            if (l.IsNumber() && r.IsNumber()) {
                if (code == OperatorCode::Power) return LuaValue::FromNumber(std::pow(l.Number(), r.Number()));
                return NumberResult(code, l.Number(), r.Number());
            }
            return viaMetamethod(code, l, r);
        case OperatorCode::Equal:
            return LuaValue::FromBool(l.Equals(r));
        case OperatorCode::NotEqual:
            return LuaValue::FromBool(!l.Equals(r));
        case OperatorCode::Less:
        case OperatorCode::Greater:
        case OperatorCode::LessEqual:
        case OperatorCode::GreaterEqual: {
            int c = 0;
            if (!compare(l, r, c)) return orderViaMetamethod(code, l, r);
            switch (code) {
                case OperatorCode::Less:
                    return LuaValue::FromBool(c < 0);
                case OperatorCode::Greater:
                    return LuaValue::FromBool(c > 0);
                case OperatorCode::LessEqual:
                    return LuaValue::FromBool(c <= 0);
                default:
                    return LuaValue::FromBool(c >= 0);
            }
        }
        case OperatorCode::Concat:
            if (concatenable(l) && concatenable(r)) {
                TextJoin join;
                join.Add(l);
                join.Add(r);
                return join.Take();
            }
            return viaMetamethod(code, l, r);
        case OperatorCode::And:
            return l.IsTrue() ? r : l;
        case OperatorCode::Or:
            return l.IsTrue() ? l : r;
        default:
            return LuaValue::Absent();
    }
}

ExprPtr OperatorExpression::MakeUnary(std::string op, ExprPtr operand) {
    // Decided on the operand as the tree keeps it, so that -(1) is -1 whether or not the parser
    // has taken the parentheses away yet.
    if (operand) operand = operand->Simplify();
    if (op == "-" && operand && operand->Kind() == ExprKind::Literal) {
        if (auto* n = dynamic_cast<const NumberLiteral*>(operand.get());
            n && n->HexText.empty() && !n->Text.empty() && n->Text[0] != '-')
            return std::make_shared<NumberLiteral>(std::string(), "-" + n->Text);
    }
    return std::make_shared<OperatorExpression>(std::move(op), nullptr, std::move(operand));
}

void NumberOperand::Set(const ExprPtr& e) {
    expr = e.get();
    if (!expr) return;
    switch (expr->Kind()) {
        case ExprKind::Name:
            name = static_cast<const VariableName*>(expr);
            break;
        case ExprKind::Operator:
            arithmetic = static_cast<const OperatorExpression*>(expr);
            break;
        case ExprKind::Primary: {
            // t[k], unless k is a text (Variable["x"] of the dialogue's conditions is never a list read).
            auto* p = static_cast<const PrimaryExpression*>(expr);
            if (FieldPath::Fits(*p->Base, p->Accesses))
                fields = p;
            else if (p->Accesses.size() == 1 && p->Accesses[0]->Kind() == AccessKind::Key &&
                     !dynamic_cast<const StringLiteral*>(static_cast<const KeyAccess&>(*p->Accesses[0]).Key.get()))
                indexed = p;
            break;
        }
        case ExprKind::Literal:
            if (auto* n = dynamic_cast<const NumberLiteral*>(expr); n && n->IsConstant()) {
                constant = true;
                number = n->Value();
            } else if (auto* t = dynamic_cast<const StringLiteral*>(expr)) {
                literal = &t->Constant();
            } else if (auto* b = dynamic_cast<const BooleanLiteral*>(expr)) {
                literal = &b->Constant();
            } else if (dynamic_cast<const NilLiteral*>(expr)) {
                literal = &LuaNil::Nil;
            }
            break;
        default:
            break;
    }
}

void OperatorExpression::TakeProgram() const {
    auto plain = [](const NumberOperand& o) { return o.constant || o.name || o.arithmetic || o.indexed || o.fields; };
    if (numbers_.Build(*this))
        program_ = ProgramState::Built;
    else
        program_ = !arithmetic_ || !plain(left_) || !plain(right_) ? ProgramState::Never : ProgramState::Walk;
}

bool OperatorExpression::TryNumber(Env& env, double& out) const {
    if (program_ == ProgramState::Built) return numbers_.Run(env, out);
    if (program_ == ProgramState::Never) return false;
    if (program_ == ProgramState::Unknown) {
        // Taken on the first run, once the parser and the resolver are done with the tree.
        TakeProgram();
        if (program_ == ProgramState::Built) return numbers_.Run(env, out);
        if (program_ == ProgramState::Never) return false;
    }
    double a = 0, b = 0;
    if (!arithmetic_ || !left_.TryNumber(env, a) || !right_.TryNumber(env, b)) return false;
    out = NumberResult(code_, a, b).Number();
    return true;
}


OperatorExpression::OperatorExpression(std::string op, ExprPtr left, ExprPtr right)
    : Operator(std::move(op)),
      LeftOperand(left ? left->Simplify() : nullptr),
      RightOperand(right ? right->Simplify() : nullptr),
      code_(OperatorTable::Code(Operator)) {
    left_.Set(LeftOperand);
    right_.Set(RightOperand);
    if (LeftOperand && RightOperand) {
        if (code_ == OperatorCode::Power)
            rightChains_ = isBinaryChainLink(RightOperand, true);
        else if (code_ == OperatorCode::Concat)
            rightChains_ = isConcatLink(RightOperand);
        else
            leftChains_ = isBinaryChainLink(LeftOperand, false);
        if (leftChains_) chainLength_ = static_cast<const OperatorExpression*>(LeftOperand.get())->chainLength_ + 1;
    }
    constexpr int kRecursiveChain = 32;  // as in Evaluate
    bool arithmetic = code_ >= OperatorCode::Add && code_ <= OperatorCode::Modulo;
    bool comparison = code_ >= OperatorCode::Equal && code_ <= OperatorCode::LessEqual;
    direct_ = LeftOperand && RightOperand && (arithmetic || comparison) && chainLength_ <= kRecursiveChain;
    arithmetic_ = direct_ && arithmetic;
    peekable_ = direct_ && comparison && left_.Peekable() && right_.Peekable();
}

OperatorExpression::~OperatorExpression() {
    // Long operator chains make deep trees: take them apart without recursion. A node whose
    // operands are no operator nodes of its own (nearly every one) just lets them go.
    auto chained = [](const ExprPtr& e) { return e && e.use_count() == 1 && e->Kind() == ExprKind::Operator; };
    if (!chained(LeftOperand) && !chained(RightOperand)) return;
    std::vector<ExprPtr> pending;
    pending.push_back(std::move(LeftOperand));
    pending.push_back(std::move(RightOperand));
    while (!pending.empty()) {
        ExprPtr e = std::move(pending.back());
        pending.pop_back();
        if (!e || e.use_count() != 1) continue;
        if (e->Kind() == ExprKind::Operator) {
            auto* op = static_cast<OperatorExpression*>(e.get());
            pending.push_back(std::move(op->LeftOperand));
            pending.push_back(std::move(op->RightOperand));
        }
    }
}

LuaValue OperatorExpression::ApplyTo(LuaValue left, Env& env) const {
    // Only as much of and / or is evaluated as decides the result.
    if (code_ == OperatorCode::And) return left.IsTrue() ? right_.Evaluate(env) : left;
    if (code_ == OperatorCode::Or) return left.IsTrue() ? left : right_.Evaluate(env);
    LuaValue right = right_.Evaluate(env);
    // The arithmetic of every loop, without the general dispatch.
    if (left.IsNumber() && right.IsNumber()) {
        LuaValue result = NumberResult(code_, left.Number(), right.Number());
        if (!result.IsAbsent()) return result;
    }
    return Binary(code_, left, right);
}

LuaValue OperatorExpression::EvaluateConcatChain(Env& env) const {
    // The operands in order, each once; the chain's texts are joined once instead of copying a
    // growing side at every step. While every value is a string or a number the join goes along
    // (too long a text raises before the rest is evaluated) and is the result.
    constexpr std::size_t kInlineValues = 16;
    std::array<LuaValue, kInlineValues> inlineValues;
    std::vector<LuaValue> moreValues;
    std::size_t n = 0;
    TextJoin join;
    bool joining = true;
    auto add = [&](LuaValue v) {
        if (joining) {
            if (concatenable(v))
                join.Add(v);
            else
                joining = false;
        }
        if (n < kInlineValues) {
            inlineValues[n] = std::move(v);
        } else {
            if (moreValues.empty()) {
                moreValues.reserve(2 * kInlineValues);
                for (LuaValue& held : inlineValues) moreValues.push_back(std::move(held));
            }
            moreValues.push_back(std::move(v));
        }
        ++n;
    };
    const OperatorExpression* node = this;
    for (;;) {
        add(node->LeftOperand->Evaluate(env));
        if (!node->rightChains_) break;
        node = static_cast<const OperatorExpression*>(node->RightOperand.get());
    }
    add(node->RightOperand->Evaluate(env));
    if (joining) return join.Take();
    // Folded from the right as the grouping says, so that a __concat metamethod sees what it
    // would pairwise; a run of strings and numbers next to a text is joined at once.
    const LuaValue* values = n <= kInlineValues ? inlineValues.data() : moreValues.data();
    LuaValue acc = values[n - 1];
    for (std::size_t i = n - 1; i-- > 0;) {
        if (!concatenable(acc) || !concatenable(values[i])) {
            acc = Binary(OperatorCode::Concat, values[i], acc);
            continue;
        }
        std::size_t first = i;
        while (first > 0 && concatenable(values[first - 1])) --first;
        TextJoin run;
        for (std::size_t k = first; k <= i; ++k) run.Add(values[k]);
        run.Add(acc);
        acc = run.Take();
        i = first;
    }
    return acc;
}

LuaValue OperatorExpression::EvaluatePowerChain(Env& env) const {
    std::vector<LuaValue> operands;
    const OperatorExpression* node = this;
    operands.push_back(node->LeftOperand->Evaluate(env));
    while (node->rightChains_) {
        node = static_cast<const OperatorExpression*>(node->RightOperand.get());
        operands.push_back(node->LeftOperand->Evaluate(env));
    }
    operands.push_back(node->RightOperand->Evaluate(env));
    LuaValue acc = operands.back();
    for (std::size_t i = operands.size() - 1; i-- > 0;) acc = Binary(OperatorCode::Power, operands[i], acc);
    return acc;
}

LuaValue OperatorExpression::Evaluate(Env& env) const {
    if (direct_ && env.resolved()) {
        // Plain numbers read without effects: no value is made until the result.
        double a = 0;
        if (arithmetic_) {
            // An operand of another kind (a call) never reads as a plain number: no try.
            if (program_ != ProgramState::Never && TryNumber(env, a)) return LuaValue::FromNumber(a);
        } else if (bool holds = false; peekable_ && CompareInPlace(env, holds)) {
            return LuaValue::FromBool(holds);
        }
    }
    if (direct_) {
        // What ApplyTo does for these operators, without passing the left value on.
        LuaValue left = left_.Evaluate(env);
        LuaValue right = right_.Evaluate(env);
        if (left.IsNumber() && right.IsNumber()) {
            LuaValue result = NumberResult(code_, left.Number(), right.Number());
            if (!result.IsAbsent()) return result;
        }
        return Binary(code_, left, right);
    }
    return EvaluateGeneral(env);
}

bool OperatorExpression::CompareInPlace(Env& env, bool& holds) const {
    LuaValue leftScratch, rightScratch;
    const LuaValue* l = left_.Peek(env, leftScratch);
    if (!l) return false;
    // Reading the right operand runs nothing, so the left one stays where it is.
    const LuaValue* r = right_.Peek(env, rightScratch);
    if (!r) return false;
    if (code_ == OperatorCode::Equal || code_ == OperatorCode::NotEqual) {
        // An absent left value and a userdata without a host object raise: the general road's.
        if (l->IsAbsent() || l->IsUserdata()) return false;
        bool equal;
        if (l->type() != r->type())
            equal = false;  // kinds never equal across (nor with the absent value on the right)
        else if (l->IsBoolean())
            equal = l->BoolValue() == r->BoolValue();
        else if (l->IsNil())
            equal = true;
        else if (l->object() && l->object() == r->object())
            equal = true;  // the same object: interned texts, one table
        else if (l->IsString())
            equal = l->AsString()->Hash() == r->AsString()->Hash() && l->AsString()->Text() == r->AsString()->Text();
        else
            equal = l->RawEquals(*r);  // what Equals gives for the other kinds
        holds = equal == (code_ == OperatorCode::Equal);
        return true;
    }
    int order = 0;
    if (l->IsNumber() && r->IsNumber()) {
        double a = l->Number(), b = r->Number();
        if (std::isnan(a) || std::isnan(b)) return false;  // the general road has its own rules
        order = a < b ? -1 : (a > b ? 1 : 0);
    } else if (l->IsString() && r->IsString()) {
        order = LuaString::CompareOrdinal(*l->AsString(), *r->AsString());
    } else {
        return false;  // no order: a metamethod may decide
    }
    switch (code_) {
        case OperatorCode::Less:
            holds = order < 0;
            break;
        case OperatorCode::LessEqual:
            holds = order <= 0;
            break;
        case OperatorCode::Greater:
            holds = order > 0;
            break;
        default:
            holds = order >= 0;
            break;
    }
    return true;
}

void OperatorExpression::TakeReadComparison() const {
    read_.form = ReadComparison::Form::None;
    auto isRead = [](const NumberOperand& o) { return o.name || o.fields; };
    auto isConstant = [](const NumberOperand& o) { return o.constant || o.literal; };
    const NumberOperand* read = &left_;
    const NumberOperand* constant = &right_;
    OperatorCode code = code_;
    if (!isRead(left_) || !isConstant(right_)) {
        if (!isConstant(left_) || !isRead(right_)) return;
        // 10 <= x as x >= 10: both sides read running nothing, so the order of reading is moot.
        std::swap(read, constant);
        switch (code) {
            case OperatorCode::Less: code = OperatorCode::Greater; break;
            case OperatorCode::LessEqual: code = OperatorCode::GreaterEqual; break;
            case OperatorCode::Greater: code = OperatorCode::Less; break;
            case OperatorCode::GreaterEqual: code = OperatorCode::LessEqual; break;
            default: break;
        }
    }
    bool equality = code == OperatorCode::Equal || code == OperatorCode::NotEqual;
    // An order over a text, a boolean or nil is the general road's (an error or a metamethod).
    if (!equality && !constant->constant) return;
    ReadComparison r;
    if (read->fields) {
        r.path = read->fields->FieldShape();
        if (!r.path) return;
    } else {
        r.name = read->name;
    }
    r.code = code;
    r.negated = code == OperatorCode::NotEqual;
    r.number = constant->number;
    if (!equality) {
        r.form = ReadComparison::Form::Order;
        r.below = code == OperatorCode::Less || code == OperatorCode::LessEqual;
        r.at = code == OperatorCode::LessEqual || code == OperatorCode::GreaterEqual;
        r.above = code == OperatorCode::Greater || code == OperatorCode::GreaterEqual;
    } else if (constant->constant) {
        r.form = ReadComparison::Form::EqualNumber;
    } else if (constant->literal->IsBoolean()) {
        r.form = ReadComparison::Form::EqualBoolean;
        r.boolean = constant->literal->BoolValue();
    } else if (constant->literal->IsNil()) {
        r.form = ReadComparison::Form::EqualNil;
    } else {
        r.form = ReadComparison::Form::EqualString;
        r.text = constant->literal->AsString();
    }
    read_ = r;
}

[[gnu::always_inline]] inline bool OperatorExpression::ReadComparison::Decide(Env& env, bool& holds) const {
    const LuaValue* v = path ? path->PeekResolved(env) : name->Peek(env);  // callers run resolved
    if (!v) return false;
    bool equal;
    switch (form) {
        case Form::Order: {
            // A number constant is never NaN; a read that is one has the general road's rules.
            if (!v->IsNumber() || std::isnan(v->Number())) return false;
            double a = v->Number();
            holds = a < number ? below : (a == number ? at : above);
            return true;
        }
        // What Equals gives: kinds never equal across; an absent value and a userdata (which
        // may raise) are the general road's.
        case Form::EqualNumber:
            equal = v->IsNumber() && v->Number() == number;
            break;
        case Form::EqualBoolean:
            equal = v->IsBoolean() && v->BoolValue() == boolean;
            break;
        case Form::EqualNil:
            equal = v->IsNil();
            break;
        default: {
            // Two texts: the same interned object, or equal texts.
            const LuaString* s = v->AsString();
            equal = s && (s == text || (s->Hash() == text->Hash() && s->Text() == text->Text()));
            break;
        }
    }
    if (!equal && (v->IsAbsent() || v->IsUserdata())) return false;
    holds = equal != negated;
    return true;
}

inline bool OperatorExpression::TestComparison(Env& env) const {
    if (read_.form == ReadComparison::Form::Unknown) [[unlikely]]
        TakeReadComparison();
    if (read_.form > ReadComparison::Form::None) {
        if (bool holds = false; read_.Decide(env, holds)) return holds;
    }
    if (const NumberProgram* p = TestProgram()) {
        double holds = 0;
        if (p->Run(env, holds)) return holds != 0;
    }
    if (bool holds = false; peekable_ && CompareInPlace(env, holds)) return holds;
    return Evaluate(env).IsTrue();
}

[[gnu::always_inline]] inline bool OperatorExpression::TestTerms(Env& env) const {
    // and stops at the first false operand, or at the first true one (see TestGeneral).
    bool stopAt = code_ == OperatorCode::Or;
    bool resolved = env.resolved();
    if (allRead_ && resolved) {
        // Every operand a read against a constant (the dialogue's conditions): one test each.
        for (const TestTerm& term : terms_) {
            bool holds = false;
            if (!term.read.Decide(env, holds)) holds = term.comparison->TestComparison(env);
            if (holds == stopAt) return stopAt;
        }
        return !stopAt;
    }
    for (const TestTerm& term : terms_) {
        bool holds = false;
        if (const OperatorExpression* c = term.comparison; c && resolved) {
            // A read against a constant, decided here without a call (TestComparison's first road).
            if (term.read.form <= ReadComparison::Form::None || !term.read.Decide(env, holds))
                holds = c->TestComparison(env);
        } else {
            holds = term.expr->Test(env);
        }
        if (holds == stopAt) return stopAt;
    }
    return !stopAt;
}

bool OperatorExpression::Test(Env& env) const {
    // A read against a constant: TestComparison's first road, without the call.
    if (bool holds = false; read_.form > ReadComparison::Form::None && env.resolved() && read_.Decide(env, holds))
        return holds;
    if (!terms_.empty()) return TestTerms(env);
    if (direct_ && !arithmetic_ && env.resolved()) return TestComparison(env);
    return TestGeneral(env);
}

bool OperatorExpression::TestGeneral(Env& env) const {
    // (a and b) is true exactly when both are, (a or b) when either is, (not a) when a is not:
    // the operands are tested in the order and as far as evaluating would go, without the value.
    // Long left-grouped chains keep the folding road, which does not recurse.
    constexpr int kRecursiveChain = 32;  // as in Evaluate
    if (LeftOperand && RightOperand && chainLength_ <= kRecursiveChain &&
        (code_ == OperatorCode::And || code_ == OperatorCode::Or)) {
        if (terms_.empty()) {
            auto termOf = [](const Expression* e) {
                auto* op = e->Kind() == ExprKind::Operator ? static_cast<const OperatorExpression*>(e) : nullptr;
                if (!op || !op->direct_ || op->arithmetic_) return TestTerm{e, nullptr, {}};
                if (op->read_.form == ReadComparison::Form::Unknown) op->TakeReadComparison();
                return TestTerm{e, op, op->read_};
            };
            const OperatorExpression* node = this;
            std::vector<const Expression*> rights;
            for (;;) {
                rights.push_back(node->RightOperand.get());
                const Expression* left = node->LeftOperand.get();
                auto* next = left->Kind() == ExprKind::Operator ? static_cast<const OperatorExpression*>(left) : nullptr;
                if (!next || next->code_ != code_ || !next->LeftOperand || !next->RightOperand) {
                    terms_.push_back(termOf(left));
                    break;
                }
                node = next;
            }
            for (auto it = rights.rbegin(); it != rights.rend(); ++it) terms_.push_back(termOf(*it));
            allRead_ = std::all_of(terms_.begin(), terms_.end(),
                                   [](const TestTerm& t) { return t.read.form > ReadComparison::Form::None; });
        }
        return TestTerms(env);
    }
    if (!LeftOperand && RightOperand && code_ == OperatorCode::Not) return !RightOperand->Test(env);
    return Evaluate(env).IsTrue();
}

LuaValue OperatorExpression::EvaluateGeneral(Env& env) const {
    if (!LeftOperand) return Unary(code_, RightOperand->Evaluate(env));
    if (!RightOperand) return LeftOperand->Evaluate(env);
    if (code_ == OperatorCode::Power) return EvaluatePowerChain(env);
    if (code_ == OperatorCode::Concat && rightChains_) return EvaluateConcatChain(env);
    // Short chains recurse (cheaper); long ones are folded below without deep recursion.
    constexpr int kRecursiveChain = 32;
    if (!leftChains_ || chainLength_ <= kRecursiveChain) return ApplyTo(left_.Evaluate(env), env);
    // A left-grouped chain: evaluate its first operand, then fold the operators in order. Short
    // chains (nearly all) keep their spine on the stack.
    constexpr std::size_t kInlineSpine = 16;
    std::array<const OperatorExpression*, kInlineSpine> inlineSpine;
    std::vector<const OperatorExpression*> longSpine;
    std::size_t n = 0;
    const OperatorExpression* node = this;
    for (;;) {
        if (n < kInlineSpine) {
            inlineSpine[n] = node;
        } else {
            if (longSpine.empty()) longSpine.assign(inlineSpine.begin(), inlineSpine.end());
            longSpine.push_back(node);
        }
        ++n;
        if (!node->leftChains_) break;
        node = static_cast<const OperatorExpression*>(node->LeftOperand.get());
    }
    const OperatorExpression* const* spine = n <= kInlineSpine ? inlineSpine.data() : longSpine.data();
    LuaValue acc = node->LeftOperand->Evaluate(env);
    for (std::size_t i = n; i-- > 0;) acc = spine[i]->ApplyTo(std::move(acc), env);
    return acc;
}

// ---- operation ---------------------------------------------------------------------------------

ExprPtr Operation::Group() const {
    if (items_.size() == 1 && std::holds_alternative<ExprPtr>(items_[0])) return std::get<ExprPtr>(items_[0]);
    struct Pending {
        std::string text;
        OperatorCode code;
        bool unary;
    };
    std::vector<ExprPtr> operands;
    std::vector<Pending> pending;
    auto combine = [&]() {
        Pending p = std::move(pending.back());
        pending.pop_back();
        if (p.unary) {
            ExprPtr operand = std::move(operands.back());
            operands.pop_back();
            operands.push_back(OperatorExpression::MakeUnary(std::move(p.text), std::move(operand)));
        } else {
            ExprPtr right = std::move(operands.back());
            operands.pop_back();
            ExprPtr left = std::move(operands.back());
            operands.pop_back();
            operands.push_back(
                std::make_shared<OperatorExpression>(std::move(p.text), std::move(left), std::move(right)));
        }
    };
    // An operator where an operand is due (first, or after another operator) is unary.
    bool operandDue = true;
    for (const Item& item : items_) {
        if (const ExprPtr* e = std::get_if<ExprPtr>(&item)) {
            operands.push_back(*e);
            operandDue = false;
            continue;
        }
        const std::string& t = std::get<std::string>(item);
        OperatorCode b = OperatorTable::Code(t);
        if (operandDue) {
            pending.push_back({t, b, true});
            continue;
        }
        while (!pending.empty() && (pending.back().unary ? OperatorTable::UnaryAppliesFirst(b)
                                                         : OperatorTable::AppliesFirst(pending.back().code, b)))
            combine();
        pending.push_back({t, b, false});
        operandDue = true;
    }
    while (!pending.empty()) combine();
    return operands.empty() ? nullptr : operands.back();
}

ExprPtr Operation::Simplify() {
    ExprPtr tree = Group();
    return tree ? tree->Simplify() : shared_from_this();
}

LuaValue Operation::Evaluate(Env& env) const {
    ExprPtr tree = Group();
    if (!tree) return LuaNil::Nil;
    return tree->Evaluate(env);
}

}  // namespace lua
