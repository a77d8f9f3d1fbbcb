#pragma once
// Identity of a function for equality of delegate entries and described methods: the kind of
// function pointer plus its bytes. Two keys are equal exactly when they name the same function.

#include <array>
#include <cstring>

namespace engine::reflection::detail {

template <class F>
inline constexpr char kFunctionKind = 0;

struct FunctionKey {
    const void* kind = nullptr;
    std::array<unsigned char, 16> bytes{};

    template <class F>
    static FunctionKey Of(F function) noexcept {
        static_assert(sizeof(F) <= 16, "function pointers fit in a key");
        FunctionKey key;
        key.kind = &kFunctionKind<F>;
        std::memcpy(key.bytes.data(), &function, sizeof function);
        return key;
    }
    template <class F>
    F as() const noexcept {
        F function;
        std::memcpy(&function, bytes.data(), sizeof function);
        return function;
    }
    friend bool operator==(const FunctionKey&, const FunctionKey&) = default;
};

}  // namespace engine::reflection::detail
