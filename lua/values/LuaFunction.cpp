/*
 * Runs function values: both Invoke forms end in the virtual Call, executed inside Guarded, so the
 * depth limit and the wrapping of host exceptions cover callbacks and host methods alike. A plain
 * function hands the arguments to its shared callback; a method function converts them to host
 * objects and converts the result back.
 */
#include "lua/values/LuaFunction.h"

#include <exception>

#include "lua/LuaTexts.h"
#include "lua/values/HostConversion.h"
#include "lua/values/LuaError.h"
#include "lua/values/LuaRuntime.h"

namespace lua {

GcPtr<LuaFunction> LuaFunction::Make(Callback callback) {
    return MakeGc<LuaFunction>(std::make_shared<const Callback>(std::move(callback)));
}

GcPtr<LuaFunction> LuaFunction::Make(std::shared_ptr<const Callback> callback) {
    return MakeGc<LuaFunction>(std::move(callback));
}

LuaFunction::LuaFunction(std::shared_ptr<const Callback> callback) : GcObject(true), callback_(std::move(callback)) {}

LuaValue LuaFunction::Invoke(LuaArgs arguments) const {
    return Guarded([&] { return Call(arguments); });
}

LuaValue LuaFunction::Invoke(std::initializer_list<LuaValue> arguments) const {
    return Invoke(LuaArgs(arguments.begin(), arguments.size()));
}

LuaValue LuaFunction::Call(LuaArgs arguments) const {
    // A missing callback and an empty std::function both act as a function that gives nil; calling
    // the empty one would raise std::bad_function_call.
    if (!callback_ || !*callback_) return LuaNil::Nil;
    return (*callback_)(arguments);
}

std::string LuaFunction::ToString() const { return texts::kFunctionText; }

GcPtr<LuaMethodFunction> LuaMethodFunction::Make(HostObject target, HostMethod method) {
    return MakeGc<LuaMethodFunction>(std::move(target), std::move(method));
}

LuaMethodFunction::LuaMethodFunction(HostObject target, HostMethod method)
    : target_(std::move(target)), method_(std::move(method)) {}

std::string LuaMethodFunction::ToString() const { return texts::kMethodFunctionText; }

LuaValue LuaMethodFunction::Call(LuaArgs arguments) const {
    if (!method_) return LuaNil::Nil;
    std::vector<HostObject> converted;
    converted.reserve(arguments.size());
    for (const LuaValue& a : arguments) converted.push_back(ToHostObject(a));
    return ToLuaValue(method_(target_, converted));
}

LuaValue InvokeValue(const LuaValue& function, LuaArgs arguments) {
    // A plain pointer is enough here, because Guarded takes the reference that keeps the callee
    // alive during the call.
    LuaFunction* f = function.AsFunction();
    if (!f) throw LuaError(texts::kNotAFunctionMessage);
    return f->Invoke(arguments);
}

}  // namespace lua
