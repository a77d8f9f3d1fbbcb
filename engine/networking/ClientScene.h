#pragma once
// What every peer's build shares: the prefabs that spawned objects are made from, known by
// their asset id (the prefab's name unless given), and the host's own client.

#include <string>
#include <string_view>

namespace engine {

class GameObject;
class NetworkClient;

class ClientScene {
public:
    // The prefab needs a NetworkIdentity; its asset id is stored on it, so instances carry it.
    static void RegisterPrefab(GameObject* prefab);
    static void RegisterPrefab(GameObject* prefab, std::string assetId);
    static GameObject* FindPrefab(std::string_view assetId);
    // The host's own client, linked to the server in this process; null (error logged) when no
    // server is active or it has one already.
    static NetworkClient* ConnectLocalServer();
};

}  // namespace engine
