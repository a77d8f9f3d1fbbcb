#pragma once
// Function values. A LuaFunction wraps a callable that takes the argument array and returns one
// value, a multi-value or the absent value: host callbacks are made from a Callback; closures of
// the script (see syntax/FunctionBody.h) and wrapped host methods derive from it. Two function
// values are equal when they share their callable.

#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "lua/values/LuaError.h"
#include "lua/values/LuaRuntime.h"
#include "lua/values/LuaValue.h"

namespace lua {

using LuaArgs = std::span<const LuaValue>;
using Callback = std::function<LuaValue(LuaArgs)>;

// A host method: invoked with the target (empty for a static method) and the arguments
// converted to host objects; its result is converted back to a Lua value.
using HostMethod = std::function<HostObject(HostObject& target, std::vector<HostObject>& arguments)>;

class LuaFunction : public GcObject {
public:
    static constexpr LuaType kType = LuaType::Function;

    static GcPtr<LuaFunction> Make(Callback callback);
    // A new function value sharing the callable of another (equal to it).
    static GcPtr<LuaFunction> Make(std::shared_ptr<const Callback> callback);
    explicit LuaFunction(std::shared_ptr<const Callback> callback);

    // Calls the function; nested calls are bounded (LuaRuntime::kMaxCallDepth). Exceptions of
    // host code that are not LuaErrors arrive as LuaErrors of kind Host.
    LuaValue Invoke(LuaArgs arguments) const;
    LuaValue Invoke(std::initializer_list<LuaValue> arguments) const;

    // Identity of the callable: what equality and hashing of function values compare.
    virtual const void* CallableIdentity() const noexcept { return callback_.get(); }
    virtual std::string ToString() const;
    const std::shared_ptr<const Callback>& callback() const noexcept { return callback_; }
    // A closure of the script (syntax/FunctionBody.h), which the tree may call without the
    // virtual dispatch.
    bool IsScriptClosure() const noexcept { return scriptClosure_; }

protected:
    LuaFunction() : GcObject(true) {}
    // What every call runs in: the depth count and the stack guard, the callee held (it may drop
    // the last other reference to itself), and host failures leaving as LuaErrors of kind Host.
    template <class Body>
    LuaValue Guarded(Body&& body) const {
        GcPtr<const LuaFunction> self(this);
        return GuardedHeld(body);
    }
    // Guarded, for a caller that holds the callee itself for the whole call.
    template <class Body>
    LuaValue GuardedHeld(Body&& body) const {
        LuaRuntime::Call call;
        try {
            return body();
        } catch (const LuaError&) {
            throw;
        } catch (const std::exception& e) {
            throw LuaError(e.what(), std::current_exception(), LuaErrorKind::Host);
        }
    }
    bool scriptClosure_ = false;
    virtual LuaValue Call(LuaArgs arguments) const;

private:
    std::shared_ptr<const Callback> callback_;
};

class LuaMethodFunction final : public LuaFunction {
public:
    static GcPtr<LuaMethodFunction> Make(HostObject target, HostMethod method);
    LuaMethodFunction(HostObject target, HostMethod method);

    const HostObject& Target() const noexcept { return target_; }
    const HostMethod& Method() const noexcept { return method_; }
    const void* CallableIdentity() const noexcept override { return this; }
    std::string ToString() const override;

protected:
    LuaValue Call(LuaArgs arguments) const override;

private:
    mutable HostObject target_;
    HostMethod method_;
};

// Calls a value that must be a function (a LuaError otherwise).
LuaValue InvokeValue(const LuaValue& function, LuaArgs arguments);

}  // namespace lua
