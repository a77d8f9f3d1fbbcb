#pragma once
// Message types of the networking layer: the first 16-bit field after a message's length.
// Types below Highest are the layer's own; games register handlers for higher ones.

#include <cstdint>

namespace engine {

struct MsgType {
    static constexpr std::int16_t ObjectDestroy = 1;
    static constexpr std::int16_t Rpc = 2;
    static constexpr std::int16_t ObjectSpawn = 3;
    static constexpr std::int16_t Owner = 4;
    static constexpr std::int16_t Command = 5;
    static constexpr std::int16_t Connect = 32;
    static constexpr std::int16_t Disconnect = 33;
    static constexpr std::int16_t Ready = 35;
    static constexpr std::int16_t AddPlayer = 37;
    static constexpr std::int16_t Highest = 47;
};

}  // namespace engine
