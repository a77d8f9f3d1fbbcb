// The loopback wire, the server and client peers, and the dispatch of arrived messages.

#include "engine/networking/NetworkSystem.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/networking/ClientScene.h"
#include "engine/networking/LoopbackNetwork.h"
#include "engine/networking/MsgType.h"
#include "engine/networking/NetworkClient.h"
#include "engine/networking/NetworkConnection.h"
#include "engine/networking/NetworkIdentity.h"
#include "engine/networking/NetworkManager.h"
#include "engine/networking/NetworkReader.h"
#include "engine/networking/NetworkServer.h"
#include "engine/networking/NetworkWriter.h"
#include "engine/runtime/FrameHooks.h"

namespace engine {
namespace detail {

// One message waiting on the wire between peers that are not linked as host. Sender and receiver
// are kept as address text rather than pointers, so Route looks the receiver up at delivery time
// and a peer that closed in between simply no longer matches. The bytes include the four header
// bytes.
struct NetworkPacket {
    std::string from;
    std::string to;
    int channel = 0;
    std::vector<std::uint8_t> bytes;
};

namespace {

// A call handler registered under a hash. func gets the reader and takes its own arguments from
// it, while invokeClass tells HandleCall which behaviour of the addressed object the call is for.
struct DelegateEntry {
    const reflection::ClassInfo* invokeClass = nullptr;
    NetworkBehaviour::CmdDelegate func;
    bool requiresAuthority = true;
};

// A call found through reflection instead of a registered function. The class name is kept next to
// the method name because the hash is made from the method name alone, so unrelated classes can
// land on the same hash.
struct DeclaredMethod {
    std::string className;  // with namespaces, as the class description has it
    std::string methodName;
    NetworkCallKind kind = NetworkCallKind::Command;
    bool requiresAuthority = true;
};

// Lasts for the process, as the class descriptions that fill it do.
struct Registry {
    // Commands and remote calls have separate tables, so a hash that arrives in a command message
    // is not looked up among the remote calls, or the other way round.
    std::map<int, DelegateEntry> commands;
    std::map<int, DelegateEntry> rpcs;
    // A list per hash: same-named methods of different classes share one, and FindDeclared picks
    // the entry that fits the behaviour's class chain.
    std::map<int, std::vector<DeclaredMethod>> declared;
};

// Built on the first call, so code that registers during static initialisation finds it whatever
// order the translation units start in. ResetAll does not touch it.
Registry& registry() {
    static Registry r;
    return r;
}

// The call being run at the moment. HandleCall sets it around the invocation and Sender reads it,
// which is how a behaviour learns which connection called it.
struct Delivery {
    const NetworkBehaviour* target = nullptr;
    NetworkConnection* sender = nullptr;
};

// What the networking keeps for one run, in one struct so that ResetAll can drop it in one
// assignment. The raw connection pointers here point into connections, whose entries are kept
// after a link closes; a handler holding a closed connection therefore still has a live object
// until the reset.
struct State {
    bool serverActive = false;
    std::string listenAddress;
    int port = 0;
    std::vector<NetworkConnection*> serverConnections;  // open, in order made
    NetworkConnection* localConnection = nullptr;       // server side of the host's link
    // Keyed by net id. A Ref can come back null once its object is gone, so code that walks the
    // map tests each one.
    std::map<std::uint32_t, Ref<NetworkIdentity>> objects;
    std::uint32_t nextNetId = 1;
    std::map<std::int16_t, NetworkMessageDelegate> serverHandlers;

    // A client's place in this vector is its index_, and connections and client copies refer to it
    // by that number. Entries must not be removed or reordered during a run, or ClientAt would
    // answer the wrong client.
    std::vector<std::unique_ptr<NetworkClient>> clients;
    std::vector<std::unique_ptr<NetworkConnection>> connections;  // every one made this run
    std::deque<NetworkPacket> queue;
    // Counts up for links made in Route, both a client's link on the server and a client's link to
    // another client, so the ids on the server can have gaps. The host's link uses 0, and a client
    // that awaits its answer has -1.
    int nextConnectionId = 1;
    std::map<std::string, Ref<GameObject>, std::less<>> prefabs;
    Delivery delivery;
    NetworkManager* manager = nullptr;
};

State& state() {
    static State s;
    return s;
}

// Destroys the clients and connections too, so pointers to them from the old run must not be used
// afterwards. Registered calls survive, because they live in the registry.
void ResetAll() { state() = State(); }

// Through unsigned, so that negative hashes print as their bit pattern: -1 becomes 0xFFFFFFFF.
// That is ten characters and the terminator, which fits the buffer.
std::string Hex(int id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(id));
    return text;
}

std::string Who(const NetworkConnection* conn) {
    if (!conn) return "no connection";
    return "connection " + std::to_string(conn->connectionId()) + " (" + conn->address() + ")";
}

std::string ObjectText(const NetworkIdentity& id) {
    return "'" + id.gameObject()->name() + "' (netId " + id.netId().ToString() + ")";
}

// Runs user code and logs whatever it throws, so the caller carries on with its own work.
// CloseServerConnection relies on this: a throwing OnServerDisconnect must not keep the
// connection's remaining objects from being destroyed.
template <class F>
void Guarded(const Object* context, F&& body) {
    try {
        body();
    } catch (...) {
        Ref<const Object> alive(context);
        Debug::LogException(std::current_exception(), alive.get());
    }
}

std::vector<NetworkBehaviour*> BehavioursOf(const NetworkIdentity& id) {
    return id.gameObject()->GetComponents<NetworkBehaviour>();
}

// The address and port keep their last values after a shutdown, so callers check serverActive
// before they match a packet against this text.
std::string ServerAddress() { return state().listenAddress + ":" + std::to_string(state().port); }

std::string NormalisedHost(std::string_view host) {
    if (host == "127.0.0.1" || host == "localhost" || host.empty()) return "localhost";
    return std::string(host);
}

// Splits a message into its type and a reader over its body. The header is a 16-bit body length
// followed by a 16-bit type, both low byte first. On false the body is left alone, but the type
// may already be filled in, so it counts only when the answer is true.
bool OpenMessage(const std::vector<std::uint8_t>& bytes, const std::string& who, std::int16_t& type,
                 NetworkReader& body) {
    if (bytes.size() < 4) {
        Debug::LogError("Network message from " + who + ": " + std::to_string(bytes.size()) +
                        " bytes are too few for a header; ignored.");
        return false;
    }
    NetworkReader header(std::span<const std::uint8_t>(bytes.data(), 4));
    const std::uint16_t length = header.ReadUInt16();
    type = header.ReadInt16();
    // The length must match exactly, since a packet holds one message: a 6-byte message has to say
    // 2. Both a cut-off body and extra bytes at the end are refused.
    if (length != bytes.size() - 4) {
        Debug::LogError("Network message type " + std::to_string(type) + " from " + who + ": the length field says " +
                        std::to_string(length) + " but " + std::to_string(bytes.size() - 4) +
                        " bytes follow; ignored.");
        return false;
    }
    body = NetworkReader(std::span<const std::uint8_t>(bytes.data() + 4, bytes.size() - 4));
    return true;
}

std::string ClassNameOf(NetworkCallKind kind) { return kind == NetworkCallKind::Command ? "Command" : "RPC"; }

// The declared method (kind, hash) that a behaviour's class or a base declares.
const reflection::MethodInfo* FindDeclared(const NetworkBehaviour& behaviour, NetworkCallKind kind, int hash,
                                           bool* requiresAuthority) {
    auto it = registry().declared.find(hash);
    if (it == registry().declared.end()) return nullptr;
    const reflection::ClassInfo& cls = reflection::ClassOf(behaviour);
    for (const DeclaredMethod& d : it->second) {
        if (d.kind != kind) continue;
        // Walks from the behaviour's own class up to its bases, so a call declared on a base class
        // also works for objects of a derived class.
        for (const reflection::ClassInfo* c = &cls; c; c = c->base()) {
            if (c->fullName() != d.className) continue;
            // The method is taken from the most derived class's list but must have been declared
            // by the class in the entry. A method of the same name that another class in the chain
            // declares does not match.
            for (const reflection::MethodInfo* m : cls.methods())
                if (m->name() == d.methodName && m->declaringClass().fullName() == d.className) {
                    // Written on a match and left alone otherwise, so the caller's starting value
                    // holds when nothing is found.
                    if (requiresAuthority) *requiresAuthority = d.requiresAuthority;
                    return m;
                }
        }
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void EnsureNetworkHooks() {
    // The flag sits outside State on purpose: the hooks last for the process, and if a reset
    // cleared it, the next run would add DeliverQueued a second time and deliver twice a frame.
    static bool registered = false;
    if (registered) return;
    registered = true;
    FrameHooks::Add(FramePhase::FrameStart, &NetworkAccess::DeliverQueued, -50);
    FrameHooks::AddReset(&ResetAll);
}

// Gives a reference so that the caller can also set or clear the manager. It stays valid over a
// reset, which assigns to the same State object.
NetworkManager*& NetworkAccess::Manager() { return state().manager; }

// ----- connections and the wire --------------------------------------------------------------

NetworkConnection* NetworkAccess::MakeConnection(int id, std::string address, std::string localAddress, bool local,
                                                 bool serverSide, int clientIndex) {
    // address is the far end and localAddress the near end; Transmit copies them into a packet's
    // to and from. Server-side links carry a client index of -1. The state owns the connection,
    // and the pointer returned stays good until the reset.
    auto conn = std::unique_ptr<NetworkConnection>(new NetworkConnection());
    conn->id_ = id;
    conn->address_ = std::move(address);
    conn->localAddress_ = std::move(localAddress);
    conn->local_ = local;
    conn->serverSide_ = serverSide;
    conn->clientIndex_ = clientIndex;
    conn->connected_ = true;
    NetworkConnection* raw = conn.get();
    state().connections.push_back(std::move(conn));
    return raw;
}

// Also answers clients that have closed, so callers that need a live one test active_ themselves.
// Any index outside the list, such as the -1 of a server-side link, gives null.
NetworkClient* NetworkAccess::ClientAt(int index) {
    State& s = state();
    if (index < 0 || index >= static_cast<int>(s.clients.size())) return nullptr;
    return s.clients[static_cast<std::size_t>(index)].get();
}

// Closed host clients stay in the list, so the active test is what picks the current one after the
// host was stopped and started again.
NetworkClient* NetworkAccess::LocalClient() {
    for (auto& c : state().clients)
        if (c->local_ && c->active_) return c.get();
    return nullptr;
}

// Sends one finished message. On the host's link the receiver runs inside this call; on other
// links the bytes wait in the queue for the next DeliverQueued. True therefore means the message
// was accepted, not that a handler took it.
bool NetworkAccess::Transmit(NetworkConnection& conn, std::vector<std::uint8_t> bytes, int channelId) {
    EnsureNetworkHooks();
    if (!conn.connected_) {
        Debug::LogError("Cannot send on " + Who(&conn) + ": it is closed.");
        return false;
    }
    if (channelId < 0) {
        Debug::LogError("Cannot send on " + Who(&conn) + ": channel " + std::to_string(channelId) + " does not exist.");
        return false;
    }
    if (conn.local_) {
        // The host's own link: no wire in between.
        if (conn.serverSide_) {
            // The receiving half is passed on, not conn: each side of the host's link has its own
            // connection object, and handlers must see the one that belongs to their side.
            if (NetworkClient* client = LocalClient()) ClientReceive(*client, *client->connection_, bytes, channelId);
        } else if (state().localConnection) {
            ServerReceive(*state().localConnection, bytes, channelId);
        }
        return true;
    }
    state().queue.push_back(NetworkPacket{conn.localAddress_, conn.address_, channelId, std::move(bytes)});
    return true;
}

void NetworkAccess::DeliverQueued() {
    State& s = state();
    // Only what was sent before this frame: answers go out on the next one.
    std::deque<NetworkPacket> batch;
    // Swapping empties the queue before anything runs, so handlers can send while the batch is
    // being walked. A client's Connect handled in one frame puts the answer in the fresh queue,
    // and the client sees it a frame later.
    batch.swap(s.queue);
    for (NetworkPacket& p : batch) Route(p);
}

// Finds the receiver by address: first the active server, then the active clients, and last the
// sender itself when nobody is there to take its connection attempt.
void NetworkAccess::Route(NetworkPacket& p) {
    State& s = state();
    if (s.serverActive && p.to == ServerAddress()) {
        NetworkConnection* conn = nullptr;
        // Closed links are no longer in this list. A client that left and connects again from the
        // same address therefore gets a new connection with a new id, and nothing of the old one
        // carries over.
        for (NetworkConnection* c : s.serverConnections)
            if (!c->local_ && c->address_ == p.from) conn = c;
        if (!conn) {
            std::int16_t type = 0;
            NetworkReader body;
            if (!OpenMessage(p.bytes, p.from, type, body)) return;
            // A link on the server starts with a Connect message. The message is opened here just
            // to look at its type; ServerReceive gets the whole packet and opens it again.
            if (type != MsgType::Connect) {
                Debug::LogError("Network message type " + std::to_string(type) + " from " + p.from +
                                ", which has not connected; ignored.");
                return;
            }
            conn = MakeConnection(s.nextConnectionId++, p.from, ServerAddress(), false, true, -1);
            s.serverConnections.push_back(conn);
        }
        ServerReceive(*conn, p.bytes, p.channel);
        return;
    }
    for (auto& c : s.clients) {
        if (!c->active_ || c->address_ != p.to) continue;
        NetworkConnection* conn = nullptr;
        // Bytes from the server this client connected to arrive on connection_. Bytes from anyone
        // else get a connection of their own, and ClientReceive compares the two pointers to tell
        // whether the server is speaking.
        if (c->connection_ && c->connection_->connected_ && c->connection_->address_ == p.from) {
            conn = c->connection_;
        } else {
            // Reuses the link made for an earlier message from the same address, so repeated
            // messages from another client do not each add a connection.
            for (auto& known : s.connections)
                if (!known->serverSide_ && known->clientIndex_ == c->index_ && known.get() != c->connection_ &&
                    known->address_ == p.from)
                    conn = known.get();
            if (!conn) conn = MakeConnection(s.nextConnectionId++, p.from, c->address_, false, false, c->index_);
        }
        ClientReceive(*c, *conn, p.bytes, p.channel);
        return;
    }
    // Nobody there: a connection attempt fails, anything else is lost as on a real network.
    for (std::size_t i = 0; i < s.clients.size(); ++i) {
        // The sender is found by its own address, and must still be waiting for an answer from the
        // address that nobody holds. A client that was connected already is not closed here; its
        // packet is just dropped.
        NetworkClient& c = *s.clients[i];
        if (c.active_ && c.address_ == p.from && c.connection_ && c.connection_->address_ == p.to && !c.connected_) {
            Debug::LogError("NetworkClient: no server listens at " + p.to + "; the connection failed.");
            CloseClient(c, true);
        }
    }
}

// ----- the server ----------------------------------------------------------------------------

bool NetworkAccess::Listen(std::string_view address, int port) {
    EnsureNetworkHooks();
    State& s = state();
    if (s.serverActive) {
        Debug::LogError("NetworkServer.Listen: a server is already active at " + ServerAddress() + ".");
        return false;
    }
    // Port 0 is refused too, as no free port is picked here: clients must name the same number to
    // match the server's address.
    if (port < 1 || port > 65535) {
        Debug::LogError("NetworkServer.Listen: port " + std::to_string(port) + " is not between 1 and 65535.");
        return false;
    }
    s.serverActive = true;
    s.listenAddress = NormalisedHost(address);
    s.port = port;
    return true;
}

// Closes the links first, while the server still counts as active, so that code run by
// OnServerDisconnect can still see its objects as spawned. Registered handlers are kept for the
// next Listen.
void NetworkAccess::ShutdownServer() {
    State& s = state();
    if (!s.serverActive) return;
    // A copy, because closing a link takes it out of serverConnections.
    const std::vector<NetworkConnection*> open = s.serverConnections;
    for (NetworkConnection* conn : open) KickConnection(*conn);
    // The map is emptied before the objects are destroyed. When IdentityDestroyed then asks
    // Unspawn to remove one, it finds no entry and returns, so this loop's map stays unchanged and
    // no destroy messages are sent. Remote clients drop their copies on the Disconnect they were
    // sent instead.
    const auto objects = s.objects;
    s.objects.clear();
    for (const auto& [id, ref] : objects)
        if (NetworkIdentity* identity = ref.get()) Object::Destroy(identity->gameObject());
    s.serverActive = false;
    s.serverConnections.clear();
    s.localConnection = nullptr;
}

bool NetworkAccess::ServerActive() { return state().serverActive; }
int NetworkAccess::ServerPort() { return state().serverActive ? state().port : 0; }
std::string NetworkAccess::ServerAddressText() { return state().serverActive ? ServerAddress() : std::string(); }
std::vector<NetworkConnection*> NetworkAccess::ServerConnections() { return state().serverConnections; }
NetworkConnection* NetworkAccess::ServerLocalConnection() { return state().localConnection; }
std::map<std::int16_t, NetworkMessageDelegate>& NetworkAccess::ServerHandlers() { return state().serverHandlers; }

// Answers a separate list, so callers can destroy objects or run user code while they walk it.
// Objects that are already gone are left out.
std::vector<NetworkIdentity*> NetworkAccess::ServerObjects() {
    std::vector<NetworkIdentity*> out;
    for (const auto& [id, ref] : state().objects)
        if (NetworkIdentity* identity = ref.get()) out.push_back(identity);
    return out;
}

NetworkIdentity* NetworkAccess::ServerObject(NetworkInstanceId netId) {
    auto it = state().objects.find(netId.Value);
    return it == state().objects.end() ? nullptr : it->second.get();
}

// Tells one client about one of the server's objects: its copy is made from the shared prefab
// and given the state the server's behaviours serialise.
void NetworkAccess::SendSpawn(NetworkConnection& conn, NetworkIdentity& id) {
    if (conn.local_) return;  // the host's client uses the server's copy
    // The order of the writes below is the format that ClientSpawn reads; a change on one side
    // needs the same change on the other.
    NetworkWriter w;
    w.StartMessage(MsgType::ObjectSpawn);
    w.Write(id.netId_);
    w.Write(id.assetId_);
    w.Write(id.transform()->position());
    w.Write(id.transform()->rotation());
    const bool owned = id.ownerConnectionId_ == conn.id_;
    // Bit 1 says that the receiver owns the object and bit 2 that it is the receiver's player. For
    // one player object its owner gets 3 and other clients get 0; an object handed to a client
    // without being a player gives that client 1.
    w.Write(static_cast<std::uint8_t>((owned ? 1 : 0) | (owned && id.player_ ? 2 : 0)));
    w.Write(owned ? id.playerControllerId_ : static_cast<std::int16_t>(-1));
    const std::vector<NetworkBehaviour*> behaviours = BehavioursOf(id);
    w.WritePackedUInt32(static_cast<std::uint32_t>(behaviours.size()));
    // Each behaviour writes into its own buffer, which is sent with its size in front. If one
    // reads fewer or more bytes than it wrote, the states after it still start in the right place.
    // If OnSerialize throws, the bytes written up to then are sent.
    for (NetworkBehaviour* b : behaviours) {
        NetworkWriter part;
        Guarded(b, [&] { b->OnSerialize(part, true); });
        w.WritePackedUInt32(static_cast<std::uint32_t>(part.AsArray().size()));
        w.WriteBytes(part.AsArray());
    }
    w.FinishMessage();
    Transmit(conn, w.ToArray(), 0);
}

// The common path for plain objects, objects handed to a client, and players; a null owner means
// the server keeps the object. The checks come before any change, so a false answer leaves the
// object as it was. For an object that is already spawned, a call without an owner changes nothing
// and answers true.
bool NetworkAccess::Spawn(GameObject* go, NetworkConnection* owner, bool player, std::int16_t playerControllerId) {
    EnsureNetworkHooks();
    State& s = state();
    if (!go) {
        Debug::LogError("NetworkServer.Spawn: the object is null.");
        return false;
    }
    if (!s.serverActive) {
        Debug::LogError("NetworkServer.Spawn of '" + go->name() + "': no server is active.");
        return false;
    }
    NetworkIdentity* id = go->GetComponent<NetworkIdentity>();
    if (!id) {
        Debug::LogError("NetworkServer.Spawn of '" + go->name() + "': the object has no NetworkIdentity.");
        return false;
    }
    // Server and clients can share this process, so a client's copy could be passed in by mistake.
    // Its net id belongs to the server's own object.
    if (id->clientIndex_ >= 0) {
        Debug::LogError("NetworkServer.Spawn of '" + go->name() + "': the object is a client's copy.");
        return false;
    }
    if (owner && (!owner->serverSide_ || !owner->connected_)) {
        Debug::LogError("NetworkServer.Spawn of '" + go->name() + "': the owner is not an open server connection.");
        return false;
    }
    // serverCopy_ stays set after an object is unspawned, so the flag alone proves nothing; the
    // map must still hold this very identity. An object that was unspawned and is spawned again
    // takes the path below and gets a new net id.
    const bool spawned = id->serverCopy_ && ServerObject(id->netId_) == id;
    if (owner) {
        // Ownership must be in place before SendSpawn runs, which reads it to work out the flags
        // for each client.
        id->ownerConnectionId_ = owner->id_;
        id->player_ = player;
        id->playerControllerId_ = player ? playerControllerId : static_cast<std::int16_t>(-1);
        if (player)
            owner->players_.push_back(
                PlayerController{playerControllerId, Ref<GameObject>(go), Ref<NetworkIdentity>(id)});
    }
    if (spawned) {
        if (owner) SendOwner(*owner, *id);
        return true;
    }
    id->serverCopy_ = true;
    // The identity goes into the map before it is sent, so that OnSerialize, called by SendSpawn,
    // already sees a spawned object with its id.
    id->netId_ = NetworkInstanceId(s.nextNetId++);
    s.objects[id->netId_.Value] = Ref<NetworkIdentity>(id);
    // Works on a copy because OnSerialize is user code and could close a link. That is also why
    // connected_ is tested again for each one. Clients that are not ready yet get the object when
    // their Ready message arrives.
    const std::vector<NetworkConnection*> open = s.serverConnections;
    for (NetworkConnection* conn : open)
        if (conn->ready_ && conn->connected_) SendSpawn(*conn, *id);
    return true;
}

void NetworkAccess::SendOwner(NetworkConnection& conn, NetworkIdentity& id) {
    // An unready client learns it from its spawn; the host's client reads the server's copy.
    if (!conn.ready_ || conn.local_) return;
    // Sent for an object the client was told about earlier. The queue keeps its order, so the
    // ObjectSpawn message arrives ahead of this one.
    NetworkWriter w;
    w.StartMessage(MsgType::Owner);
    w.Write(id.netId_);
    w.Write(id.playerControllerId_);
    w.Write(id.player_);
    w.FinishMessage();
    Transmit(conn, w.ToArray(), 0);
}

// The object leaves every client; the server's copy stays for the caller to destroy.
void NetworkAccess::Unspawn(NetworkIdentity& id) {
    State& s = state();
    auto it = s.objects.find(id.netId_.Value);
    // Compares the identity as well as the id, so only the object registered under that id can
    // remove it. A second call for the same object ends here, which lets DestroyServerObject and
    // IdentityDestroyed both call this without a second message.
    if (it == s.objects.end() || it->second.get() != &id) return;
    s.objects.erase(it);
    NetworkWriter w;
    w.StartMessage(MsgType::ObjectDestroy);
    w.Write(id.netId_);
    w.FinishMessage();
    const std::vector<NetworkConnection*> open = s.serverConnections;
    for (NetworkConnection* conn : open)
        if (conn->ready_ && conn->connected_ && !conn->local_) Transmit(*conn, w.ToArray(), 0);
    // The object also leaves the player lists of the open connections, the host's included, so no
    // list keeps an entry for a player that is gone.
    for (NetworkConnection* conn : open)
        std::erase_if(conn->players_, [&](const PlayerController& p) { return p.identity.get() == &id; });
}

// Unspawns first, while the identity and its net id can still be read for the message to the
// clients. An object without an identity is simply destroyed.
void NetworkAccess::DestroyServerObject(GameObject* go) {
    if (!go) return;
    if (NetworkIdentity* id = go->GetComponent<NetworkIdentity>()) Unspawn(*id);
    Object::Destroy(go);
}

void NetworkAccess::DestroyPlayers(NetworkConnection& conn) {
    // A copy, since Unspawn erases from players_ on open links and would upset a loop over the
    // list itself.
    const std::vector<PlayerController> players = conn.players_;
    conn.players_.clear();
    for (const PlayerController& p : players)
        if (GameObject* go = p.gameObject.get()) DestroyServerObject(go);
}

// A closed link on the server's side: its players and the objects it owned go with it.
void NetworkAccess::CloseServerConnection(NetworkConnection& conn) {
    State& s = state();
    // Closing happens once: if a callback below disconnects the same link again, that call returns
    // here.
    if (!conn.connected_) return;
    conn.connected_ = false;
    conn.ready_ = false;
    // The link is marked closed and taken off the list before any object goes, so the destroy
    // messages sent below skip it and reach just the remaining clients.
    std::erase(s.serverConnections, &conn);
    if (s.localConnection == &conn) s.localConnection = nullptr;
    // With a manager, its OnServerDisconnect decides what happens to the players; without one they
    // are destroyed here. The loop after it then destroys whatever this connection still owns,
    // such as objects spawned with client authority.
    if (NetworkManager* manager = s.manager)
        Guarded(manager, [&] { manager->OnServerDisconnect(&conn); });
    else
        DestroyPlayers(conn);
    for (NetworkIdentity* id : ServerObjects())
        if (id->ownerConnectionId_ == conn.id_) DestroyServerObject(id->gameObject());
    // The handler runs last and finds the connection's objects already removed. It gets no message
    // body.
    RunServerHandler(MsgType::Disconnect, conn, nullptr, 0);
}

// Ends a link from the server's side and tells the client so. For the host, the client half is
// closed first, with its Disconnect handler run, and then the server half.
void NetworkAccess::KickConnection(NetworkConnection& conn) {
    if (!conn.connected_) return;
    if (conn.local_) {
        if (NetworkClient* client = LocalClient()) CloseClient(*client, true);
        CloseServerConnection(conn);
        return;
    }
    // Must come before the close, because Transmit refuses a closed link. The message waits in the
    // queue and reaches the client on a later delivery.
    Transmit(conn, EmptyMessageBytes(MsgType::Disconnect), 0);
    CloseServerConnection(conn);
}

// Just the header: four bytes with a body length of 0.
std::vector<std::uint8_t> NetworkAccess::EmptyMessageBytes(std::int16_t type) {
    NetworkWriter w;
    w.StartMessage(type);
    w.FinishMessage();
    return w.ToArray();
}

// True means that a handler is registered, even if it threw; callers use false to fall back to
// other handling or to log. A null reader is replaced with an empty one, so handlers can use
// msg.reader without a test.
bool NetworkAccess::RunServerHandler(std::int16_t type, NetworkConnection& conn, NetworkReader* reader, int channel) {
    auto it = state().serverHandlers.find(type);
    if (it == state().serverHandlers.end()) return false;
    NetworkReader empty;
    NetworkMessage msg{type, &conn, reader ? reader : &empty, channel};
    // A copy is called, so a handler may replace or unregister itself while it runs without
    // destroying the function being executed.
    NetworkMessageDelegate handler = it->second;
    try {
        handler(msg);
    } catch (const NetworkReadException& e) {
        Debug::LogError("Network message type " + std::to_string(type) + " from " + Who(&conn) + ": " + e.what() +
                        "; ignored.");
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    return true;
}

// Handles one message that arrived on a known link. Types the networking itself needs are dealt
// with in the switch, and the rest go to registered handlers. Messages for a link that has closed
// are dropped without a log.
void NetworkAccess::ServerReceive(NetworkConnection& conn, const std::vector<std::uint8_t>& bytes, int channel) {
    State& s = state();
    if (!s.serverActive || !conn.connected_) return;
    std::int16_t type = 0;
    NetworkReader body;
    if (!OpenMessage(bytes, Who(&conn), type, body)) return;
    try {
        switch (type) {
            case MsgType::Connect: {
                // The answer with the connection's id goes out before the handler runs, so
                // whatever the handler sends to this client arrives after it.
                NetworkWriter w;
                w.StartMessage(MsgType::Connect);
                w.Write(static_cast<std::int32_t>(conn.id_));
                w.FinishMessage();
                Transmit(conn, w.ToArray(), 0);
                RunServerHandler(type, conn, &body, channel);
                return;
            }
            case MsgType::Disconnect:
                CloseServerConnection(conn);
                return;
            case MsgType::Ready: {
                // A repeated Ready is ignored, or the client would be sent its objects again.
                if (conn.ready_) return;
                // Set before the loop: an object spawned by user code during it is sent by Spawn
                // itself, and it is not in the list being walked, so it goes out once.
                conn.ready_ = true;
                for (NetworkIdentity* id : ServerObjects()) SendSpawn(conn, *id);
                RunServerHandler(type, conn, &body, channel);
                return;
            }
            case MsgType::AddPlayer: {
                // Read before anything else, so a message too short for the id is refused before a
                // handler or the manager is asked. A registered handler takes the place of the
                // manager's OnServerAddPlayer.
                const std::int16_t playerControllerId = body.ReadInt16();
                if (RunServerHandler(type, conn, &body, channel)) return;
                if (NetworkManager* manager = s.manager) {
                    Guarded(manager, [&] { manager->OnServerAddPlayer(&conn, playerControllerId); });
                    return;
                }
                Debug::LogError("AddPlayer from " + Who(&conn) +
                                ": no NetworkManager or handler makes players; ignored.");
                return;
            }
            case MsgType::Command:
                // The null client tells HandleCall to look among the server's objects.
                HandleCall(NetworkCallKind::Command, conn, body, nullptr);
                return;
            default:
                if (!RunServerHandler(type, conn, &body, channel))
                    Debug::LogError("Network message type " + std::to_string(type) + " from " + Who(&conn) +
                                    ": the server has no handler for it; ignored.");
        }
    } catch (const NetworkReadException& e) {
        // Reached when the fields read above run past the end. Handlers have their own catch in
        // RunServerHandler.
        Debug::LogError("Network message type " + std::to_string(type) + " from " + Who(&conn) + ": " + e.what() +
                        "; ignored.");
    }
}

// ----- clients -------------------------------------------------------------------------------

NetworkClient* NetworkAccess::CreateClient(bool local) {
    EnsureNetworkHooks();
    State& s = state();
    auto client = std::unique_ptr<NetworkClient>(new NetworkClient());
    // The index is the position this client is about to take, so it must be set right before the
    // push.
    client->index_ = static_cast<int>(s.clients.size());
    client->local_ = local;
    int remote = 1;
    // Counts the remote clients made so far, closed ones included, so addresses are not reused:
    // after a host client and client-1 comes client-2. Route depends on each remote client having
    // its own address.
    for (const auto& c : s.clients) remote += c->local_ ? 0 : 1;
    client->address_ = local ? "localClient" : "client-" + std::to_string(remote);
    s.clients.push_back(std::move(client));
    return s.clients.back().get();
}

std::vector<NetworkClient*> NetworkAccess::Clients() {
    std::vector<NetworkClient*> out;
    for (auto& c : state().clients)
        if (c->active_) out.push_back(c.get());
    return out;
}

// Starts a connection and returns at once. active_ is set here, but connected_ waits for the
// server's answer; if no server is there, Route closes the client again. After a close the same
// client can connect anew and keeps its address.
void NetworkAccess::Connect(NetworkClient& client, std::string_view host, int port) {
    if (client.active_) {
        Debug::LogError("NetworkClient.Connect: client " + client.address_ + " is connected or connecting already.");
        return;
    }
    if (client.local_) {
        Debug::LogError("NetworkClient.Connect: the host's own client is linked to its server already.");
        return;
    }
    client.serverIp_ = std::string(host);
    client.serverPort_ = port;
    client.active_ = true;
    client.connected_ = false;
    // The id is a placeholder until the server's answer brings the real one. The host is
    // normalised in the same way as in Listen, so the two texts can match.
    client.connection_ = MakeConnection(-1, NormalisedHost(host) + ":" + std::to_string(port), client.address_, false,
                                        false, client.index_);
    Transmit(*client.connection_, EmptyMessageBytes(MsgType::Connect), 0);
}

// Links a new client to the server in this process without any messages: both halves are made
// already open, and Transmit passes between them directly. One such link can exist at a time.
NetworkClient* NetworkAccess::ConnectLocal() {
    EnsureNetworkHooks();
    State& s = state();
    if (!s.serverActive) {
        Debug::LogError("ClientScene.ConnectLocalServer: no server is active.");
        return nullptr;
    }
    if (s.localConnection) {
        Debug::LogError("ClientScene.ConnectLocalServer: the server has its own client already.");
        return nullptr;
    }
    NetworkClient* client = CreateClient(true);
    client->active_ = true;
    client->connected_ = true;
    client->serverIp_ = s.listenAddress;
    client->serverPort_ = s.port;
    s.localConnection = MakeConnection(0, client->address_, ServerAddress(), true, true, -1);
    // Goes in front of clients that joined earlier, which keeps the host's link first in the
    // public list.
    s.serverConnections.insert(s.serverConnections.begin(), s.localConnection);
    client->connection_ = MakeConnection(0, ServerAddress(), client->address_, true, false, client->index_);
    NetworkConnection& conn = *s.localConnection;
    // No Connect message travels on this link, so the server's handler is called by hand. The
    // client's own Connect handler is not run here.
    RunServerHandler(MsgType::Connect, conn, nullptr, 0);
    return client;
}

// The client's side of leaving. Its Disconnect handler is not run, since the caller asked for this
// itself.
void NetworkAccess::DisconnectClient(NetworkClient& client) {
    if (!client.active_) return;
    if (client.local_) {
        // On the host the server half closes directly, while the client half is still active.
        if (NetworkConnection* conn = state().localConnection) CloseServerConnection(*conn);
        CloseClient(client, false);
        return;
    }
    // Sent before CloseClient, which marks the link closed and would make Transmit refuse it.
    if (client.connection_ && client.connection_->connected_)
        Transmit(*client.connection_, EmptyMessageBytes(MsgType::Disconnect), 0);
    CloseClient(client, false);
}

// The client's link is gone: its copies of the server's objects go too.
void NetworkAccess::CloseClient(NetworkClient& client, bool notify) {
    if (!client.active_) return;
    // Cleared first, so a handler that disconnects the client again gets no second round.
    client.active_ = false;
    client.connected_ = false;
    NetworkConnection* conn = client.connection_;
    if (conn) conn->connected_ = false;
    // Also closes links to other clients, and older links that this client once had.
    for (auto& c : state().connections)
        if (!c->serverSide_ && c->clientIndex_ == client.index_) c->connected_ = false;
    // Copied and emptied first, because IdentityDestroyed erases from objects_ while the copies
    // are being destroyed. The host's client works on the server's map instead, so closing it this
    // way leaves the server's objects standing.
    const auto objects = client.objects_;
    client.objects_.clear();
    for (const auto& [id, ref] : objects)
        if (NetworkIdentity* identity = ref.get()) Object::Destroy(identity->gameObject());
    if (notify && conn) RunClientHandler(client, MsgType::Disconnect, *conn, nullptr, 0);
}

bool NetworkAccess::RunClientHandler(NetworkClient& client, std::int16_t type, NetworkConnection& conn,
                                     NetworkReader* reader, int channel) {
    // Handlers are not cleared when a client closes, so a client that connects again finds them
    // still registered.
    auto it = client.handlers_.find(type);
    if (it == client.handlers_.end()) return false;
    NetworkReader empty;
    NetworkMessage msg{type, &conn, reader ? reader : &empty, channel};
    NetworkMessageDelegate handler = it->second;
    try {
        handler(msg);
    } catch (const NetworkReadException& e) {
        Debug::LogError("Network message type " + std::to_string(type) + " from " + Who(&conn) + ": " + e.what() +
                        "; ignored.");
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    return true;
}

// An active client may send before it is connected. Its Connect message is ahead in the queue, so
// a Ready sent right after Connect reaches a server that already knows the link.
bool NetworkAccess::SendFromClient(NetworkClient& client, std::vector<std::uint8_t> bytes, int channelId) {
    if (!client.active_ || !client.connection_) {
        Debug::LogError("NetworkClient " + client.address_ + " is not connected; nothing was sent.");
        return false;
    }
    return Transmit(*client.connection_, std::move(bytes), channelId);
}

// The host's client has no copies of its own, so the same net id gives the very object the server
// uses.
NetworkIdentity* NetworkAccess::ClientObject(const NetworkClient& client, NetworkInstanceId netId) {
    if (client.local_) return ServerObject(netId);
    auto it = client.objects_.find(netId.Value);
    return it == client.objects_.end() ? nullptr : it->second.get();
}

std::vector<NetworkIdentity*> NetworkAccess::ClientObjects(const NetworkClient& client) {
    // A stopped host client sees nothing, even though the server's objects may still exist.
    if (client.local_) return client.active_ ? ServerObjects() : std::vector<NetworkIdentity*>();
    std::vector<NetworkIdentity*> out;
    for (const auto& [id, ref] : client.objects_)
        if (NetworkIdentity* identity = ref.get()) out.push_back(identity);
    return out;
}

void NetworkAccess::ClientReceive(NetworkClient& client, NetworkConnection& conn,
                                  const std::vector<std::uint8_t>& bytes, int channel) {
    if (!client.active_) return;
    std::int16_t type = 0;
    NetworkReader body;
    if (!OpenMessage(bytes, Who(&conn), type, body)) return;
    const bool fromServer = &conn == client.connection_;
    try {
        // The first switch settles who may speak. Types that change connections or objects count
        // only when they come from the server; any other type goes to the client's handlers
        // whoever sent it, and those can look at msg.conn.
        switch (type) {
            case MsgType::Connect:
            case MsgType::Disconnect:
            case MsgType::ObjectSpawn:
            case MsgType::ObjectDestroy:
            case MsgType::Owner:
            case MsgType::Rpc:
                if (!fromServer) {
                    Debug::LogError("Network message type " + std::to_string(type) + " from " + Who(&conn) +
                                    ", which is not the server; ignored.");
                    return;
                }
                break;
            default:
                if (!RunClientHandler(client, type, conn, &body, channel))
                    Debug::LogError("Network message type " + std::to_string(type) + " from " + Who(&conn) +
                                    ": client " + client.address_ + " has no handler for it; ignored.");
                return;
        }
        switch (type) {
            case MsgType::Connect:
                // A second answer is ignored, so the id stays and the Connect handler does not run
                // twice.
                if (client.connected_) return;
                conn.id_ = body.ReadInt32();
                client.connected_ = true;
                RunClientHandler(client, type, conn, &body, channel);
                return;
            case MsgType::Disconnect:
                CloseClient(client, true);
                return;
            case MsgType::ObjectSpawn:
                ClientSpawn(client, body);
                return;
            case MsgType::ObjectDestroy: {
                const NetworkInstanceId netId = body.ReadNetworkId();
                auto it = client.objects_.find(netId.Value);
                // An unknown id is passed over quietly. The client may have no copy, for example
                // because no prefab was registered when the spawn arrived.
                if (it == client.objects_.end()) return;
                NetworkIdentity* id = it->second.get();
                // Erased before the object is destroyed, so IdentityDestroyed finds no entry to
                // remove.
                client.objects_.erase(it);
                if (!id) return;
                Object::Destroy(id->gameObject());
                return;
            }
            case MsgType::Owner: {
                const NetworkInstanceId netId = body.ReadNetworkId();
                const std::int16_t playerControllerId = body.ReadInt16();
                const bool player = body.ReadBoolean();
                NetworkIdentity* id = ClientObject(client, netId);
                if (!id) {
                    Debug::LogError("Ownership of netId " + netId.ToString() + " from " + Who(&conn) + ": client " +
                                    client.address_ + " has no such object; ignored.");
                    return;
                }
                id->clientAuthority_ = true;
                id->player_ = player;
                id->playerControllerId_ = playerControllerId;
                return;
            }
            case MsgType::Rpc:
                HandleCall(NetworkCallKind::Rpc, conn, body, &client);
                return;
            default:
                return;
        }
    } catch (const NetworkReadException& e) {
        Debug::LogError("Network message type " + std::to_string(type) + " from " + Who(&conn) + ": " + e.what() +
                        "; ignored.");
    }
}

void NetworkAccess::ClientSpawn(NetworkClient& client, NetworkReader& body) {
    // The whole message is read before anything is made, so a message that breaks off throws
    // without leaving a half-built object behind. The reads follow the writes in SendSpawn.
    const NetworkInstanceId netId = body.ReadNetworkId();
    const std::string assetId = body.ReadString();
    const Vector3 position = body.ReadVector3();
    const Quaternion rotation = body.ReadQuaternion();
    const std::uint8_t flags = body.ReadByte();
    const std::int16_t playerControllerId = body.ReadInt16();
    const std::uint32_t count = body.ReadPackedUInt32();
    std::vector<std::vector<std::uint8_t>> parts;
    // The count is not used to reserve memory. Each state takes at least one byte for its size, so
    // a count larger than the message can hold soon runs out of bytes and throws.
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t size = body.ReadPackedUInt32();
        // Compared while still unsigned, because a size above the int range would turn negative in
        // the cast below.
        if (size > static_cast<std::uint32_t>(body.remaining()))
            throw NetworkReadException("NetworkReader: a spawn state of " + std::to_string(size) + " bytes, " +
                                       std::to_string(body.remaining()) + " are left");
        parts.push_back(body.ReadBytes(static_cast<int>(size)));
    }
    // A second spawn of an id this client has is ignored, and the existing copy keeps its state.
    if (client.objects_.count(netId.Value)) return;
    GameObject* prefab = nullptr;
    if (auto it = state().prefabs.find(assetId); it != state().prefabs.end()) prefab = it->second.get();
    if (!prefab) {
        Debug::LogError("Spawn of netId " + netId.ToString() + " on client " + client.address_ +
                        ": no prefab with asset id '" + assetId + "' is registered; ignored.");
        return;
    }
    GameObject* go = Object::Instantiate(prefab, position, rotation);
    NetworkIdentity* id = go ? go->GetComponent<NetworkIdentity>() : nullptr;
    if (!id) return;
    // Id, client index and map entry are all set before OnDeserialize runs, since Spawned needs
    // the three of them; without them the behaviours would look unspawned while they read their
    // state.
    id->netId_ = netId;
    id->clientIndex_ = client.index_;
    id->clientAuthority_ = (flags & 1) != 0;
    id->player_ = (flags & 2) != 0;
    id->playerControllerId_ = playerControllerId;
    client.objects_[netId.Value] = Ref<NetworkIdentity>(id);
    const std::vector<NetworkBehaviour*> behaviours = BehavioursOf(*id);
    // States are matched to behaviours by position, so the prefab should have its behaviours in
    // the same order as the server's object. With three states and two behaviours, the first two
    // are used and the third is dropped.
    for (std::size_t i = 0; i < behaviours.size() && i < parts.size(); ++i) {
        NetworkBehaviour* b = behaviours[i];
        NetworkReader reader(std::move(parts[i]));
        // A failure is logged for the one behaviour and the loop goes on. The object stays, and
        // the others still get their state.
        try {
            b->OnDeserialize(reader, true);
        } catch (const NetworkReadException& e) {
            Debug::LogError("Spawn state of " + ObjectText(*id) + " for " + reflection::ClassOf(*b).name() + ": " +
                            e.what() + ".");
        } catch (...) {
            Debug::LogException(std::current_exception(), b);
        }
    }
}

// ----- commands and remote calls -------------------------------------------------------------

std::string NetworkAccess::CallName(NetworkCallKind kind, int hash) {
    // Finds a readable name for log lines. The hash came from a peer and may be unknown, so the
    // last choice is the bare number.
    Registry& r = registry();
    const auto& delegates = kind == NetworkCallKind::Command ? r.commands : r.rpcs;
    if (auto it = delegates.find(hash); it != delegates.end())
        return ClassNameOf(kind) + " " + Hex(hash) + " of " + it->second.invokeClass->name();
    if (auto it = r.declared.find(hash); it != r.declared.end())
        for (const DeclaredMethod& d : it->second)
            if (d.kind == kind) return ClassNameOf(kind) + " " + d.methodName;
    return ClassNameOf(kind) + " " + Hex(hash);
}

void NetworkAccess::HandleCall(NetworkCallKind kind, NetworkConnection& conn, NetworkReader& body,
                               NetworkClient* client) {
    // A call starts with the packed hash and the object's net id, then its arguments. The casts
    // bring negative hashes back: -1 travels as 0xFFFFFFFF in five bytes and is -1 again here.
    const int hash = static_cast<int>(body.ReadPackedUInt32());
    const NetworkInstanceId netId = body.ReadNetworkId();
    const std::string name = CallName(kind, hash);
    NetworkIdentity* id = client ? ClientObject(*client, netId) : ServerObject(netId);
    // Just a warning, because a call can be on its way when its object is destroyed.
    if (!id) {
        Debug::LogWarning(name + " for netId " + netId.ToString() + " from " + Who(&conn) + ": " +
                          (client ? "client " + client->address_ : std::string("the server")) +
                          " has no such object; ignored.");
        return;
    }
    Registry& r = registry();
    const auto& delegates = kind == NetworkCallKind::Command ? r.commands : r.rpcs;
    NetworkBehaviour* target = nullptr;
    const DelegateEntry* entry = nullptr;
    const reflection::MethodInfo* method = nullptr;
    bool requiresAuthority = kind == NetworkCallKind::Command;
    // Registered functions come before methods found by reflection. The first behaviour of the
    // fitting class receives the call.
    if (auto it = delegates.find(hash); it != delegates.end()) {
        entry = &it->second;
        requiresAuthority = kind == NetworkCallKind::Command && entry->requiresAuthority;
        for (NetworkBehaviour* b : BehavioursOf(*id))
            if (entry->invokeClass->isInstance(b)) {
                target = b;
                break;
            }
        if (!target) {
            Debug::LogError(name + " on " + ObjectText(*id) + ": the object has no " + entry->invokeClass->name() +
                            "; ignored.");
            return;
        }
    } else {
        for (NetworkBehaviour* b : BehavioursOf(*id))
            if ((method = FindDeclared(*b, kind, hash, &requiresAuthority))) {
                target = b;
                break;
            }
        if (!target) {
            Debug::LogError(name + " on " + ObjectText(*id) + " from " + Who(&conn) +
                            ": no behaviour of the object declares it; ignored.");
            return;
        }
        if (kind == NetworkCallKind::Rpc) requiresAuthority = false;
    }
    if (requiresAuthority) {
        // A command needs the owner's connection, or the host's link when nobody owns the object.
        // With owner 2, a command from connection 3 is refused, and so is one from the host. This
        // comes before the arguments are decoded, so a refused caller does not get that far.
        const bool owner = id->ownerConnectionId_ == conn.id_ || (conn.local_ && id->ownerConnectionId_ < 0);
        if (!owner) {
            Debug::LogError(name + " on " + ObjectText(*id) + " from " + Who(&conn) +
                            " refused: that connection has no authority over the object.");
            return;
        }
    }
    std::vector<reflection::Value> args;
    if (method) {
        try {
            // For reflected methods, every argument is decoded and the body must be used up before
            // the method is called, so a malformed call does not run in part. Registered functions
            // read the body themselves and may have started when a read fails.
            args = DecodeArguments(*method, body, client);
            if (body.remaining() != 0)
                throw NetworkReadException("NetworkReader: " + std::to_string(body.remaining()) +
                                           " bytes are left after the arguments");
        } catch (const NetworkReadException& e) {
            Debug::LogError(name + " on " + ObjectText(*id) + " from " + Who(&conn) + ": " + e.what() + "; ignored.");
            return;
        }
    }
    State& s = state();
    // Calls can nest: on the host's link a command sent from inside another runs at once. Putting
    // the saved value back lets the outer call ask for its own sender again once the inner one
    // returns.
    const Delivery saved = s.delivery;
    s.delivery = Delivery{target, &conn};
    try {
        if (entry)
            entry->func(target, body);
        else
            method->invoke(target, args);
    } catch (const NetworkReadException& e) {
        // Nothing thrown by a call leaves this method, so the other packets of the batch are still
        // delivered.
        Debug::LogError(name + " on " + ObjectText(*id) + " from " + Who(&conn) + ": " + e.what() + "; ignored.");
    } catch (...) {
        Ref<const Object> alive(target);
        Debug::LogException(std::current_exception(), alive.get());
    }
    state().delivery = saved;
}

std::vector<reflection::Value> NetworkAccess::DecodeArguments(const reflection::MethodInfo& method,
                                                              NetworkReader& reader, NetworkClient* client) {
    // Reads one value for each parameter, in order. Each case must take the same bytes that
    // EncodeArgument writes for that kind.
    std::vector<reflection::Value> args;
    for (const reflection::TypeInfo* type : method.parameterTypes()) {
        switch (type->kind()) {
            case reflection::TypeKind::Bool:
                args.emplace_back(reader.ReadBoolean());
                break;
            case reflection::TypeKind::Int:
                args.emplace_back(reader.ReadInt32());
                break;
            case reflection::TypeKind::Float:
                args.emplace_back(reader.ReadSingle());
                break;
            case reflection::TypeKind::Double:
                args.emplace_back(reader.ReadDouble());
                break;
            case reflection::TypeKind::String:
                args.emplace_back(reader.ReadString());
                break;
            case reflection::TypeKind::Vector2:
                args.emplace_back(reader.ReadVector2());
                break;
            case reflection::TypeKind::Vector3:
                args.emplace_back(reader.ReadVector3());
                break;
            case reflection::TypeKind::Vector4:
                args.emplace_back(reader.ReadVector4());
                break;
            case reflection::TypeKind::Quaternion:
                args.emplace_back(reader.ReadQuaternion());
                break;
            case reflection::TypeKind::Color:
                args.emplace_back(reader.ReadColor());
                break;
            case reflection::TypeKind::Object: {
                // An object arrives as a net id and is looked up on the receiving side, so a
                // client gets its own copy and the server its original. The parameter's class then
                // picks the game object itself or its first component of that class. An empty or
                // unknown id gives null rather than an error.
                const NetworkInstanceId netId = reader.ReadNetworkId();
                NetworkIdentity* id = netId.IsEmpty() ? nullptr
                                      : client        ? ClientObject(*client, netId)
                                                      : ServerObject(netId);
                Object* found = nullptr;
                const reflection::ClassInfo* wanted = type->objectClass();
                if (id && wanted) {
                    if (wanted->isInstance(id->gameObject())) {
                        found = id->gameObject();
                    } else {
                        for (Component* c : id->gameObject()->GetComponents<Component>())
                            if (wanted->isInstance(c)) {
                                found = c;
                                break;
                            }
                    }
                }
                // The value is built from a GameObject or Component pointer, not from a plain
                // Object, so the cast comes first.
                if (auto* go = dynamic_cast<GameObject*>(found))
                    args.emplace_back(go);
                else if (auto* component = dynamic_cast<Component*>(found))
                    args.emplace_back(component);
                else
                    args.emplace_back(nullptr);
                break;
            }
            default:
                // Caught in HandleCall, which logs it and skips the call.
                throw NetworkReadException("a parameter of type " + type->name() + " cannot come over the network");
        }
    }
    return args;
}

// Writes one argument by the kind of the value itself, whereas DecodeArguments goes by the
// parameter's declared type. SendDeclared checks the arguments against the method before it calls
// this.
void NetworkAccess::EncodeArgument(NetworkWriter& w, const reflection::Value& v) {
    switch (v.type().kind()) {
        case reflection::TypeKind::Bool:
            w.Write(v.get<bool>());
            break;
        case reflection::TypeKind::Int:
            w.Write(static_cast<std::int32_t>(v.get<int>()));
            break;
        case reflection::TypeKind::Float:
            w.Write(v.get<float>());
            break;
        case reflection::TypeKind::Double:
            w.Write(v.get<double>());
            break;
        case reflection::TypeKind::String:
            w.Write(v.get<std::string>());
            break;
        case reflection::TypeKind::Vector2:
            w.Write(v.get<Vector2>());
            break;
        case reflection::TypeKind::Vector3:
            w.Write(v.get<Vector3>());
            break;
        case reflection::TypeKind::Vector4:
            w.Write(v.get<Vector4>());
            break;
        case reflection::TypeKind::Quaternion:
            w.Write(v.get<Quaternion>());
            break;
        case reflection::TypeKind::Color:
            w.Write(v.get<Color>());
            break;
        case reflection::TypeKind::Object: {
            // A networked object travels as its net id; anything else arrives as null.
            Object* object = v.object();
            GameObject* go = dynamic_cast<GameObject*>(object);
            if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
            NetworkIdentity* id = go ? go->GetComponent<NetworkIdentity>() : nullptr;
            w.Write(id ? id->netId_ : NetworkInstanceId());
            break;
        }
        default:
            // SendDeclared catches this and sends nothing, so an argument that cannot travel does
            // not leave a partial message on the wire.
            throw std::invalid_argument("a " + v.typeName() + " cannot go over the network");
    }
}

// Sends a call to a declared method. The message is fully built before it goes out, and each
// failed check logs and returns, so the other side sees a complete call or none.
void NetworkAccess::SendDeclared(NetworkBehaviour& from, NetworkCallKind kind, std::string_view name,
                                 std::span<const reflection::Value> args) {
    const std::string label = ClassNameOf(kind) + " " + std::string(name);
    const int hash = NetworkBehaviour::GetMethodHash(name);
    bool requiresAuthority = false;
    const reflection::MethodInfo* method = FindDeclared(from, kind, hash, &requiresAuthority);
    // The lookup goes by hash, and two different names can hash alike, so the name itself is
    // compared as well.
    if (!method || method->name() != name) {
        Debug::LogError(label + ": " + reflection::ClassOf(from).name() + " declares no such " +
                            (kind == NetworkCallKind::Command ? "command" : "remote call") + "; nothing was sent.",
                        &from);
        return;
    }
    if (std::string why = method->checkArguments(args); !why.empty()) {
        Debug::LogError(label + ": " + why + "; nothing was sent.", &from);
        return;
    }
    NetworkIdentity* id = from.networkIdentity();
    if (!id) {
        Debug::LogError(label + " on '" + from.name() + "': the object has no NetworkIdentity; nothing was sent.",
                        &from);
        return;
    }
    NetworkWriter w;
    w.StartMessage(kind == NetworkCallKind::Command ? MsgType::Command : MsgType::Rpc);
    w.WritePackedUInt32(static_cast<std::uint32_t>(hash));
    w.Write(id->netId_);
    try {
        for (const reflection::Value& v : args) EncodeArgument(w, v);
        w.FinishMessage();
    } catch (const std::exception& e) {
        Debug::LogError(label + ": " + e.what() + "; nothing was sent.", &from);
        return;
    }
    if (kind == NetworkCallKind::Command)
        SendCommandBytes(from, w.ToArray(), 0, name);
    else
        SendRpcBytes(from, w.ToArray(), 0, name);
}

// The link is that of the client in whose world the object lives. With several clients in one
// process, each copy thus sends through its own client.
void NetworkAccess::SendCommandBytes(NetworkBehaviour& from, std::vector<std::uint8_t> bytes, int channelId,
                                     std::string_view name) {
    NetworkIdentity* id = from.networkIdentity();
    NetworkConnection* conn = id ? ToServer(*id) : nullptr;
    if (!conn || !conn->connected_) {
        Debug::LogError(
            "Command " + std::string(name) + " on '" + from.name() + "' was not sent: no client is connected for it.",
            &from);
        return;
    }
    Transmit(*conn, std::move(bytes), channelId);
}

void NetworkAccess::SendRpcBytes(NetworkBehaviour& from, std::vector<std::uint8_t> bytes, int channelId,
                                 std::string_view name) {
    NetworkIdentity* id = from.networkIdentity();
    State& s = state();
    // The caller must be the server's spawned object; a client's copy, or an object that has been
    // unspawned, cannot send remote calls.
    if (!s.serverActive || !id || !id->serverCopy_ || ServerObject(id->netId_) != id) {
        Debug::LogError("RPC " + std::string(name) + " on '" + from.name() +
                            "' was not sent: it is not a spawned object of an active server.",
                        &from);
        return;
    }
    // Copied because the host's client runs the call inside Transmit, and that code may close
    // links. Clients that are not ready are skipped, as they have not been sent the object.
    const std::vector<NetworkConnection*> open = s.serverConnections;
    for (NetworkConnection* conn : open) {
        if (!conn->ready_ || !conn->connected_) continue;
        Transmit(*conn, bytes, channelId);
    }
}

void NetworkAccess::RegisterDelegate(NetworkCallKind kind, const reflection::ClassInfo& invokeClass, int hash,
                                     NetworkBehaviour::CmdDelegate func, bool requiresAuthority) {
    auto& table = kind == NetworkCallKind::Command ? registry().commands : registry().rpcs;
    // The first registration of a hash stays; later ones for the same hash and kind change
    // nothing.
    table.try_emplace(hash, DelegateEntry{&invokeClass, std::move(func), requiresAuthority});
}

void NetworkAccess::Declare(std::string_view className, std::string_view methodName, NetworkCallKind kind,
                            bool requiresAuthority) {
    auto& list = registry().declared[NetworkBehaviour::GetMethodHash(methodName)];
    // Declaring the same method again is ignored, so the authority setting of the first
    // declaration holds.
    for (const DeclaredMethod& d : list)
        if (d.className == className && d.methodName == methodName && d.kind == kind) return;
    list.push_back(DeclaredMethod{std::string(className), std::string(methodName), kind, requiresAuthority});
}

// Answers for the behaviour whose call is being run. Outside a call, or for another behaviour of
// the same object, the answer is null.
NetworkConnection* NetworkAccess::Sender(const NetworkBehaviour& behaviour) {
    const Delivery& d = state().delivery;
    return d.target == &behaviour ? d.sender : nullptr;
}

// ----- roles ---------------------------------------------------------------------------------

bool NetworkAccess::Spawned(const NetworkIdentity& id) {
    // The net id stays on an identity after it is unspawned, so having one is not enough: the map
    // of the server, or of the client it belongs to, must still lead to this very object. The role
    // questions below build on this.
    if (id.netId_.IsEmpty()) return false;
    if (id.serverCopy_) return state().serverActive && ServerObject(id.netId_) == &id;
    NetworkClient* client = ClientAt(id.clientIndex_);
    return client && client->active_ && ClientObject(*client, id.netId_) == &id;
}

bool NetworkAccess::IsServer(const NetworkIdentity& id) { return id.serverCopy_ && Spawned(id); }

bool NetworkAccess::IsClient(const NetworkIdentity& id) {
    if (!Spawned(id)) return false;
    // A server copy counts as a client's object while the host has its own client, because that
    // client uses the same object.
    return id.serverCopy_ ? state().localConnection != nullptr : true;
}

bool NetworkAccess::IsLocalPlayer(const NetworkIdentity& id) {
    if (!Spawned(id) || !id.player_) return false;
    // A server copy is the local player when the host's own client owns it. A client's copy goes
    // by what the server told it in the spawn or owner message.
    if (id.serverCopy_) return state().localConnection && id.ownerConnectionId_ == state().localConnection->id_;
    return id.clientAuthority_;
}

bool NetworkAccess::HasAuthority(const NetworkIdentity& id) {
    if (!Spawned(id)) return false;
    // On the server this holds for unowned objects and for those of the host's client. For an
    // object owned by connection 3 the server's copy answers false, and the copy on that client
    // answers true.
    if (id.serverCopy_)
        return id.ownerConnectionId_ < 0 ||
               (state().localConnection && id.ownerConnectionId_ == state().localConnection->id_);
    return id.clientAuthority_;
}

NetworkConnection* NetworkAccess::Owner(const NetworkIdentity& id) {
    if (!IsServer(id) || id.ownerConnectionId_ < 0) return nullptr;
    // Searches the open links only, so an owner whose link has closed gives null.
    for (NetworkConnection* conn : state().serverConnections)
        if (conn->id_ == id.ownerConnectionId_) return conn;
    return nullptr;
}

NetworkClient* NetworkAccess::ClientOf(const NetworkIdentity& id) {
    if (!Spawned(id)) return nullptr;
    return id.serverCopy_ ? LocalClient() : ClientAt(id.clientIndex_);
}

NetworkConnection* NetworkAccess::ToServer(const NetworkIdentity& id) {
    NetworkClient* client = ClientOf(id);
    return client && client->connection_ && client->connection_->connected_ ? client->connection_ : nullptr;
}

// Only the asset id is carried over. Net id and ownership belong to one spawned object and would
// be wrong on a second.
void NetworkAccess::CopySettings(NetworkIdentity& to, const NetworkIdentity& from) { to.assetId_ = from.assetId_; }

// Keeps the maps from holding an identity that is going away. A server object is also removed from
// the clients; a client's copy just leaves that client's map, and only when the entry is this
// identity.
void NetworkAccess::IdentityDestroyed(NetworkIdentity& id) {
    if (id.serverCopy_) {
        Unspawn(id);
    } else if (NetworkClient* client = ClientAt(id.clientIndex_)) {
        auto it = client->objects_.find(id.netId_.Value);
        if (it != client->objects_.end() && it->second.get() == &id) client->objects_.erase(it);
    }
}

void NetworkAccess::SetAssetId(GameObject* prefab, std::string assetId) {
    EnsureNetworkHooks();
    if (!prefab) {
        Debug::LogError("ClientScene.RegisterPrefab: the prefab is null.");
        return;
    }
    NetworkIdentity* id = prefab->GetComponent<NetworkIdentity>();
    if (!id) {
        Debug::LogError("ClientScene.RegisterPrefab: '" + prefab->name() + "' has no NetworkIdentity.");
        return;
    }
    // The id is copied here first because the next line moves it into the map. Registering another
    // prefab under the same id replaces the earlier one.
    id->assetId_ = assetId;
    state().prefabs[std::move(assetId)] = Ref<GameObject>(prefab);
}

GameObject* NetworkAccess::Prefab(std::string_view assetId) {
    // The map's transparent comparison lets it search with the view directly, without building a
    // string.
    auto it = state().prefabs.find(assetId);
    return it == state().prefabs.end() ? nullptr : it->second.get();
}

// Messages on the host's link do not count, as they never enter the queue.
int NetworkAccess::PendingCount() { return static_cast<int>(state().queue.size()); }

// Queues bytes as they are, without building or checking a message; OpenMessage on the receiving
// side does that. The target can be another client as well as the server. Failures answer false
// without a log.
bool NetworkAccess::SendRaw(const NetworkClient& from, std::string_view to, std::span<const std::uint8_t> bytes,
                            int channelId) {
    EnsureNetworkHooks();
    State& s = state();
    bool known = s.serverActive && to == ServerAddress();
    for (auto& c : s.clients) known = known || (c->active_ && c->address_ == to);
    if (!known || !from.active_ || channelId < 0) return false;
    s.queue.push_back(NetworkPacket{from.address_, std::string(to), channelId,
                                    std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
    return true;
}

}  // namespace detail

// ----- public faces --------------------------------------------------------------------------

using detail::NetworkAccess;

bool NetworkConnection::SendWriter(const NetworkWriter& writer, int channelId) {
    return NetworkAccess::Transmit(*this, writer.ToArray(), channelId);
}
bool NetworkConnection::SendBytes(std::span<const std::uint8_t> bytes, int channelId) {
    return NetworkAccess::Transmit(*this, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), channelId);
}
// Three cases: a server link is kicked, a client's link to its server disconnects the whole
// client, and any other link, such as one to another client, is just marked closed.
void NetworkConnection::Disconnect() {
    if (serverSide_) {
        NetworkAccess::KickConnection(*this);
    } else if (NetworkClient* client = NetworkAccess::ClientAt(clientIndex_); client && client->connection() == this) {
        client->Disconnect();
    } else {
        connected_ = false;
    }
}
std::string NetworkConnection::ToString() const {
    return "connection " + std::to_string(id_) + " to " + address_ + (connected_ ? "" : " (closed)");
}

NetworkClient* NetworkClient::Create() { return NetworkAccess::CreateClient(false); }
// A client that is still waiting for the server's answer counts as active; isConnected tells the
// two apart.
bool NetworkClient::active() { return !NetworkAccess::Clients().empty(); }
std::vector<NetworkClient*> NetworkClient::allClients() { return NetworkAccess::Clients(); }
void NetworkClient::Connect(std::string_view serverIp, int serverPort) {
    NetworkAccess::Connect(*this, serverIp, serverPort);
}
void NetworkClient::Disconnect() { NetworkAccess::DisconnectClient(*this); }
bool NetworkClient::isConnected() const noexcept { return active_ && connected_; }
void NetworkClient::RegisterHandler(std::int16_t msgType, NetworkMessageDelegate handler) {
    // Replaces an earlier handler for the same type.
    handlers_[msgType] = std::move(handler);
}
void NetworkClient::UnregisterHandler(std::int16_t msgType) { handlers_.erase(msgType); }
bool NetworkClient::SendWriter(const NetworkWriter& writer, int channelId) {
    return NetworkAccess::SendFromClient(*this, writer.ToArray(), channelId);
}
// True means the request was sent. For a remote client, the copies of the server's objects arrive
// with later deliveries.
bool NetworkClient::Ready() {
    return NetworkAccess::SendFromClient(*this, NetworkAccess::EmptyMessageBytes(MsgType::Ready), 0);
}
bool NetworkClient::AddPlayer(std::int16_t playerControllerId) {
    NetworkWriter w;
    w.StartMessage(MsgType::AddPlayer);
    w.Write(playerControllerId);
    w.FinishMessage();
    return NetworkAccess::SendFromClient(*this, w.ToArray(), 0);
}
NetworkIdentity* NetworkClient::FindLocalObject(NetworkInstanceId netId) const {
    return NetworkAccess::ClientObject(*this, netId);
}
std::vector<NetworkIdentity*> NetworkClient::objects() const { return NetworkAccess::ClientObjects(*this); }

bool NetworkServer::Listen(int port) { return NetworkAccess::Listen("localhost", port); }
bool NetworkServer::Listen(std::string_view address, int port) { return NetworkAccess::Listen(address, port); }
void NetworkServer::Shutdown() { NetworkAccess::ShutdownServer(); }
bool NetworkServer::active() { return NetworkAccess::ServerActive(); }
bool NetworkServer::localClientActive() { return NetworkAccess::ServerLocalConnection() != nullptr; }
int NetworkServer::listenPort() { return NetworkAccess::ServerPort(); }
std::string NetworkServer::address() { return NetworkAccess::ServerAddressText(); }
std::vector<NetworkConnection*> NetworkServer::connections() { return NetworkAccess::ServerConnections(); }
NetworkConnection* NetworkServer::localConnection() { return NetworkAccess::ServerLocalConnection(); }
bool NetworkServer::Spawn(GameObject* gameObject) { return NetworkAccess::Spawn(gameObject, nullptr, false, -1); }
bool NetworkServer::SpawnWithClientAuthority(GameObject* gameObject, NetworkConnection* conn) {
    // Refused here because Spawn takes a null owner to mean that nobody owns the object; it would
    // go out without the authority asked for. AddPlayerForConnection has the same test for the
    // same reason.
    if (!conn) {
        Debug::LogError("NetworkServer.SpawnWithClientAuthority: the connection is null.");
        return false;
    }
    return NetworkAccess::Spawn(gameObject, conn, false, -1);
}
bool NetworkServer::AddPlayerForConnection(NetworkConnection* conn, GameObject* player,
                                           std::int16_t playerControllerId) {
    if (!conn) {
        Debug::LogError("NetworkServer.AddPlayerForConnection: the connection is null.");
        return false;
    }
    return NetworkAccess::Spawn(player, conn, true, playerControllerId);
}
void NetworkServer::Destroy(GameObject* gameObject) { NetworkAccess::DestroyServerObject(gameObject); }
void NetworkServer::DestroyPlayersForConnection(NetworkConnection* conn) {
    if (conn) NetworkAccess::DestroyPlayers(*conn);
}
GameObject* NetworkServer::FindLocalObject(NetworkInstanceId netId) {
    NetworkIdentity* id = NetworkAccess::ServerObject(netId);
    return id ? id->gameObject() : nullptr;
}
std::vector<NetworkIdentity*> NetworkServer::objects() { return NetworkAccess::ServerObjects(); }
void NetworkServer::RegisterHandler(std::int16_t msgType, NetworkMessageDelegate handler) {
    // The hooks must be there even before Listen, so that the reset also clears handlers
    // registered early.
    detail::EnsureNetworkHooks();
    NetworkAccess::ServerHandlers()[msgType] = std::move(handler);
}
void NetworkServer::UnregisterHandler(std::int16_t msgType) { NetworkAccess::ServerHandlers().erase(msgType); }

void ClientScene::RegisterPrefab(GameObject* prefab) {
    // Tested before the call because the name is read from the prefab. That name becomes the asset
    // id, so two prefabs of the same name share one entry and the later one takes it.
    if (!prefab) {
        Debug::LogError("ClientScene.RegisterPrefab: the prefab is null.");
        return;
    }
    NetworkAccess::SetAssetId(prefab, prefab->name());
}
void ClientScene::RegisterPrefab(GameObject* prefab, std::string assetId) {
    NetworkAccess::SetAssetId(prefab, std::move(assetId));
}
GameObject* ClientScene::FindPrefab(std::string_view assetId) { return NetworkAccess::Prefab(assetId); }
NetworkClient* ClientScene::ConnectLocalServer() { return NetworkAccess::ConnectLocal(); }

bool LoopbackNetwork::SendRaw(const NetworkClient& from, std::string_view toAddress,
                              std::span<const std::uint8_t> bytes, int channelId) {
    return NetworkAccess::SendRaw(from, toAddress, bytes, channelId);
}
int LoopbackNetwork::pendingCount() { return NetworkAccess::PendingCount(); }

}  // namespace engine
