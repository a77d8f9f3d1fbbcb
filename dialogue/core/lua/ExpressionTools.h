#pragma once
// Turns a host operation, named in code by writing it (`&DialogueLua::GetStatus`), into the
// handle that Lua::RegisterFunction takes. Lua arguments arrive as host objects (numbers as
// float, strings, bools, tables as GcPtr<LuaTable>, nil as none) and are converted to the
// operation's parameter types; a missing argument reads as that type's empty value.

#include <any>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "lua/values/LuaError.h"
#include "lua/values/LuaFunction.h"
#include "lua/values/LuaTable.h"

namespace dialogue {

class ExpressionTools {
public:
    static constexpr std::string_view InvalidExpressionMessage =
        "The expression must be a single call of a host operation.";

    // A static operation. A null operation raises std::invalid_argument.
    template <class R, class... A>
    static lua::HostMethod GetMethodInfo(R (*function)(A...)) {
        if (!function) throw std::invalid_argument(std::string(InvalidExpressionMessage));
        return [function](lua::HostObject&, std::vector<lua::HostObject>& arguments) -> lua::HostObject {
            return Call(function, arguments, std::index_sequence_for<A...>{});
        };
    }

    // An operation of an object, called on the target passed to RegisterFunction (a C*).
    template <class C, class R, class... A>
    static lua::HostMethod GetMethodInfo(R (C::*function)(A...)) {
        if (!function) throw std::invalid_argument(std::string(InvalidExpressionMessage));
        return [function](lua::HostObject& target, std::vector<lua::HostObject>& arguments) -> lua::HostObject {
            C** self = std::any_cast<C*>(&target);
            if (!self || !*self) throw lua::LuaError("The host operation has no target object");
            return Call([&](A... a) -> R { return ((*self)->*function)(std::forward<A>(a)...); }, arguments,
                        std::index_sequence_for<A...>{});
        };
    }

    // The same for an operation that does not change its object.
    template <class C, class R, class... A>
    static lua::HostMethod GetMethodInfo(R (C::*function)(A...) const) {
        if (!function) throw std::invalid_argument(std::string(InvalidExpressionMessage));
        return [function](lua::HostObject& target, std::vector<lua::HostObject>& arguments) -> lua::HostObject {
            const C* self = nullptr;
            if (C* const* mutableSelf = std::any_cast<C*>(&target))
                self = *mutableSelf;
            else if (const C* const* constSelf = std::any_cast<const C*>(&target))
                self = *constSelf;
            if (!self) throw lua::LuaError("The host operation has no target object");
            return Call([&](A... a) -> R { return (self->*function)(std::forward<A>(a)...); }, arguments,
                        std::index_sequence_for<A...>{});
        };
    }

    // One host argument as a parameter of type T.
    template <class T>
    static T Argument(const lua::HostObject& value);

private:
    template <class F, std::size_t... I>
    static lua::HostObject Call(F&& function, std::vector<lua::HostObject>& arguments, std::index_sequence<I...>) {
        using R = decltype(function(Argument<std::decay_t<ParamType<F, I>>>(lua::HostObject())...));
        auto at = [&](std::size_t i) -> const lua::HostObject& {
            static const lua::HostObject none;
            return i < arguments.size() ? arguments[i] : none;
        };
        if constexpr (std::is_void_v<R>) {
            function(Argument<std::decay_t<ParamType<F, I>>>(at(I))...);
            return {};
        } else {
            return lua::HostObject(function(Argument<std::decay_t<ParamType<F, I>>>(at(I))...));
        }
    }

    template <class F>
    struct Params;
    template <class R, class... A>
    struct Params<R (*)(A...)> {
        using type = std::tuple<A...>;
    };
    template <class L>
    struct Params : Params<decltype(&L::operator())> {};
    template <class L, class R, class... A>
    struct Params<R (L::*)(A...) const> {
        using type = std::tuple<A...>;
    };
    template <class F, std::size_t I>
    using ParamType = std::tuple_element_t<I, typename Params<std::decay_t<F>>::type>;

    static std::string NumberText(double number);
    static double TextNumber(const std::string& text);

    // A Lua number as T; for a whole-number type NaN reads 0 and values out of range the nearest
    // limit, since the plain conversion would be undefined.
    template <class T>
    static T FromNumber(double number) {
        if constexpr (std::is_integral_v<T>) {
            if (std::isnan(number)) return T{};
            if (number <= static_cast<double>(std::numeric_limits<T>::lowest()))
                return std::numeric_limits<T>::lowest();
            if (number >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
            return static_cast<T>(number);
        } else {
            return static_cast<T>(number);
        }
    }
};

template <class T>
T ExpressionTools::Argument(const lua::HostObject& value) {
    if constexpr (std::is_same_v<T, lua::HostObject>) {
        return value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (const auto* s = std::any_cast<std::string>(&value)) return *s;
        if (const auto* f = std::any_cast<float>(&value)) return NumberText(*f);
        if (const auto* d = std::any_cast<double>(&value)) return NumberText(*d);
        if (const auto* b = std::any_cast<bool>(&value)) return *b ? "true" : "false";
        return std::string();
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (!value.has_value()) return std::nullopt;
        return Argument<std::string>(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (const auto* b = std::any_cast<bool>(&value)) return *b;
        return value.has_value();
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (const auto* f = std::any_cast<float>(&value)) return FromNumber<T>(*f);
        if (const auto* d = std::any_cast<double>(&value)) return FromNumber<T>(*d);
        if (const auto* i = std::any_cast<int>(&value)) return FromNumber<T>(*i);
        if (const auto* s = std::any_cast<std::string>(&value)) return FromNumber<T>(TextNumber(*s));
        return T{};
    } else if constexpr (std::is_same_v<T, lua::GcPtr<lua::LuaTable>>) {
        if (const auto* t = std::any_cast<lua::GcPtr<lua::LuaTable>>(&value)) return *t;
        return nullptr;
    } else {
        static_assert(sizeof(T) == 0, "no conversion from a Lua argument to this parameter type");
    }
}

}  // namespace dialogue
