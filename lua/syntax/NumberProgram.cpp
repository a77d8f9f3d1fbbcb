#include "lua/syntax/NumberProgram.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "lua/syntax/Expression.h"
#include "lua/syntax/Operators.h"
#include "lua/values/Frame.h"

namespace lua {
namespace {

struct ConstantLeaf {
    double number;
    [[gnu::always_inline]] NumberResultOf Get(Env&) const { return {number, true}; }
};

// The current frame's own slot (a local or a parameter).
struct SlotLeaf {
    std::uint32_t slot;
    [[gnu::always_inline]] NumberResultOf Get(Env& env) const {
        Frame* f = env.frame();
        if (!f || !f->Bound(slot)) return {0, false};
        const LuaValue& v = f->Value(slot);
        if (!v.IsNumber()) return {0, false};
        return {v.Number(), true};
    }
};

struct NameLeaf {
    const VariableName* name;
    [[gnu::always_inline]] NumberResultOf Get(Env& env) const {
        const LuaValue* v = name->Peek(env);
        if (!v || !v->IsNumber()) return {0, false};
        return {v->Number(), true};
    }
};

struct ElementLeaf {
    const PrimaryExpression* element;
    [[gnu::always_inline]] NumberResultOf Get(Env& env) const {
        double x = 0;
        bool ok = element->TryNumber(env, x);
        return {x, ok};
    }
};

// t[i] of a list element, with a name for t and the current frame's slot for i: what
// PrimaryExpression::TryNumber finds, read in place.
struct SlotIndexedLeaf {
    const VariableName* table;
    std::uint32_t slot;
    [[gnu::always_inline]] NumberResultOf Get(Env& env) const {
        const LuaValue* t = table->Peek(env);
        if (!t || !t->IsTable()) return {0, false};
        NumberResultOf key = SlotLeaf{slot}.Get(env);
        std::int32_t index = 0;
        LuaTable* list = t->AsTable();
        if (!key.ok || !IsWholeNumber(key.value, index) || index < 1 || index > list->Length()) return {0, false};
        const LuaValue& v = list->ListPart()[static_cast<std::size_t>(index - 1)];
        if (!v.IsNumber()) return {0, false};
        return {v.Number(), true};
    }
};

struct NodeLeaf {
    std::unique_ptr<NumberNode> node;
    [[gnu::always_inline]] NumberResultOf Get(Env& env) const { return node->Get(env); }
};

template <OperatorCode C>
inline double apply(double a, double b) noexcept {
    if constexpr (C == OperatorCode::Add) return a + b;
    if constexpr (C == OperatorCode::Subtract) return a - b;
    if constexpr (C == OperatorCode::Multiply) return a * b;
    if constexpr (C == OperatorCode::Divide) return a / b;
    if constexpr (C == OperatorCode::Modulo) return NumberRemainder(a, b);
}

template <OperatorCode C, class L, class R>
class BinaryNode final : public NumberNode {
public:
    BinaryNode(L l, R r) : l_(std::move(l)), r_(std::move(r)) {}
    // Left before right, as the tree walk reads them; neither read runs anything.
    [[gnu::flatten]] NumberResultOf Get(Env& env) const override {
        NumberResultOf a = l_.Get(env);
        if (!a.ok) return a;
        NumberResultOf b = r_.Get(env);
        if (!b.ok) return b;
        return {apply<C>(a.value, b.value), true};
    }

private:
    L l_;
    R r_;
};

template <OperatorCode C>
inline bool holds(double a, double b) noexcept {
    if constexpr (C == OperatorCode::Equal) return a == b;
    if constexpr (C == OperatorCode::NotEqual) return a != b;
    if constexpr (C == OperatorCode::Less) return a < b;
    if constexpr (C == OperatorCode::LessEqual) return a <= b;
    if constexpr (C == OperatorCode::Greater) return a > b;
    if constexpr (C == OperatorCode::GreaterEqual) return a >= b;
}

// A comparison of two plain numbers other than NaN: 1 or 0; NaN gives up too, the general road
// having rules of its own for it.
template <OperatorCode C, class L, class R>
class ComparisonNode final : public NumberNode {
public:
    ComparisonNode(L l, R r) : l_(std::move(l)), r_(std::move(r)) {}
    [[gnu::flatten]] NumberResultOf Get(Env& env) const override {
        NumberResultOf a = l_.Get(env);
        if (!a.ok) return a;
        NumberResultOf b = r_.Get(env);
        if (!b.ok || std::isnan(a.value) || std::isnan(b.value)) return {0, false};
        return {holds<C>(a.value, b.value) ? 1.0 : 0.0, true};
    }

private:
    L l_;
    R r_;
};

// An operand while the program is made.
struct Leaf {
    enum class Kind { Constant, Slot, Name, Element, SlotIndexed, Node } kind = Kind::Constant;
    double number = 0;
    std::uint32_t slot = 0;
    const VariableName* name = nullptr;  // for SlotIndexed the table
    const PrimaryExpression* element = nullptr;
    std::unique_ptr<NumberNode> node;
};

template <template <OperatorCode, class, class> class Node, OperatorCode C, class L>
std::unique_ptr<NumberNode> withRight(L l, Leaf& r) {
    switch (r.kind) {
        case Leaf::Kind::Constant:
            return std::make_unique<Node<C, L, ConstantLeaf>>(std::move(l), ConstantLeaf{r.number});
        case Leaf::Kind::Slot:
            return std::make_unique<Node<C, L, SlotLeaf>>(std::move(l), SlotLeaf{r.slot});
        case Leaf::Kind::Name:
            return std::make_unique<Node<C, L, NameLeaf>>(std::move(l), NameLeaf{r.name});
        case Leaf::Kind::Element:
            return std::make_unique<Node<C, L, ElementLeaf>>(std::move(l), ElementLeaf{r.element});
        case Leaf::Kind::SlotIndexed:
            return std::make_unique<Node<C, L, SlotIndexedLeaf>>(std::move(l), SlotIndexedLeaf{r.name, r.slot});
        case Leaf::Kind::Node:
            break;
    }
    return std::make_unique<Node<C, L, NodeLeaf>>(std::move(l), NodeLeaf{std::move(r.node)});
}

template <template <OperatorCode, class, class> class Node, OperatorCode C>
std::unique_ptr<NumberNode> withLeft(Leaf& l, Leaf& r) {
    switch (l.kind) {
        case Leaf::Kind::Constant:
            return withRight<Node, C>(ConstantLeaf{l.number}, r);
        case Leaf::Kind::Slot:
            return withRight<Node, C>(SlotLeaf{l.slot}, r);
        case Leaf::Kind::Name:
            return withRight<Node, C>(NameLeaf{l.name}, r);
        case Leaf::Kind::Element:
            return withRight<Node, C>(ElementLeaf{l.element}, r);
        case Leaf::Kind::SlotIndexed:
            return withRight<Node, C>(SlotIndexedLeaf{l.name, l.slot}, r);
        case Leaf::Kind::Node:
            break;
    }
    return withRight<Node, C>(NodeLeaf{std::move(l.node)}, r);
}

std::unique_ptr<NumberNode> makeComparison(OperatorCode code, Leaf& l, Leaf& r) {
    switch (code) {
        case OperatorCode::Equal:
            return withLeft<ComparisonNode, OperatorCode::Equal>(l, r);
        case OperatorCode::NotEqual:
            return withLeft<ComparisonNode, OperatorCode::NotEqual>(l, r);
        case OperatorCode::Less:
            return withLeft<ComparisonNode, OperatorCode::Less>(l, r);
        case OperatorCode::LessEqual:
            return withLeft<ComparisonNode, OperatorCode::LessEqual>(l, r);
        case OperatorCode::Greater:
            return withLeft<ComparisonNode, OperatorCode::Greater>(l, r);
        default:
            return withLeft<ComparisonNode, OperatorCode::GreaterEqual>(l, r);
    }
}

std::unique_ptr<NumberNode> makeNode(OperatorCode code, Leaf& l, Leaf& r) {
    switch (code) {
        case OperatorCode::Add:
            return withLeft<BinaryNode, OperatorCode::Add>(l, r);
        case OperatorCode::Subtract:
            return withLeft<BinaryNode, OperatorCode::Subtract>(l, r);
        case OperatorCode::Multiply:
            return withLeft<BinaryNode, OperatorCode::Multiply>(l, r);
        case OperatorCode::Divide:
            return withLeft<BinaryNode, OperatorCode::Divide>(l, r);
        default:
            return withLeft<BinaryNode, OperatorCode::Modulo>(l, r);
    }
}

// Nested arithmetic deeper than this keeps the tree walk.
constexpr int kMaxDepth = 64;

}  // namespace

class NumberProgramBuilder {
public:
    static std::unique_ptr<NumberNode> Node(const OperatorExpression& node, int depth) {
        if (!node.arithmetic_ || depth > kMaxDepth) return nullptr;
        Leaf l, r;
        if (!Operand(node.left_, depth, l) || !Operand(node.right_, depth, r)) return nullptr;
        return makeNode(node.code_, l, r);
    }

    static std::unique_ptr<NumberNode> Comparison(const OperatorExpression& node) {
        Leaf l, r;
        if (!Operand(node.left_, 0, l) || !Operand(node.right_, 0, r)) return nullptr;
        return makeComparison(node.code_, l, r);
    }

private:
    static bool Operand(const NumberOperand& o, int depth, Leaf& out) {
        if (o.constant) {
            out.kind = Leaf::Kind::Constant;
            out.number = o.number;
        } else if (o.name) {
            std::uint32_t own = o.name->OwnSlot();
            out.kind = own != VariableName::kNoOwnSlot ? Leaf::Kind::Slot : Leaf::Kind::Name;
            out.slot = own;
            out.name = o.name;
        } else if (o.arithmetic) {
            out.kind = Leaf::Kind::Node;
            out.node = Node(*o.arithmetic, depth + 1);
            return out.node != nullptr;
        } else if (o.indexed) {
            out.kind = Leaf::Kind::Element;
            out.element = o.indexed;
            const NamedIndex& index = o.indexed->IndexShape();
            if (const NumberOperand& key = index.Key(); index.Holds() && key.name && !key.constant &&
                                                        key.name->OwnSlot() != VariableName::kNoOwnSlot) {
                out.kind = Leaf::Kind::SlotIndexed;
                out.name = index.Table();
                out.slot = key.name->OwnSlot();
            }
        } else {
            return false;
        }
        return true;
    }
};

bool NumberProgram::BuildComparison(const OperatorExpression& comparison) {
    root_ = NumberProgramBuilder::Comparison(comparison);
    return root_ != nullptr;
}

bool NumberProgram::Build(const OperatorExpression& root) {
    root_ = NumberProgramBuilder::Node(root, 0);
    return root_ != nullptr;
}

}  // namespace lua
