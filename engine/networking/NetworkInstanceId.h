#pragma once
// The identity of a networked object, the same on every peer. Zero is "not spawned".

#include <cstdint>
#include <string>

namespace engine {

struct NetworkInstanceId {
    std::uint32_t Value = 0;

    constexpr NetworkInstanceId() noexcept = default;
    constexpr explicit NetworkInstanceId(std::uint32_t value) noexcept : Value(value) {}

    constexpr bool IsEmpty() const noexcept { return Value == 0; }
    std::string ToString() const { return std::to_string(Value); }

    static const NetworkInstanceId Invalid;
    static const NetworkInstanceId Zero;

    friend constexpr bool operator==(NetworkInstanceId, NetworkInstanceId) noexcept = default;
};

inline constexpr NetworkInstanceId NetworkInstanceId::Invalid{0xFFFFFFFFu};
inline constexpr NetworkInstanceId NetworkInstanceId::Zero{0u};

}  // namespace engine
