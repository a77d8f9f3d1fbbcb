/*
 * Answers a script's questions about its network role and passes its commands and remote calls on
 * to NetworkAccess. Each role query looks up the NetworkIdentity on the script's own object when
 * called, so the behaviour caches no network state. Declared calls go out as a name with values,
 * while hand-built messages are finished here and go out as bytes. The script table behind
 * NetworkCRC is also kept here.
 */
#include "engine/networking/NetworkBehaviour.h"

#include <map>

#include "engine/log/Debug.h"
#include "engine/networking/NetworkCRC.h"
#include "engine/networking/NetworkIdentity.h"
#include "engine/networking/NetworkSystem.h"
#include "engine/networking/NetworkWriter.h"

namespace engine {

using detail::NetworkAccess;
using detail::NetworkCallKind;

// Lets the Command and ClientRpc templates in the header declare methods without the header having
// to know NetworkAccess.
void detail::DeclareNetworkMethod(std::string_view className, std::string_view methodName, NetworkCallKind kind,
                                  bool requiresAuthority) {
    NetworkAccess::Declare(className, methodName, kind, requiresAuthority);
}

void NetworkBehaviour::Describe(reflection::ClassBuilder<NetworkBehaviour, MonoBehaviour>& c) {
    c.property("isServer", &NetworkBehaviour::isServer);
    c.property("isClient", &NetworkBehaviour::isClient);
    c.property("isLocalPlayer", &NetworkBehaviour::isLocalPlayer);
    c.property("hasAuthority", &NetworkBehaviour::hasAuthority);
}

// Null both without a game object and without an identity on it, so every query below tests the
// result and falls back to a neutral answer.
NetworkIdentity* NetworkBehaviour::networkIdentity() const {
    return gameObject() ? gameObject()->GetComponent<NetworkIdentity>() : nullptr;
}

bool NetworkBehaviour::isServer() const {
    const NetworkIdentity* id = networkIdentity();
    return id && id->isServer();
}
bool NetworkBehaviour::isClient() const {
    const NetworkIdentity* id = networkIdentity();
    return id && id->isClient();
}
bool NetworkBehaviour::isLocalPlayer() const {
    const NetworkIdentity* id = networkIdentity();
    return id && id->isLocalPlayer();
}
bool NetworkBehaviour::hasAuthority() const {
    const NetworkIdentity* id = networkIdentity();
    return id && id->hasAuthority();
}
NetworkInstanceId NetworkBehaviour::netId() const {
    const NetworkIdentity* id = networkIdentity();
    // Without an identity the id is 0, which reads the same as an object that is not spawned.
    return id ? id->netId() : NetworkInstanceId();
}
std::int16_t NetworkBehaviour::playerControllerId() const {
    const NetworkIdentity* id = networkIdentity();
    // -1 is the value PlayerController::IsValid treats as no player.
    return id ? id->playerControllerId() : static_cast<std::int16_t>(-1);
}
NetworkConnection* NetworkBehaviour::connectionToServer() const {
    const NetworkIdentity* id = networkIdentity();
    return id ? id->connectionToServer() : nullptr;
}
NetworkConnection* NetworkBehaviour::connectionToClient() const {
    const NetworkIdentity* id = networkIdentity();
    return id ? id->connectionToClient() : nullptr;
}
NetworkConnection* NetworkBehaviour::messageSender() const { return NetworkAccess::Sender(*this); }

// An override that writes state must return true, since the result reports whether anything was
// written.
bool NetworkBehaviour::OnSerialize(NetworkWriter& writer, bool initialState) { return false; }
void NetworkBehaviour::OnDeserialize(NetworkReader& reader, bool initialState) {}

void NetworkBehaviour::SendCommand(std::string_view name, std::span<const reflection::Value> args) {
    NetworkAccess::SendDeclared(*this, NetworkCallKind::Command, name, args);
}
void NetworkBehaviour::SendRpc(std::string_view name, std::span<const reflection::Value> args) {
    NetworkAccess::SendDeclared(*this, NetworkCallKind::Rpc, name, args);
}

// The unsigned product wraps modulo 2^32 and the result is reinterpreted as signed, so ids can be
// negative: "a" hashes to 3826002220 and is returned as -468965076.
int NetworkBehaviour::GetMethodHash(std::string_view name) {
    // FNV-1a over the name's bytes: the same on every peer and every run.
    std::uint32_t hash = 2166136261u;
    for (char ch : name) {
        // The cast stops sign extension where char is signed; byte 0xE9 would otherwise enter as
        // 0xFFFFFFE9 and give peers on different platforms different ids.
        hash ^= static_cast<std::uint8_t>(ch);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void NetworkBehaviour::SendCommandInternal(NetworkWriter& writer, int channelId, std::string_view cmdName) {
    try {
        // Finishing can throw; the exception is logged and ends here, so the calling script
        // continues and no incomplete message is sent.
        writer.FinishMessage();
    } catch (const std::exception& e) {
        Debug::LogError("Command " + std::string(cmdName) + ": " + e.what() + "; nothing was sent.", this);
        return;
    }
    // The bytes are taken only after FinishMessage has succeeded.
    NetworkAccess::SendCommandBytes(*this, writer.ToArray(), channelId, cmdName);
}

void NetworkBehaviour::SendRPCInternal(NetworkWriter& writer, int channelId, std::string_view rpcName) {
    try {
        writer.FinishMessage();
    } catch (const std::exception& e) {
        Debug::LogError("RPC " + std::string(rpcName) + ": " + e.what() + "; nothing was sent.", this);
        return;
    }
    NetworkAccess::SendRpcBytes(*this, writer.ToArray(), channelId, rpcName);
}

void NetworkBehaviour::RegisterCommandDelegate(const reflection::ClassInfo& invokeClass, int cmdHash, CmdDelegate func,
                                               bool requiresAuthority) {
    NetworkAccess::RegisterDelegate(NetworkCallKind::Command, invokeClass, cmdHash, std::move(func), requiresAuthority);
}

void NetworkBehaviour::RegisterRpcDelegate(const reflection::ClassInfo& invokeClass, int rpcHash, CmdDelegate func) {
    // Remote calls come from the server, so no client authority is demanded, as in ClientRpc.
    NetworkAccess::RegisterDelegate(NetworkCallKind::Rpc, invokeClass, rpcHash, std::move(func), false);
}

namespace {
std::map<std::string, int, std::less<>>& crcScripts() {
    // Built on first use, so registrations made during static initialisation of other files find a
    // ready map.
    static std::map<std::string, int, std::less<>> scripts;
    return scripts;
}
}  // namespace

// A repeated name replaces its channel: registering "Turret" with 0 and then 2 leaves 2.
void NetworkCRC::RegisterBehaviour(std::string_view name, int channel) { crcScripts()[std::string(name)] = channel; }
// Returns the live map, so later registrations show through a reference already held.
const std::map<std::string, int, std::less<>>& NetworkCRC::scripts() { return crcScripts(); }

}  // namespace engine
