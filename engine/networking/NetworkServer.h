#pragma once
// The server peer of this process (at most one). It owns the authoritative copy of every spawned
// object, gives out net ids (1, 2, ... per run), sends each ready client its copies, and runs the
// commands clients send: a command is run only when it comes from the connection that owns the
// object, or from the host's own client for objects no client owns, unless it was declared as
// not requiring authority. When a client's link closes, its players and the objects it owns are
// destroyed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/networking/NetworkInstanceId.h"
#include "engine/networking/NetworkMessage.h"

namespace engine {

class GameObject;
class NetworkConnection;
class NetworkIdentity;
class NetworkWriter;

class NetworkServer {
public:
    // Starts listening at "localhost" (or the address given) and the port. False, with an error
    // logged, when a server is already active or the port is not 1 to 65535.
    static bool Listen(int port);
    static bool Listen(std::string_view address, int port);
    // Closes every link and destroys the spawned objects.
    static void Shutdown();
    static bool active();
    static bool localClientActive();
    static int listenPort();
    // The server's loopback address, "<address>:<port>".
    static std::string address();

    // Open links, in the order they were made (the host's own first when it has one).
    static std::vector<NetworkConnection*> connections();
    static NetworkConnection* localConnection();

    // Gives the object (which needs a NetworkIdentity) a net id and sends it to every ready
    // client. False, with an error logged, without an active server or identity.
    static bool Spawn(GameObject* gameObject);
    static bool SpawnWithClientAuthority(GameObject* gameObject, NetworkConnection* conn);
    // Makes the object that connection's player, spawning it when it is not yet.
    static bool AddPlayerForConnection(NetworkConnection* conn, GameObject* player, std::int16_t playerControllerId);
    // Removes the object from every client and destroys it.
    static void Destroy(GameObject* gameObject);
    static void DestroyPlayersForConnection(NetworkConnection* conn);
    static GameObject* FindLocalObject(NetworkInstanceId netId);
    static std::vector<NetworkIdentity*> objects();

    static void RegisterHandler(std::int16_t msgType, NetworkMessageDelegate handler);
    static void UnregisterHandler(std::int16_t msgType);
};

}  // namespace engine
