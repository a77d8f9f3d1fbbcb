#pragma once
// Arithmetic and comparisons over plain-number operands (constants, names, list elements) as a
// tree of small nodes, each made for its operator and the kinds of its two operands, so that
// operands are read and results passed without a general dispatch. Every operand is read running
// nothing, so a program that meets an operand that is no plain number gives up having done
// nothing that shows, and the general road decides.

#include <cmath>
#include <cstdint>
#include <memory>

#include "lua/syntax/Env.h"

namespace lua {

class OperatorExpression;
class PrimaryExpression;
class VariableName;

// The remainder of %: a - floor(a / b) * b, so it takes the sign of the divisor (a zero
// divisor or an infinite operand gives NaN).
inline double NumberRemainder(double a, double b) noexcept { return a - std::floor(a / b) * b; }

// A number read or worked out running nothing, or ok false when some operand was no plain number.
// Returned in registers.
struct NumberResultOf {
    double value;
    bool ok;
};

// One node of a program, made for the kinds of its operands.
class NumberNode {
public:
    virtual ~NumberNode() = default;
    virtual NumberResultOf Get(Env& env) const = 0;
};

class NumberProgram {
public:
    // The program of an arithmetic node's tree; false when the tree has a part the program does
    // not cover (then the tree walk stays).
    bool Build(const OperatorExpression& root);
    // The same for a comparison (== ~= < <= > >=) of two such operands: Run gives 1 or 0, and
    // gives up also when an operand is NaN.
    bool BuildComparison(const OperatorExpression& comparison);
    // The number, when every operand read gives a plain number (resolved evaluator only).
    bool Run(Env& env, double& out) const {
        NumberResultOf r = root_->Get(env);
        out = r.value;
        return r.ok;
    }

private:
    std::unique_ptr<NumberNode> root_;
};

}  // namespace lua
