#pragma once
// The in-process wire all peers share. Messages on every channel arrive whole and in order;
// links between a host's server and its own client deliver at once, every other message at the
// start of the next frame (before scripts run). Any peer can send raw bytes to any address, as on
// a real network; the receiver sees them on the connection of the real sender, never the server's
// unless the server sent them.

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

class NetworkClient;

class LoopbackNetwork {
public:
    // From a client straight to an address (the server's or a client's), outside its link to
    // the server. False when no peer has that address.
    static bool SendRaw(const NetworkClient& from, std::string_view toAddress, std::span<const std::uint8_t> bytes,
                        int channelId = 0);
    // Messages sent and not yet delivered.
    static int pendingCount();
};

}  // namespace engine
