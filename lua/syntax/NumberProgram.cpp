/*
 * Turns arithmetic and comparison trees into programs that work on bare doubles. The builder sorts
 * each operand into a Leaf, asLeaf turns that run-time kind into a leaf type, and makeNode picks
 * the BinaryNode made for the operator and both leaf types. A run starts at the root node and goes
 * down through the leaves; the first one without a plain number ends it with ok false. Leaves keep
 * raw pointers into the expression tree, so the tree must outlive its program.
 */
#include "lua/syntax/NumberProgram.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

#include "lua/syntax/Expression.h"
#include "lua/syntax/Operators.h"
#include "lua/values/Frame.h"

namespace lua {
namespace {

// The leaf types share no base class: BinaryNode takes them as template arguments, so their Get is
// inlined into the node instead of being called virtually.
struct ConstantLeaf {
    double number;
    [[gnu::always_inline]] NumberResultOf Get(Env&) const { return {number, true}; }
};

// The current frame's own slot (a local or a parameter).
struct SlotLeaf {
    // An index into the frame the program runs in; enclosing frames are not searched.
    std::uint32_t slot;
    [[gnu::always_inline]] NumberResultOf Get(Env& env) const {
        Frame* f = env.frame();
        // Without a frame, or with the slot still unbound, the program gives up before reading a
        // value.
        if (!f || !f->Bound(slot)) return {0, false};
        const LuaValue& v = f->Value(slot);
        if (!v.IsNumber()) return {0, false};
        return {v.Number(), true};
    }
};

// The number a borrowed read gives, or nothing when there is no plain number.
[[gnu::always_inline]] inline NumberResultOf numberAt(const LuaValue* v) {
    // The number is copied out at once, so the borrowed pointer is not needed past this read.
    if (!v || !v->IsNumber()) return {0, false};
    return {v->Number(), true};
}

// For a name that has slots, though none of the current frame's own, so Peek has to find it on
// each read.
struct NameLeaf {
    const VariableName* name;
    [[gnu::always_inline]] NumberResultOf Get(Env& env) const { return numberAt(name->Peek(env)); }
};

// A name no private scope declares: the root's own entry alone.
struct RootNameLeaf {
    const VariableName* name;
    [[gnu::always_inline]] NumberResultOf Get(Env& env) const { return numberAt(name->PeekRoot(env)); }
};

// For a list read whose key is not simply a name in the current frame's own slot, such as t[1] or
// t[i + 1].
struct ElementLeaf {
    const PrimaryExpression* element;
    [[gnu::always_inline]] NumberResultOf Get(Env& env) const {
        double x = 0;
        bool ok = element->TryNumber(env, x);
        return {x, ok};
    }
};

// a.b.c by constant keys, each table holding its key itself.
struct FieldsLeaf {
    const PrimaryExpression* fields;
    [[gnu::always_inline]] NumberResultOf Get(Env& env) const { return numberAt(fields->PeekFields(env)); }
};

// t[i] of a list element, with a name for t and the current frame's slot for i: what
// PrimaryExpression::TryNumber finds, read in place.
struct SlotIndexedLeaf {
    const VariableName* table;
    std::uint32_t slot;
    [[gnu::always_inline]] NumberResultOf Get(Env& env) const {
        // A table name without slots can only be the root's, the same choice that Operand makes
        // between RootName and Name.
        const LuaValue* t = table->Slots().empty() ? table->PeekRoot(env) : table->Peek(env);
        if (!t || !t->IsTable()) return {0, false};
        NumberResultOf key = SlotLeaf{slot}.Get(env);
        std::int32_t index = 0;
        LuaTable* list = t->AsTable();
        // t[2.5], t[0] and an index past the length all give up here. IsWholeNumber has to come
        // before the range tests, as it fills index.
        if (!key.ok || !IsWholeNumber(key.value, index) || index < 1 || index > list->Length()) return {0, false};
        // Lua counts from 1 and the list part from 0, so t[3] reads element 2. The test for index
        // < 1 above keeps the subtraction from wrapping round to a huge position.
        const LuaValue& v = list->ListPart()[static_cast<std::size_t>(index - 1)];
        if (!v.IsNumber()) return {0, false};
        return {v.Number(), true};
    }
};

// Owns a nested node and reaches it by a virtual call. The unique_ptr makes this leaf move-only,
// which is why leaves are moved, not copied, on their way into a BinaryNode.
struct NodeLeaf {
    std::unique_ptr<NumberNode> node;
    [[gnu::always_inline]] NumberResultOf Get(Env& env) const { return node->Get(env); }
};

// The result of operator C over two plain numbers: arithmetic always gives one; a comparison
// gives 1 or 0, and gives up on NaN, the general road having rules of its own for it.
template <OperatorCode C>
inline NumberResultOf combine(double a, double b) noexcept {
    if constexpr (C == OperatorCode::Add) return {a + b, true};
    if constexpr (C == OperatorCode::Subtract) return {a - b, true};
    if constexpr (C == OperatorCode::Multiply) return {a * b, true};
    if constexpr (C == OperatorCode::Divide) return {a / b, true};
    if constexpr (C == OperatorCode::Modulo) return {NumberRemainder(a, b), true};
    // Needs the six comparison codes to stay next to each other, with Equal first and LessEqual
    // last.
    if constexpr (C >= OperatorCode::Equal && C <= OperatorCode::LessEqual) {
        // Binary's order comparisons place NaN below every number, and NumberResult counts two
        // NaNs as equal; the plain operators below would answer differently.
        if (std::isnan(a) || std::isnan(b)) return {0, false};
        bool holds = false;
        if constexpr (C == OperatorCode::Equal) holds = a == b;
        if constexpr (C == OperatorCode::NotEqual) holds = a != b;
        if constexpr (C == OperatorCode::Less) holds = a < b;
        if constexpr (C == OperatorCode::LessEqual) holds = a <= b;
        if constexpr (C == OperatorCode::Greater) holds = a > b;
        if constexpr (C == OperatorCode::GreaterEqual) holds = a >= b;
        return {holds ? 1.0 : 0.0, true};
    }
}

// One class for each operator and pair of leaf kinds: 11 operators by 8 by 8 kinds make 704
// classes. A ninth leaf kind would make it 891.
template <OperatorCode C, class L, class R>
class BinaryNode final : public NumberNode {
public:
    BinaryNode(L l, R r) : l_(std::move(l)), r_(std::move(r)) {}
    // Left before right, as the tree walk reads them; neither read runs anything.
    [[gnu::flatten]] NumberResultOf Get(Env& env) const override {
        NumberResultOf a = l_.Get(env);
        // A failed left read skips the right one; the value beside a false ok means nothing.
        if (!a.ok) return a;
        NumberResultOf b = r_.Get(env);
        if (!b.ok) return b;
        return combine<C>(a.value, b.value);
    }

private:
    L l_;
    R r_;
};

// An operand while the program is made.
struct Leaf {
    // The kind says which fields asLeaf reads. The others may hold leftovers: a Name operand, for
    // one, has kNoOwnSlot in slot.
    enum class Kind { Constant, Slot, Name, RootName, Element, SlotIndexed, Fields, Node } kind = Kind::Constant;
    double number = 0;
    std::uint32_t slot = 0;
    const VariableName* name = nullptr;  // for SlotIndexed the table
    const PrimaryExpression* element = nullptr;
    std::unique_ptr<NumberNode> node;
};

// Calls f with the operand as the leaf of its kind.
template <class F>
std::unique_ptr<NumberNode> asLeaf(Leaf& leaf, F&& f) {
    // Each case hands f another type, so a generic lambda is compiled once per kind, and each of
    // these must return a NumberNode pointer.
    switch (leaf.kind) {
        case Leaf::Kind::Constant:
            return f(ConstantLeaf{leaf.number});
        case Leaf::Kind::Slot:
            return f(SlotLeaf{leaf.slot});
        case Leaf::Kind::Name:
            return f(NameLeaf{leaf.name});
        case Leaf::Kind::RootName:
            return f(RootNameLeaf{leaf.name});
        case Leaf::Kind::Element:
            return f(ElementLeaf{leaf.element});
        case Leaf::Kind::SlotIndexed:
            return f(SlotIndexedLeaf{leaf.name, leaf.slot});
        case Leaf::Kind::Fields:
            return f(FieldsLeaf{leaf.element});
        case Leaf::Kind::Node:
            break;
    }
    // Moves the node out, so a Leaf of this kind can be used only once.
    return f(NodeLeaf{std::move(leaf.node)});
}

template <OperatorCode C>
std::unique_ptr<NumberNode> withLeaves(Leaf& l, Leaf& r) {
    // The outer call settles the left type and the inner one the right: x + 1 with x a local
    // becomes BinaryNode<Add, SlotLeaf, ConstantLeaf>.
    return asLeaf(l, [&](auto left) {
        return asLeaf(r, [&](auto right) {
            using Node = BinaryNode<C, decltype(left), decltype(right)>;
            return std::unique_ptr<NumberNode>(std::make_unique<Node>(std::move(left), std::move(right)));
        });
    });
}

std::unique_ptr<NumberNode> makeNode(OperatorCode code, Leaf& l, Leaf& r) {
    using Maker = std::unique_ptr<NumberNode> (*)(Leaf&, Leaf&);
    // By operator code, from Equal (3) to Modulo (14); Concat has none.
    static constexpr Maker kMakers[] = {
        withLeaves<OperatorCode::Equal>,    withLeaves<OperatorCode::NotEqual>, withLeaves<OperatorCode::Greater>,
        withLeaves<OperatorCode::GreaterEqual>, withLeaves<OperatorCode::Less>, withLeaves<OperatorCode::LessEqual>,
        nullptr,                            withLeaves<OperatorCode::Add>,      withLeaves<OperatorCode::Subtract>,
        withLeaves<OperatorCode::Multiply>, withLeaves<OperatorCode::Divide>,   withLeaves<OperatorCode::Modulo>,
    };
    // Catches a code added or removed between the two ends, but not two codes changing places: the
    // table's order must be kept in step with the enum by hand.
    static_assert(static_cast<int>(OperatorCode::Modulo) - static_cast<int>(OperatorCode::Equal) == 11);
    // Multiply is code 12, so i is 12 - 3 = 9, its place in the table. Codes outside the range are
    // turned away before the lookup, and Concat finds the null entry.
    auto i = static_cast<int>(code) - static_cast<int>(OperatorCode::Equal);
    if (i < 0 || i >= static_cast<int>(std::size(kMakers)) || !kMakers[i]) return nullptr;
    return kMakers[i](l, r);
}

// Nested arithmetic deeper than this keeps the tree walk.
constexpr int kMaxDepth = 64;

}  // namespace

// Node and Operand call each other down the tree. One operand that cannot be covered fails the
// whole build: no partial program is handed out.
class NumberProgramBuilder {
public:
    static std::unique_ptr<NumberNode> Node(const OperatorExpression& node, int depth) {
        // The root has depth 0, so a node at depth 64 is still built and one at 65 drops the whole
        // program. This also bounds the recursion of a run.
        if (!node.arithmetic_ || depth > kMaxDepth) return nullptr;
        Leaf l, r;
        if (!Operand(node.left_, depth, l) || !Operand(node.right_, depth, r)) return nullptr;
        return makeNode(node.code_, l, r);
    }

    // The caller must pass a comparison, as the operator's kind is not tested here. An operand
    // that is missing was never set and fails in Operand.
    static std::unique_ptr<NumberNode> Comparison(const OperatorExpression& node) {
        Leaf l, r;
        if (!Operand(node.left_, 0, l) || !Operand(node.right_, 0, r)) return nullptr;
        return makeNode(node.code_, l, r);
    }

private:
    static bool Operand(const NumberOperand& o, int depth, Leaf& out) {
        if (o.constant) {
            out.kind = Leaf::Kind::Constant;
            out.number = o.number;
        } else if (o.name) {
            std::uint32_t own = o.name->OwnSlot();
            // The narrowest read that fits is chosen: the frame's own slot, then the root alone,
            // then the full lookup.
            out.kind = own != VariableName::kNoOwnSlot ? Leaf::Kind::Slot
                       : o.name->Slots().empty()   ? Leaf::Kind::RootName
                                                   : Leaf::Kind::Name;
            out.slot = own;
            out.name = o.name;
        } else if (o.arithmetic) {
            out.kind = Leaf::Kind::Node;
            // A power has arithmetic_ false, so a + b ^ 2 gets no program at all.
            out.node = Node(*o.arithmetic, depth + 1);
            return out.node != nullptr;
        } else if (o.fields) {
            out.kind = Leaf::Kind::Fields;
            out.element = o.fields;
        } else if (o.indexed) {
            out.kind = Leaf::Kind::Element;
            out.element = o.indexed;
            const NamedIndex& index = o.indexed->IndexShape();
            // t[i] with i in the frame's own slot is read in place; other keys stay with the
            // Element kind set above.
            if (const NumberOperand& key = index.Key(); index.Holds() && key.name && !key.constant &&
                                                        key.name->OwnSlot() != VariableName::kNoOwnSlot) {
                out.kind = Leaf::Kind::SlotIndexed;
                out.name = index.Table();
                out.slot = key.name->OwnSlot();
            }
        } else {
            // Reached by calls and by text, boolean and nil literals, so x == "a" gets no program.
            return false;
        }
        return true;
    }
};

// A failed build leaves root_ null, and Run follows root_ without a test, so Run may be called
// only after true came back.
bool NumberProgram::BuildComparison(const OperatorExpression& comparison) {
    root_ = NumberProgramBuilder::Comparison(comparison);
    return root_ != nullptr;
}

// The same rule holds here: OperatorExpression::TakeProgram sets its Built state, which leads to
// Run, only on true.
bool NumberProgram::Build(const OperatorExpression& root) {
    root_ = NumberProgramBuilder::Node(root, 0);
    return root_ != nullptr;
}

}  // namespace lua
