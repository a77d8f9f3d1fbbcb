#pragma once
// Base of networked scripts: a MonoBehaviour on an object with a NetworkIdentity, with that
// copy's roles, its state's serialisation, and commands (client to server) and remote calls
// (server to every client) by name.
//
// Commands and remote calls are methods of the class's description, declared there:
//
//     static void Describe(reflection::ClassBuilder<Turret, NetworkBehaviour>& c) {
//         NetworkBehaviour::Command(c, "CmdFire", &Turret::CmdFire);
//         NetworkBehaviour::ClientRpc(c, "RpcHit", &Turret::RpcHit);
//     }
//     ... CallCommand("CmdFire", 2.5f); CallRpc("RpcHit", std::string("hull"));
//
// Arguments go over the wire as bytes (bool, int, float, double, string, vectors, quaternions,
// colours, and references to networked objects as their net id) and are decoded on arrival;
// values must be of the parameters' exact types. During the call, messageSender() is the
// connection the message came on. Scripts may also build messages by hand (the message type,
// an id, the net id, then the arguments) and send them with SendCommandInternal or
// SendRPCInternal, to handlers registered with RegisterCommandDelegate / RegisterRpcDelegate.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/MonoBehaviour.h"
#include "engine/networking/NetworkInstanceId.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {

class NetworkConnection;
class NetworkIdentity;
class NetworkReader;
class NetworkWriter;

namespace detail {

template <class T>
constexpr bool IsNetworkArgument() {
    using U = std::remove_cvref_t<T>;
    using Target = reflection::detail::ObjectTargetT<U>;
    if constexpr (reflection::detail::IsBuiltinValue<U>)
        return true;
    else if constexpr (!std::is_void_v<Target>)
        return std::is_same_v<Target, GameObject> || std::is_base_of_v<Component, Target>;
    else
        return false;
}

template <class F>
struct NetworkArguments;
template <class R, class C, class... A>
struct NetworkArguments<R (C::*)(A...)> {
    static constexpr bool ok = std::is_void_v<R> && (IsNetworkArgument<A>() && ...);
};

enum class NetworkCallKind { Command, Rpc };
void DeclareNetworkMethod(std::string_view className, std::string_view methodName, NetworkCallKind kind,
                          bool requiresAuthority);

}  // namespace detail

class NetworkBehaviour : public MonoBehaviour {
public:
    static void Describe(reflection::ClassBuilder<NetworkBehaviour, MonoBehaviour>& c);

    using CmdDelegate = std::function<void(NetworkBehaviour* obj, NetworkReader& reader)>;

    bool isServer() const;
    bool isClient() const;
    bool isLocalPlayer() const;
    bool hasAuthority() const;
    NetworkInstanceId netId() const;
    std::int16_t playerControllerId() const;
    NetworkIdentity* networkIdentity() const;
    NetworkConnection* connectionToServer() const;
    NetworkConnection* connectionToClient() const;
    // The connection the command or remote call now running on this behaviour arrived on;
    // null outside one.
    NetworkConnection* messageSender() const;

    // The object's state for a client's copy: at spawn with initialState true. Answers whether
    // anything was written. By default nothing is.
    virtual bool OnSerialize(NetworkWriter& writer, bool initialState);
    virtual void OnDeserialize(NetworkReader& reader, bool initialState);

    // Declares a method of the described class a command (run on the server, sent by a client)
    // or a remote call (run on every client, sent by the server). It joins the description as
    // an ordinary method too.
    template <class T, class B, class F>
    static reflection::MemberOptions Command(reflection::ClassBuilder<T, B>& c, std::string_view name, F function,
                                             bool requiresAuthority = true);
    template <class T, class B, class F>
    static reflection::MemberOptions ClientRpc(reflection::ClassBuilder<T, B>& c, std::string_view name, F function);

    // Sends a declared command from this client copy (the host's included) to the server, or a
    // declared remote call from the server's copy to every ready client. A name that is not
    // declared, arguments of other types, or a peer in the wrong role log an error; nothing is sent.
    template <class... A>
    void CallCommand(std::string_view name, A&&... args) {
        const std::array<reflection::Value, sizeof...(A)> values{reflection::Value(std::forward<A>(args))...};
        SendCommand(name, values);
    }
    template <class... A>
    void CallRpc(std::string_view name, A&&... args) {
        const std::array<reflection::Value, sizeof...(A)> values{reflection::Value(std::forward<A>(args))...};
        SendRpc(name, values);
    }
    void SendCommand(std::string_view name, std::span<const reflection::Value> args);
    void SendRpc(std::string_view name, std::span<const reflection::Value> args);

    // The wire id of a declared method: a 32-bit hash of its name.
    static int GetMethodHash(std::string_view name);

    // Hand-built messages: the writer holds a message started with its 16-bit length and type;
    // these finish it and send it. The name is for diagnostics.
    void SendCommandInternal(NetworkWriter& writer, int channelId, std::string_view cmdName);
    void SendRPCInternal(NetworkWriter& writer, int channelId, std::string_view rpcName);
    // Handlers of hand-built messages by id, for behaviours of that class; the reader stands
    // after the net id. The first registration of an id stands. Registrations last for the
    // process, as class descriptions do.
    static void RegisterCommandDelegate(const reflection::ClassInfo& invokeClass, int cmdHash, CmdDelegate func,
                                        bool requiresAuthority = true);
    static void RegisterRpcDelegate(const reflection::ClassInfo& invokeClass, int rpcHash, CmdDelegate func);

protected:
    NetworkBehaviour() = default;
    NetworkBehaviour(const NetworkBehaviour& other) = default;
};

template <class T, class B, class F>
reflection::MemberOptions NetworkBehaviour::Command(reflection::ClassBuilder<T, B>& c, std::string_view name,
                                                    F function, bool requiresAuthority) {
    static_assert(std::is_base_of_v<NetworkBehaviour, T>, "commands belong to network behaviours");
    static_assert(detail::NetworkArguments<F>::ok,
                  "a command returns nothing and takes values that can go over the network");
    detail::DeclareNetworkMethod(reflection::detail::RawTypeName<T>(), name, detail::NetworkCallKind::Command,
                                 requiresAuthority);
    return c.method(name, function);
}

template <class T, class B, class F>
reflection::MemberOptions NetworkBehaviour::ClientRpc(reflection::ClassBuilder<T, B>& c, std::string_view name,
                                                      F function) {
    static_assert(std::is_base_of_v<NetworkBehaviour, T>, "remote calls belong to network behaviours");
    static_assert(detail::NetworkArguments<F>::ok,
                  "a remote call returns nothing and takes values that can go over the network");
    detail::DeclareNetworkMethod(reflection::detail::RawTypeName<T>(), name, detail::NetworkCallKind::Rpc, false);
    return c.method(name, function);
}

}  // namespace engine
