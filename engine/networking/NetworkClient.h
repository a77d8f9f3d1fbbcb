#pragma once
// A client peer. Clients are made by the layer (Create, ClientScene::ConnectLocalServer,
// NetworkManager::StartClient) and live until the stand-in's reset. Each remote client keeps
// its own copies of the server's spawned objects; a host's own client uses the server's.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/networking/NetworkInstanceId.h"
#include "engine/networking/NetworkMessage.h"

namespace engine {

class NetworkConnection;

namespace detail {
struct NetworkAccess;
}
class NetworkIdentity;
class NetworkWriter;

class NetworkClient {
public:
    static NetworkClient* Create();
    // Whether any client of this process is connecting or connected.
    static bool active();
    static std::vector<NetworkClient*> allClients();

    // Asks the server listening at that address and port for a link; the answer comes on the
    // next frames. Without a server there the client is disconnected with an error logged.
    void Connect(std::string_view serverIp, int serverPort);
    // Closes the link and destroys this client's copies of the server's objects.
    void Disconnect();
    void Shutdown() { Disconnect(); }

    bool isConnected() const noexcept;
    bool isLocalClient() const noexcept { return local_; }
    // The link to the server; null before Connect.
    NetworkConnection* connection() const noexcept { return connection_; }
    const std::string& serverIp() const noexcept { return serverIp_; }
    int serverPort() const noexcept { return serverPort_; }
    // This client's own loopback address.
    const std::string& address() const noexcept { return address_; }

    // Handlers of message types; for the layer's own types (connect, disconnect) they run
    // after the layer's work.
    void RegisterHandler(std::int16_t msgType, NetworkMessageDelegate handler);
    void UnregisterHandler(std::int16_t msgType);
    bool SendWriter(const NetworkWriter& writer, int channelId);

    // Tells the server this client is ready for its objects, then asks for a player. Both may
    // follow Connect at once; they travel behind it.
    bool Ready();
    bool AddPlayer(std::int16_t playerControllerId);

    // This client's copy of a spawned object.
    NetworkIdentity* FindLocalObject(NetworkInstanceId netId) const;
    std::vector<NetworkIdentity*> objects() const;

    NetworkClient(const NetworkClient&) = delete;
    NetworkClient& operator=(const NetworkClient&) = delete;
    ~NetworkClient() = default;

private:
    friend struct detail::NetworkAccess;
    NetworkClient() = default;

    int index_ = 0;
    bool local_ = false;
    bool active_ = false;     // between Connect and Disconnect
    bool connected_ = false;  // the server answered
    std::string address_;
    std::string serverIp_;
    int serverPort_ = 0;
    NetworkConnection* connection_ = nullptr;
    std::map<std::int16_t, NetworkMessageDelegate> handlers_;
    std::map<std::uint32_t, Ref<NetworkIdentity>> objects_;  // remote clients only
};

}  // namespace engine
