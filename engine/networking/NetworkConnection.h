#pragma once
// One end of a link between two peers. The server holds one per client; a client holds one to
// the server (and one per stranger that sent it bytes). Both ends of a link carry the id the
// server gave it (the client's end from the server's answer on); a host's link between its server and its own client
// has id 0 and delivers at once, the others deliver on the next frame. Connections live until the stand-in's reset, so
// a pointer to one never dangles; a closed one answers isConnected() false and sends nothing.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class NetworkIdentity;
class NetworkWriter;

namespace detail {
struct NetworkAccess;
}

struct PlayerController {
    std::int16_t playerControllerId = -1;
    Ref<GameObject> gameObject;
    Ref<NetworkIdentity> identity;
    bool IsValid() const noexcept { return playerControllerId != -1; }
};

class NetworkConnection {
public:
    int connectionId() const noexcept { return id_; }
    // The far end's loopback address.
    const std::string& address() const noexcept { return address_; }
    bool isConnected() const noexcept { return connected_; }
    // On the server: the client said it is ready for objects.
    bool isReady() const noexcept { return ready_; }
    // The host's link between its server and its own client.
    bool isLocal() const noexcept { return local_; }
    const std::vector<PlayerController>& playerControllers() const noexcept { return players_; }

    // Sends a finished message (StartMessage ... FinishMessage). False, with a logged error,
    // when the connection is closed or the channel is not 0 or above.
    bool SendWriter(const NetworkWriter& writer, int channelId);
    bool SendBytes(std::span<const std::uint8_t> bytes, int channelId);
    // Closes the link; the far end learns it on the next frame.
    void Disconnect();

    std::string ToString() const;

    NetworkConnection(const NetworkConnection&) = delete;
    NetworkConnection& operator=(const NetworkConnection&) = delete;
    ~NetworkConnection() = default;

private:
    friend struct detail::NetworkAccess;
    NetworkConnection() = default;

    int id_ = 0;
    std::string address_;       // far end
    std::string localAddress_;  // this end
    bool connected_ = false;
    bool ready_ = false;
    bool local_ = false;
    bool serverSide_ = false;
    int clientIndex_ = -1;  // client side: the client that holds it
    std::vector<PlayerController> players_;
};

}  // namespace engine
