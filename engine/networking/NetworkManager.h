#pragma once
// Starts and stops this process's server, host and client, and handles players: a client it
// starts becomes ready and asks for a player once connected (autoCreatePlayer), and the server
// makes each player from playerPrefab. One manager is in charge at a time (singleton()).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class NetworkClient;
class NetworkConnection;

class NetworkManager : public MonoBehaviour {
public:
    static void Describe(reflection::ClassBuilder<NetworkManager, MonoBehaviour>& c);
    ~NetworkManager() override;

    std::string networkAddress = "localhost";
    int networkPort = 7777;
    Ref<GameObject> playerPrefab;
    bool autoCreatePlayer = true;
    // Registered with ClientScene when a peer starts.
    std::vector<Ref<GameObject>> spawnPrefabs;

    static NetworkManager* singleton();

    bool StartServer();
    // A server and its own client; answers the client, or null when the server did not start.
    NetworkClient* StartHost();
    NetworkClient* StartClient();
    void StopServer();
    void StopClient();
    void StopHost();
    NetworkClient* client() const noexcept { return client_; }
    bool isNetworkActive() const noexcept { return active_; }

    virtual void OnServerDisconnect(NetworkConnection* conn);
    virtual void OnServerAddPlayer(NetworkConnection* conn, std::int16_t playerControllerId);
    virtual void OnClientConnect(NetworkConnection* conn);

    void OnDestroy() override;

private:
    void registerPrefabs();
    void claim();
    void hookClient(NetworkClient* client);

    NetworkClient* client_ = nullptr;
    bool active_ = false;
};

}  // namespace engine
