#pragma once
// Marks an object as networked: its net id, shared by the server's copy and every client's, and
// where this copy stands (server, client, local player, authority). The roles are those of the
// peer that holds this copy: the server's copy on a host is also its client's.

#include <cstdint>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/networking/NetworkInstanceId.h"

namespace engine {

class NetworkClient;
class NetworkConnection;

namespace detail {
struct NetworkAccess;
}

class NetworkIdentity final : public MonoBehaviour {
public:
    static void Describe(reflection::ClassBuilder<NetworkIdentity, MonoBehaviour>& c);
    NetworkIdentity() = default;
    // A copy is a new, unspawned object with the same asset id.
    NetworkIdentity(const NetworkIdentity& other);

    NetworkInstanceId netId() const noexcept { return netId_; }
    const std::string& assetId() const noexcept { return assetId_; }
    bool isServer() const;
    bool isClient() const;
    bool isLocalPlayer() const;
    bool hasAuthority() const;
    std::int16_t playerControllerId() const noexcept { return playerControllerId_; }
    // On the server's copy: the connection of the client that owns the object, or null.
    NetworkConnection* clientAuthorityOwner() const;
    NetworkConnection* connectionToClient() const { return clientAuthorityOwner(); }
    // On a client's copy (the host's included): that client's link to the server.
    NetworkConnection* connectionToServer() const;
    // The client whose copy this is (the host's own client for the server's copy on a host).
    NetworkClient* client() const;

    void OnDestroy() override;

private:
    friend struct detail::NetworkAccess;

    NetworkInstanceId netId_;
    std::string assetId_;
    bool serverCopy_ = false;       // the server's copy of a spawned object
    int clientIndex_ = -1;          // a remote client's copy: which client
    int ownerConnectionId_ = -1;    // server's copy: owning connection
    bool clientAuthority_ = false;  // client's copy: this client owns it
    bool player_ = false;           // the owner's player object
    std::int16_t playerControllerId_ = -1;
};

}  // namespace engine
