#pragma once
// Function bodies and the closures made from them. Calling a closure binds its parameters in a
// new call scope whose parent is the scope the function was made in; a nil or missing argument
// leaves its parameter unbound, so the name is then found in enclosing scopes. Extra arguments
// are kept under the vararg name as one multi-value.

#include <memory>
#include <string>
#include <vector>

#include "lua/syntax/Env.h"
#include "lua/values/Frame.h"
#include "lua/values/LuaFunction.h"
#include "lua/values/LuaString.h"
#include "lua/values/LuaTable.h"

namespace lua {

class Chunk;
class Expression;
struct ArgumentPlan;

class ParamList {
public:
    std::vector<std::string> NameList;
    bool HasVarArg = false;  // the names are followed by ...
    std::string VarArg;      // "..." when the list is the vararg token alone
    bool HasVarArgOnly() const noexcept { return !VarArg.empty(); }
    const std::vector<GcPtr<LuaString>>& Keys() const { return keysReady_ ? keys_ : MakeKeys(); }
    // No name is given twice (then each binds in a fresh scope without a lookup).
    bool Distinct() const {
        Keys();
        return distinct_;
    }

private:
    const std::vector<GcPtr<LuaString>>& MakeKeys() const;
    mutable std::vector<GcPtr<LuaString>> keys_;
    mutable bool keysReady_ = false;
    mutable bool distinct_ = true;
};

class FunctionBody final : public std::enable_shared_from_this<FunctionBody> {
public:
    std::shared_ptr<lua::ParamList> ParamList;
    std::shared_ptr<Chunk> Body;
    // A method definition's implicit first parameter has been added.
    bool SelfAdded = false;
    // A new function value capturing the scope (or the frame and root) it is made in.
    LuaValue Evaluate(Env& env) const;

    // The call frame's layout (set by the resolver): a slot per parameter, the slot of the
    // extra arguments (-1 without), and the size (0: no frame, nothing to bind).
    std::vector<int>& ParamSlots() const noexcept { return paramSlots_; }
    int& VarargSlot() const noexcept { return varargSlot_; }
    int& FrameSize() const noexcept { return frameSize_; }
    // Whether a function is made anywhere inside the body (set by the resolver; true until
    // then). A call of a body that makes none may keep its frame on the host stack.
    bool& MakesFunctions() const noexcept { return makesFunctions_; }
    // Whether a call with that many arguments may bind them one by one as they are evaluated:
    // no `...`, no name given twice, no more arguments than parameters.
    bool BindsInOrder(std::size_t arguments) const {
        if (inOrderLimit_ == kLimitUnknown) [[unlikely]]
            inOrderLimit_ = varargSlot_ < 0 && ParamList->Distinct() ? static_cast<int>(paramSlots_.size()) : -1;
        return static_cast<std::ptrdiff_t>(arguments) <= inOrderLimit_;
    }

private:
    // BindsInOrder's bound on the argument count (-1: never), worked out on the first call.
    static constexpr int kLimitUnknown = -2;
    mutable int inOrderLimit_ = kLimitUnknown;
    mutable std::vector<int> paramSlots_;
    mutable int varargSlot_ = -1;
    mutable int frameSize_ = 0;
    mutable bool makesFunctions_ = true;
};

// The hidden record behind every function value made from a body.
class FunctionClosure final : public LuaFunction {
public:
    // Made by the reference evaluator: calls run in a new scope under the captured scope.
    FunctionClosure(GcPtr<LuaTable> capturedScope, std::shared_ptr<const FunctionBody> body);
    // Made by the resolved one: calls run in a new frame under the captured frame (null at the
    // root), over the root table.
    FunctionClosure(GcPtr<Frame> frame, GcPtr<LuaTable> root, std::shared_ptr<const FunctionBody> body);
    const GcPtr<LuaTable>& CapturedScope() const noexcept { return capturedScope_; }
    const std::shared_ptr<const FunctionBody>& Body() const noexcept { return body_; }
    const void* CallableIdentity() const noexcept override { return this; }
    // Invoke, for a call in the tree whose caller holds the function: the same depth count, stack
    // guard and host-failure translation, straight into the frame.
    LuaValue InvokeDirect(LuaArgs arguments) const {
        return GuardedHeld([&] { return resolved_ && capturedScope_ ? CallInFrame(arguments) : Call(arguments); });
    }
    // f(a, b) in the tree, for a caller that holds the function: each argument evaluated in the
    // caller's env and bound straight into the callee's frame (which nothing sees before the
    // call), then the call as InvokeDirect makes it.
    bool TakesArguments(std::size_t arguments) const {
        return resolved_ && capturedScope_ && body_->BindsInOrder(arguments);
    }
    // Defined in ClosureCall.h, to be made inline where the tree calls.
    [[gnu::always_inline]] LuaValue CallWith(const std::vector<ArgumentPlan>& arguments, Env& env) const;

protected:
    LuaValue Call(LuaArgs arguments) const override;
    void Traverse(const GcVisitor& visit) const override;
    void ClearReferences() override;

private:
    LuaValue CallInFrame(LuaArgs arguments) const;
    // CallInFrame's binding and run, in the frame it chose.
    LuaValue RunInFrame(LuaArgs arguments, Frame* frame) const;
    // Whether a call may keep its frame of that size on the host stack.
    bool FrameCanBeLocal(std::size_t size) const noexcept {
        return size != 0 && size <= Frame::kLocalSlots && !body_->MakesFunctions();
    }
    // CallWith's binding and run, in the frame it chose.
    [[gnu::always_inline]] LuaValue BindAndRun(const std::vector<ArgumentPlan>& arguments, Env& env, Frame* frame) const;
    // An argument that gave no plain number of a number program: tried as a number walk, else
    // evaluated and bound (nil leaves the parameter unbound). A multi-value is handed back in
    // several, unbound, for the general road. Kept apart so that the numbers' road stays small.
    [[gnu::noinline]] static bool BindArgument(const ArgumentPlan& a, Env& env, Frame& frame, std::size_t slot,
                                               LuaValue& several);
    // CallWith once an argument gave several values: the general road from there on.
    LuaValue CallGathered(const std::vector<ArgumentPlan>& arguments, std::size_t at,
                          LuaValue several, const Frame& bound, Env& env) const;
    GcPtr<LuaTable> capturedScope_;  // the root table for a resolved closure
    GcPtr<Frame> frame_;
    std::shared_ptr<const FunctionBody> body_;
    bool resolved_ = false;
};

}  // namespace lua
