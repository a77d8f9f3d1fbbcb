#pragma once
// The call f(args) of the tree, made inline where the tree evaluates it: each argument bound
// straight into the callee's frame, then the body run under the call's guard.

#include "lua/syntax/Expression.h"
#include "lua/syntax/FunctionBody.h"
#include "lua/syntax/Operators.h"
#include "lua/syntax/Statement.h"

namespace lua {

inline LuaValue FunctionClosure::BindAndRun(const std::vector<ArgumentPlan>& arguments, Env& env, Frame* frame) const {
    const FunctionBody& body = *body_;
    const int* slots = body.ParamSlots().data();
    LuaValue several;
    const ArgumentPlan* plan = arguments.data();
    for (const ArgumentPlan* end = plan + arguments.size(); plan != end; ++plan, ++slots) {
        const ArgumentPlan& a = *plan;
        auto slot = static_cast<std::size_t>(*slots);
        // Arithmetic over plain numbers (f(n - 1)) binds its number without making a value first.
        if (double number = 0; a.numbers && env.resolved() && a.numbers->Run(env, number)) {
            frame->BindNumber(slot, number);
            continue;
        }
        if (!BindArgument(a, env, *frame, slot, several))
            return CallGathered(arguments, static_cast<std::size_t>(plan - arguments.data()), std::move(several),
                                *frame, env);
    }
    // Parameters without an argument are bound to nil.
    for (const int* last = body.ParamSlots().data() + body.ParamSlots().size(); slots != last; ++slots)
        frame->Bind(static_cast<std::size_t>(*slots), LuaNil::Nil);
    return GuardedHeld([&] {
        Env inner = Env::InFrame(frame, *capturedScope_);
        bool breakFlag = false;
        // The call's guard has just checked the stack.
        ExecResult r = RunStatements(*body.Body, inner, breakFlag);
        return r ? std::move(*r) : LuaValue::Absent();
    });
}

inline LuaValue FunctionClosure::CallWith(const std::vector<ArgumentPlan>& arguments, Env& env) const {
    auto size = static_cast<std::size_t>(body_->FrameSize());
    if (FrameCanBeLocal(size)) {
        LocalFrame frame(frame_.get(), size);
        return BindAndRun(arguments, env, frame.get());
    }
    GcPtr<Frame> frame = size ? Frame::Make(frame_.get(), size) : frame_;
    LuaValue result = BindAndRun(arguments, env, frame.get());
    if (size) Frame::Recycle(std::move(frame));
    return result;
}

}  // namespace lua
