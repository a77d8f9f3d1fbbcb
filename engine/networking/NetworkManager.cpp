/*
 * Starts and stops a server, a client or both from one component's settings, and keeps the
 * process-wide current manager. Each start claims that role and registers the prefabs before any
 * link is opened. Once a client is connected, OnClientConnect reports it ready and may ask for a
 * player, which OnServerAddPlayer creates on the server.
 */
#include "engine/networking/NetworkManager.h"

#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/networking/ClientScene.h"
#include "engine/networking/MsgType.h"
#include "engine/networking/NetworkClient.h"
#include "engine/networking/NetworkConnection.h"
#include "engine/networking/NetworkServer.h"
#include "engine/networking/NetworkSystem.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {

using detail::NetworkAccess;

void NetworkManager::Describe(reflection::ClassBuilder<NetworkManager, MonoBehaviour>& c) {
    c.field("networkAddress", &NetworkManager::networkAddress);
    c.field("networkPort", &NetworkManager::networkPort);
    c.field("playerPrefab", &NetworkManager::playerPrefab);
    c.field("autoCreatePlayer", &NetworkManager::autoCreatePlayer);
    c.field("spawnPrefabs", &NetworkManager::spawnPrefabs);
    c.method("StartServer", &NetworkManager::StartServer);
    c.method("StopServer", &NetworkManager::StopServer);
    c.method("StopClient", &NetworkManager::StopClient);
    c.method("StopHost", &NetworkManager::StopHost);
}

NetworkManager::~NetworkManager() {
    // Clears the slot only if this manager holds it, so destroying an older manager leaves a newer
    // one in place.
    if (NetworkAccess::Manager() == this) NetworkAccess::Manager() = nullptr;
}

NetworkManager* NetworkManager::singleton() { return NetworkAccess::Manager(); }

void NetworkManager::claim() {
    detail::EnsureNetworkHooks();
    // The last manager to start wins: if A starts and then B, singleton() is B.
    NetworkAccess::Manager() = this;
}

void NetworkManager::registerPrefabs() {
    // Empty references, here and in the list, are skipped.
    if (GameObject* prefab = playerPrefab.get()) ClientScene::RegisterPrefab(prefab);
    for (const Ref<GameObject>& ref : spawnPrefabs)
        if (GameObject* prefab = ref.get()) ClientScene::RegisterPrefab(prefab);
}

bool NetworkManager::StartServer() {
    claim();
    registerPrefabs();
    // On failure active_ is unchanged, but this manager is already the singleton and its prefabs
    // are registered.
    if (!NetworkServer::Listen(networkAddress, networkPort)) return false;
    active_ = true;
    return true;
}

NetworkClient* NetworkManager::StartHost() {
    if (!StartServer()) return nullptr;
    client_ = ClientScene::ConnectLocalServer();
    if (!client_) return nullptr;
    hookClient(client_);
    // Called directly because the host's link delivers at once, before hookClient has installed
    // the handler.
    OnClientConnect(client_->connection());
    return client_;
}

NetworkClient* NetworkManager::StartClient() {
    claim();
    registerPrefabs();
    if (client_ && client_->isConnected()) {
        Debug::LogError("NetworkManager.StartClient: the client is running already.", this);
        return client_;
    }
    client_ = NetworkClient::Create();
    // Hooked before Connect so that the handler is in place when the answer arrives.
    hookClient(client_);
    client_->Connect(networkAddress, networkPort);
    active_ = true;
    return client_;
}

void NetworkManager::hookClient(NetworkClient* client) {
    // Clients live until the layer's reset and can outlast this manager, so the handler holds a
    // Ref and tests it instead of capturing this.
    Ref<NetworkManager> self(this);
    client->RegisterHandler(MsgType::Connect, [self](NetworkMessage& msg) {
        if (NetworkManager* m = self.get()) m->OnClientConnect(msg.conn);
    });
}

void NetworkManager::StopServer() {
    NetworkServer::Shutdown();
    // A client still connected keeps the manager active; StopClient makes the matching check for
    // the server.
    if (!client_ || !client_->isConnected()) active_ = false;
}

void NetworkManager::StopClient() {
    if (client_) client_->Disconnect();
    // Only the pointer is dropped, because the layer owns the client.
    client_ = nullptr;
    if (!NetworkServer::active()) active_ = false;
}

void NetworkManager::StopHost() {
    // The client leaves first, so client_ is null by the time StopServer checks it.
    StopClient();
    StopServer();
    active_ = false;
}

void NetworkManager::OnServerDisconnect(NetworkConnection* conn) { NetworkServer::DestroyPlayersForConnection(conn); }

void NetworkManager::OnServerAddPlayer(NetworkConnection* conn, std::int16_t playerControllerId) {
    GameObject* prefab = playerPrefab.get();
    // Without a prefab the request is logged and the connection gets no player.
    if (!prefab) {
        Debug::LogError("NetworkManager: AddPlayer from connection " + std::to_string(conn->connectionId()) +
                            ", but the player prefab is empty.",
                        this);
        return;
    }
    GameObject* player = Object::Instantiate(prefab);
    NetworkServer::AddPlayerForConnection(conn, player, playerControllerId);
}

void NetworkManager::OnClientConnect(NetworkConnection* conn) {
    // Ignores a connect from a client that was stopped or replaced, since its connection is no
    // longer the current one.
    if (!client_ || client_->connection() != conn) return;
    // Ready must precede AddPlayer: the server is told the client can receive objects before a
    // player is requested, here under controller id 0.
    client_->Ready();
    if (autoCreatePlayer) client_->AddPlayer(0);
}

void NetworkManager::OnDestroy() {
    if (NetworkAccess::Manager() == this) NetworkAccess::Manager() = nullptr;
}

}  // namespace engine
