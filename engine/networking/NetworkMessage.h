#pragma once
// A message as its handler receives it: the type, the connection it arrived on (so the handler
// can check who sent it), and a reader over the bytes after the four header bytes.

#include <cstdint>
#include <functional>

namespace engine {

class NetworkConnection;
class NetworkReader;

struct NetworkMessage {
    std::int16_t msgType = 0;
    NetworkConnection* conn = nullptr;
    NetworkReader* reader = nullptr;
    int channelId = 0;
};

using NetworkMessageDelegate = std::function<void(NetworkMessage&)>;

}  // namespace engine
