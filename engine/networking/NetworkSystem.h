/*
 * Declares the internal calls through which the networking layer reaches its wire, its server, its
 * clients, its remote calls and the roles of object copies. NetworkAccess has static functions and
 * no data members, so whatever state the calls share is kept outside the struct. Outgoing messages
 * travel as byte vectors with a channel number; the receive functions take such bytes for the
 * server or for one client, and the handler and call functions work on a NetworkReader.
 */
#pragma once
// Internal to the networking layer: its per-run state, the loopback wire and the dispatch of
// arrived messages. Other areas use the public classes.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/networking/NetworkBehaviour.h"
#include "engine/networking/NetworkInstanceId.h"
#include "engine/networking/NetworkMessage.h"

namespace engine {

// The signatures below use these classes through pointers and references, so the names are enough
// here. A source that looks inside one of them has to include its full header.
class GameObject;
class NetworkClient;
class NetworkConnection;
class NetworkIdentity;
class NetworkManager;
class NetworkReader;
class NetworkWriter;

namespace detail {

// Registers the layer's frame and reset handlers; every entry point calls it.
void EnsureNetworkHooks();

struct NetworkPacket;

// Since all of these functions belong to one struct, a class that names it as a friend opens its
// private members to them in a single declaration.
struct NetworkAccess {
    // Returns a reference to the pointer itself, so a caller can replace or clear it as well as
    // read it.
    static NetworkManager*& Manager();

    // The wire.
    static NetworkConnection* MakeConnection(int id, std::string address, std::string localAddress, bool local,
                                             bool serverSide, int clientIndex);
    // Takes the bytes by value: pass a finished buffer with std::move to avoid a copy, or pass it
    // plainly to keep using it afterwards.
    static bool Transmit(NetworkConnection& conn, std::vector<std::uint8_t> bytes, int channelId);
    static void DeliverQueued();
    // The packet is a non-const reference, so a caller should not count on its contents after the
    // call.
    static void Route(NetworkPacket& packet);
    static int PendingCount();
    // Both the address and the bytes are views here, so their storage has to outlive the call.
    static bool SendRaw(const NetworkClient& from, std::string_view to, std::span<const std::uint8_t> bytes,
                        int channelId);
    static std::vector<std::uint8_t> EmptyMessageBytes(std::int16_t type);

    // The server.
    static bool Listen(std::string_view address, int port);
    static void ShutdownServer();
    static bool ServerActive();
    static int ServerPort();
    static std::string ServerAddressText();
    // The vector is the caller's own, so connections may come and go while it is walked. Its raw
    // pointers are not cleared when a connection is destroyed.
    static std::vector<NetworkConnection*> ServerConnections();
    static NetworkConnection* ServerLocalConnection();
    // Hands out the map itself, so edits take effect directly. Keys are unique, which gives one
    // delegate per message type; look up with find, because operator[] would insert an empty entry
    // for an unknown type.
    static std::map<std::int16_t, NetworkMessageDelegate>& ServerHandlers();
    static std::vector<NetworkIdentity*> ServerObjects();
    static NetworkIdentity* ServerObject(NetworkInstanceId netId);
    static bool Spawn(GameObject* go, NetworkConnection* owner, bool player, std::int16_t playerControllerId);
    static void SendSpawn(NetworkConnection& conn, NetworkIdentity& id);
    static void SendOwner(NetworkConnection& conn, NetworkIdentity& id);
    static void Unspawn(NetworkIdentity& id);
    static void DestroyServerObject(GameObject* go);
    static void DestroyPlayers(NetworkConnection& conn);
    static void CloseServerConnection(NetworkConnection& conn);
    static void KickConnection(NetworkConnection& conn);
    static bool RunServerHandler(std::int16_t type, NetworkConnection& conn, NetworkReader* reader, int channel);
    static void ServerReceive(NetworkConnection& conn, const std::vector<std::uint8_t>& bytes, int channel);

    // Clients.
    static NetworkClient* CreateClient(bool local);
    static NetworkClient* ClientAt(int index);
    static NetworkClient* LocalClient();
    static std::vector<NetworkClient*> Clients();
    static void Connect(NetworkClient& client, std::string_view host, int port);
    static NetworkClient* ConnectLocal();
    static void DisconnectClient(NetworkClient& client);
    static void CloseClient(NetworkClient& client, bool notify);
    static bool RunClientHandler(NetworkClient& client, std::int16_t type, NetworkConnection& conn,
                                 NetworkReader* reader, int channel);
    static bool SendFromClient(NetworkClient& client, std::vector<std::uint8_t> bytes, int channelId);
    // Needs the client as well as the id, unlike ServerObject, because several clients can exist
    // in one process.
    static NetworkIdentity* ClientObject(const NetworkClient& client, NetworkInstanceId netId);
    static std::vector<NetworkIdentity*> ClientObjects(const NetworkClient& client);
    static void ClientReceive(NetworkClient& client, NetworkConnection& conn, const std::vector<std::uint8_t>& bytes,
                              int channel);
    static void ClientSpawn(NetworkClient& client, NetworkReader& body);

    // Commands and remote calls.
    static std::string CallName(NetworkCallKind kind, int hash);
    static void HandleCall(NetworkCallKind kind, NetworkConnection& conn, NetworkReader& body, NetworkClient* client);
    static std::vector<reflection::Value> DecodeArguments(const reflection::MethodInfo& method, NetworkReader& reader,
                                                          NetworkClient* client);
    // Has to write each type in the form DecodeArguments reads it: NetworkWriter puts no type tags
    // between values, so a mismatch shifts everything after it.
    static void EncodeArgument(NetworkWriter& writer, const reflection::Value& value);
    static void SendDeclared(NetworkBehaviour& from, NetworkCallKind kind, std::string_view name,
                             std::span<const reflection::Value> args);
    static void SendCommandBytes(NetworkBehaviour& from, std::vector<std::uint8_t> bytes, int channelId,
                                 std::string_view name);
    static void SendRpcBytes(NetworkBehaviour& from, std::vector<std::uint8_t> bytes, int channelId,
                             std::string_view name);
    static void RegisterDelegate(NetworkCallKind kind, const reflection::ClassInfo& invokeClass, int hash,
                                 NetworkBehaviour::CmdDelegate func, bool requiresAuthority);
    static void Declare(std::string_view className, std::string_view methodName, NetworkCallKind kind,
                        bool requiresAuthority);
    static NetworkConnection* Sender(const NetworkBehaviour& behaviour);

    // Roles of a copy.
    static bool Spawned(const NetworkIdentity& id);
    static bool IsServer(const NetworkIdentity& id);
    static bool IsClient(const NetworkIdentity& id);
    static bool IsLocalPlayer(const NetworkIdentity& id);
    static bool HasAuthority(const NetworkIdentity& id);
    static NetworkConnection* Owner(const NetworkIdentity& id);
    static NetworkClient* ClientOf(const NetworkIdentity& id);
    static NetworkConnection* ToServer(const NetworkIdentity& id);
    // The destination comes first and the source second, as in an assignment.
    static void CopySettings(NetworkIdentity& to, const NetworkIdentity& from);
    static void IdentityDestroyed(NetworkIdentity& id);

    // Shared prefabs.
    static void SetAssetId(GameObject* prefab, std::string assetId);
    static GameObject* Prefab(std::string_view assetId);
};

}  // namespace detail
}  // namespace engine
