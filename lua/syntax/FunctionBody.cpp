/*
 * Makes closures from function bodies and runs their calls on one of two roads. A closure made in
 * a resolved environment runs in a frame of numbered slots; any other runs in a fresh scope table
 * keyed by interned names. Both bind the parameters, then the extra arguments of a vararg list,
 * then run the body. BindArgument and CallGathered serve callers that bind arguments while
 * evaluating them: the first fills one slot, the second takes over once an argument gives other
 * than one value.
 */
#include "lua/syntax/FunctionBody.h"

#include "lua/LuaTexts.h"
#include "lua/syntax/Chunk.h"
#include "lua/syntax/Expression.h"
#include "lua/syntax/Operators.h"
#include "lua/syntax/Statement.h"
#include "lua/values/LuaMultiValue.h"

namespace lua {
namespace {

const LuaString& varargKey() {
    static const GcPtr<LuaString>* key = new GcPtr<LuaString>(LuaString::Intern(texts::kVarargName));
    return **key;
}

// The arguments past the parameters, as the one multi-value that `...` reads.
LuaValue extraArguments(LuaArgs arguments, std::size_t parameters) {
    // Tested first, since begin() + parameters would pass the end when fewer arguments came. With
    // 2 parameters and 5 arguments the result holds the last 3.
    if (arguments.size() <= parameters) return LuaMultiValue::Empty();
    return LuaValue::From(
        LuaMultiValue::Make({arguments.begin() + static_cast<std::ptrdiff_t>(parameters), arguments.end()}));
}

}  // namespace

// Runs on the first use of Keys() and the result is kept, so names added to NameList after that
// are not seen.
const std::vector<GcPtr<LuaString>>& ParamList::MakeKeys() const {
    {
        keys_.clear();
        for (const std::string& n : NameList) keys_.push_back(LuaString::Intern(n));
        // Equal names intern to one object, so comparing the pointers finds repeats: for (a, b, a)
        // the pair i = 2, j = 0 clears distinct_.
        for (std::size_t i = 0; i < keys_.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (keys_[i] == keys_[j]) distinct_ = false;
        keysReady_ = true;
    }
    return keys_;
}

// The closure shares ownership of the body, so the body must itself be held by a shared_ptr:
// shared_from_this throws otherwise.
LuaValue FunctionBody::Evaluate(Env& env) const {
    if (env.resolved())
        return LuaValue::From(
            MakeGc<FunctionClosure>(GcPtr<Frame>(env.frame()), GcPtr<LuaTable>(&env.root()), shared_from_this()));
    return LuaValue::From(MakeGc<FunctionClosure>(GcPtr<LuaTable>(&env.scope()), shared_from_this()));
}

FunctionClosure::FunctionClosure(GcPtr<LuaTable> capturedScope, std::shared_ptr<const FunctionBody> body)
    : capturedScope_(std::move(capturedScope)), body_(std::move(body)) {
    scriptClosure_ = true;
}

// The root must not be null: Call takes a null capturedScope_ for a cleared closure. A null frame
// is allowed.
FunctionClosure::FunctionClosure(GcPtr<Frame> frame, GcPtr<LuaTable> root, std::shared_ptr<const FunctionBody> body)
    : capturedScope_(std::move(root)), frame_(std::move(frame)), body_(std::move(body)), resolved_(true) {
    scriptClosure_ = true;
}

LuaValue FunctionClosure::CallInFrame(LuaArgs arguments) const {
    auto size = static_cast<std::size_t>(body_->FrameSize());
    if (FrameCanBeLocal(size)) {
        // This frame ends with the block, so a closure made during the call could not keep it;
        // FrameCanBeLocal refuses bodies that make functions.
        LocalFrame frame(frame_.get(), size);
        return RunInFrame(arguments, frame.get());
    }
    // With nothing to bind, the body runs straight in the captured frame.
    GcPtr<Frame> frame = size ? Frame::Make(frame_.get(), size) : frame_;
    LuaValue result = RunInFrame(arguments, frame.get());
    // Only a frame made by this call is recycled; with size 0 the pointer is the captured frame,
    // which the closure still needs.
    if (size) Frame::Recycle(std::move(frame));
    return result;
}

LuaValue FunctionClosure::RunInFrame(LuaArgs arguments, Frame* frame) const {
    const FunctionBody& body = *body_;
    const lua::ParamList& params = *body.ParamList;
    const std::vector<int>& slots = body.ParamSlots();
    auto slotOf = [](int slot) { return static_cast<std::size_t>(slot); };
    // Every parameter is bound, to nil when no argument came; a vararg function always holds
    // its extra arguments, none included.
    std::size_t n = std::min(slots.size(), arguments.size());
    // With 3 parameters and 2 arguments n is 2: this loop binds the first two and the next one
    // gives nil to the third.
    for (std::size_t i = 0; i < n; ++i) frame->Bind(slotOf(slots[i]), arguments[i]);
    for (std::size_t i = n; i < slots.size(); ++i) frame->Bind(slotOf(slots[i]), LuaNil::Nil);
    if (params.HasVarArg || params.HasVarArgOnly())
        frame->Bind(slotOf(body.VarargSlot()), extraArguments(arguments, slots.size()));
    Env env = Env::InFrame(frame, *capturedScope_);
    bool breakFlag = false;
    // The call's guard has just checked the stack.
    ExecResult r = RunStatements(*body.Body, env, breakFlag);
    return r ? std::move(*r) : LuaValue::Absent();
}

bool FunctionClosure::BindArgument(const ArgumentPlan& a, Env& env, Frame& frame, std::size_t slot, LuaValue& several) {
    if (a.arithmetic && !a.numbers && env.resolved()) {
        double n = 0;
        // TryNumber runs nothing, so after a failed try the argument can be evaluated in full
        // without any effect happening twice.
        if (a.arithmetic->TryNumber(env, n)) {
            frame.BindNumber(slot, n);
            return true;
        }
    }
    if (a.spreads) {
        // A last call or `...` giving other than one value: the general road splices them.
        LuaValue v = a.expr->EvaluateMulti(env);
        // A multi-value of exactly one value is bound like a plain one. With 0 or 3 values the
        // slot stays unbound and the caller must go on with several.
        if (const LuaMultiValue* m = v.AsMultiValue(); m && m->Values().size() != 1) {
            several = std::move(v);
            return false;
        }
        frame.Bind(slot, LuaMultiValue::First(v));
        return true;
    }
    frame.Bind(slot, a.expr->Evaluate(env));
    return true;
}

LuaValue FunctionClosure::CallGathered(const std::vector<ArgumentPlan>& arguments, std::size_t at, LuaValue several,
                                       const Frame& bound, Env& env) const {
    // The parameters are distinct, so each bound slot holds its argument; several came last.
    const std::vector<int>& slots = body_->ParamSlots();
    std::vector<LuaValue> values;
    values.reserve(arguments.size());
    // Read back from the slots, because evaluating these arguments again would repeat their
    // effects.
    for (std::size_t i = 0; i < at; ++i) values.push_back(bound.Value(static_cast<std::size_t>(slots[i])));
    values.push_back(std::move(several));
    for (std::size_t i = at + 1; i < arguments.size(); ++i) values.push_back(arguments[i].expr->Evaluate(env));
    LuaMultiValue::ExpandInPlace(values);
    // The call binds everything anew from values; the partly filled frame is only read.
    return InvokeDirect(values);
}

LuaValue FunctionClosure::Call(LuaArgs arguments) const {
    if (!capturedScope_) return LuaValue::Absent();  // cleared by the collector: nothing to run in
    if (resolved_) return CallInFrame(arguments);
    GcPtr<LuaTable> scope = LuaTable::MakeScope(capturedScope_);
    const lua::ParamList& params = *body_->ParamList;
    const auto& keys = params.Keys();
    // Every parameter is declared, to nil when no argument came (a name given twice takes the
    // later one); a vararg function always holds its extra arguments.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const LuaValue& v = i < arguments.size() ? arguments[i] : LuaNil::Nil;
        // DeclareFresh counts on the name not being in the scope yet, which holds only when no
        // name repeats.
        if (params.Distinct())
            scope->DeclareFresh(*keys[i], v);
        else
            scope->Declare(*keys[i], v);
    }
    if (params.HasVarArg || params.HasVarArgOnly()) scope->Declare(varargKey(), extraArguments(arguments, keys.size()));
    bool breakFlag = false;
    Env env = Env::InScope(*scope);
    ExecResult r = body_->Body->Run(env, breakFlag);
    // env refers to this scope, so it must not be used from here on.
    LuaTable::RecycleScope(std::move(scope));
    return r ? std::move(*r) : LuaValue::Absent();
}

// Reports what the closure holds through GcPtr, null pointers included. A new GcPtr member belongs
// both here and in ClearReferences.
void FunctionClosure::Traverse(const GcVisitor& visit) const {
    visit(capturedScope_.get());
    visit(frame_.get());
}

// The null capturedScope_ also makes TakesArguments refuse and InvokeDirect go through Call, which
// then gives the absent value.
void FunctionClosure::ClearReferences() {
    capturedScope_ = nullptr;
    frame_ = nullptr;
}

}  // namespace lua
