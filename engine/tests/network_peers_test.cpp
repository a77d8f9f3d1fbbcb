// Peers in one process: a host, remote clients, spawning, roles, commands and remote calls with
// their senders, authority, strangers' bytes, malformed messages, disconnects and the reset.

#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/networking/ClientScene.h"
#include "engine/networking/LoopbackNetwork.h"
#include "engine/networking/MsgType.h"
#include "engine/networking/NetworkBehaviour.h"
#include "engine/networking/NetworkClient.h"
#include "engine/networking/NetworkConnection.h"
#include "engine/networking/NetworkIdentity.h"
#include "engine/networking/NetworkManager.h"
#include "engine/networking/NetworkReader.h"
#include "engine/networking/NetworkServer.h"
#include "engine/networking/NetworkWriter.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Runs a host or server and several clients in one process and checks what each peer sees, may
// send and is told when something fails. Pawn's commands and remote calls go through note, which
// stores a Heard entry with the place, the text and the sender's connection, and the tests compare
// those entries with the shared list heard. The loopback network holds remote messages until the
// next frame, while the host's own client is served at once, so most checks depend on how often
// Runtime::step was called. Net ids and connections are expected in the order in which the peers
// joined.
struct Heard {
    std::string where;  // "server" or the client's address
    std::string what;
    int sender = -99;  // connection id the message came on
    // Compares all three fields, so an expected entry also pins the connection that the message
    // came on.
    friend bool operator==(const Heard&, const Heard&) = default;
};
std::vector<Heard> heard;

class Pawn : public NetworkBehaviour {
public:
    static void Describe(reflection::ClassBuilder<Pawn, NetworkBehaviour>& c) {
        NetworkBehaviour::Command(c, "CmdSay", &Pawn::CmdSay);
        // The false lifts the need for authority, so clients that do not own the object can send
        // this one command.
        NetworkBehaviour::Command(c, "CmdKnock", &Pawn::CmdKnock, false);
        NetworkBehaviour::ClientRpc(c, "RpcHear", &Pawn::RpcHear);
        NetworkBehaviour::ClientRpc(c, "RpcPoint", &Pawn::RpcPoint);
    }
    void CmdSay(std::string text, float loudness) {
        // The cast cuts off the fraction to keep the text short: "hello" with 3.0 becomes
        // "hello@3".
        note("server", text + "@" + std::to_string(static_cast<int>(loudness)));
    }
    void CmdKnock(int times) { note("server", "knock" + std::to_string(times)); }
    void RpcHear(std::string text) { note(networkIdentity()->client()->address(), text); }
    void RpcPoint(GameObject* target) {
        note(networkIdentity()->client()->address(),
             target ? target->GetComponent<NetworkIdentity>()->netId().ToString() : "null");
    }

    // Spawn state: what the server's copy holds, as a client's copy receives it.
    int level = 0;
    // Ignores initialState and writes the full value every time. What is written here must match
    // the read in OnDeserialize in type and order.
    bool OnSerialize(NetworkWriter& writer, bool initialState) override {
        writer.Write(static_cast<std::int32_t>(level));
        return true;
    }
    void OnDeserialize(NetworkReader& reader, bool initialState) override { level = reader.ReadInt32(); }

private:
    void note(std::string where, std::string what) {
        NetworkConnection* sender = messageSender();
        // Outside a message there is no sender and -1 is stored. It differs from the -99 of a
        // Heard whose sender was never set.
        heard.push_back({std::move(where), std::move(what), sender ? sender->connectionId() : -1});
    }
};

class NetworkPeersTest : public testing::EngineTest {
protected:
    // Prepares the prefab and the manager but starts nothing, so that each test can choose between
    // a host, a server alone or no server.
    void SetUp() override {
        EngineTest::SetUp();
        heard.clear();
        prefab = Prefab::Create("Player", [](GameObject& root) {
            root.AddComponent<NetworkIdentity>();
            root.AddComponent<Pawn>();
        });
        manager = GameObject::Create<NetworkManager>("Network")->GetComponent<NetworkManager>();
        manager->playerPrefab = prefab;
    }

    // A remote client that connects, becomes ready and asks for a player; answered after a few frames.
    NetworkClient* JoinClient() {
        NetworkClient* client = NetworkClient::Create();
        // All three requests are made before the connection is answered; the frames after them let
        // the answers arrive. A server must already listen on the manager's port.
        client->Connect("localhost", manager->networkPort);
        client->Ready();
        client->AddPlayer(0);
        Runtime::step(3);
        return client;
    }

    static Pawn* PawnOf(NetworkClient* client, NetworkInstanceId netId) {
        // A client without a copy of the object gives null, so callers check the result where the
        // spawn itself is in question.
        NetworkIdentity* id = client->FindLocalObject(netId);
        return id ? id->GetComponent<Pawn>() : nullptr;
    }
    static Pawn* PlayerOf(NetworkConnection* conn) {
        // Takes the first player of a connection. Called with one of the server's connections, it
        // gives the server's copy.
        return conn->playerControllers().empty() ? nullptr
                                                 : conn->playerControllers()[0].gameObject->GetComponent<Pawn>();
    }

    GameObject* prefab = nullptr;
    NetworkManager* manager = nullptr;
};

TEST_F(NetworkPeersTest, HostStartsWithItsOwnPlayerInEveryRole) {
    NetworkClient* host = manager->StartHost();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(NetworkServer::active());
    EXPECT_TRUE(NetworkClient::active());
    EXPECT_TRUE(host->isConnected());
    EXPECT_TRUE(host->isLocalClient());
    // Asserted and not just expected, because the next line reads the first element.
    ASSERT_EQ(NetworkServer::objects().size(), 1u);
    Pawn* player = NetworkServer::objects()[0]->GetComponent<Pawn>();
    EXPECT_EQ(player->netId(), NetworkInstanceId(1));
    EXPECT_TRUE(player->isServer());
    EXPECT_TRUE(player->isClient());
    // On the host one object plays both parts: it is the server's copy and also what the host's
    // client sees as its own player.
    EXPECT_TRUE(player->isLocalPlayer());
    EXPECT_TRUE(player->hasAuthority());
    EXPECT_EQ(player->connectionToClient(), NetworkServer::localConnection());
    EXPECT_EQ(player->connectionToServer(), host->connection());
    // The host's client finds the very same object as the server, not a second copy.
    EXPECT_EQ(host->FindLocalObject(NetworkInstanceId(1)), player->networkIdentity());
}

TEST_F(NetworkPeersTest, RemoteClientGetsCopiesWithItsOwnRoles) {
    manager->StartHost();
    Pawn* hostPlayer = PlayerOf(NetworkServer::localConnection());
    // Set before the client joins, so that the value can reach it only as part of the spawn state.
    hostPlayer->level = 7;
    NetworkClient* client = JoinClient();
    ASSERT_TRUE(client->isConnected());
    ASSERT_EQ(NetworkServer::connections().size(), 2u);
    // The first connection is the host's own client and the second is the one that just joined.
    NetworkConnection* remote = NetworkServer::connections()[1];
    EXPECT_EQ(remote->connectionId(), client->connection()->connectionId());
    EXPECT_EQ(remote->address(), client->address());

    Pawn* serverCopy = PlayerOf(remote);
    ASSERT_NE(serverCopy, nullptr);
    EXPECT_EQ(serverCopy->netId(), NetworkInstanceId(2));
    EXPECT_TRUE(serverCopy->isServer());
    EXPECT_TRUE(serverCopy->isClient());  // the host's client sees it too
    EXPECT_FALSE(serverCopy->isLocalPlayer());
    // The remote client owns this player, so the server's copy has no authority even though it is
    // the server.
    EXPECT_FALSE(serverCopy->hasAuthority());
    EXPECT_EQ(serverCopy->connectionToClient(), remote);

    ASSERT_EQ(client->objects().size(), 2u);
    Pawn* own = PawnOf(client, NetworkInstanceId(2));
    ASSERT_NE(own, nullptr);
    // Same net id, but two objects in one process. If they were one, the role checks here could
    // not differ between the sides.
    EXPECT_NE(own, serverCopy);
    EXPECT_FALSE(own->isServer());
    EXPECT_TRUE(own->isClient());
    EXPECT_TRUE(own->isLocalPlayer());
    EXPECT_TRUE(own->hasAuthority());
    EXPECT_EQ(own->connectionToServer(), client->connection());

    Pawn* hostCopy = PawnOf(client, NetworkInstanceId(1));
    ASSERT_NE(hostCopy, nullptr);
    EXPECT_FALSE(hostCopy->isServer());
    EXPECT_FALSE(hostCopy->isLocalPlayer());
    EXPECT_FALSE(hostCopy->hasAuthority());
    EXPECT_EQ(hostCopy->level, 7);  // carried in the spawn message, not copied
}

TEST_F(NetworkPeersTest, ManagerStartsAServerAndARemoteClientThatGetsItsPlayer) {
    ASSERT_TRUE(manager->StartServer());
    // StartClient also asks for ready and for a player once connected, steps that JoinClient makes
    // by hand.
    NetworkClient* client = manager->StartClient();
    EXPECT_FALSE(client->isConnected());  // the server answers on the next frame
    Runtime::step(2);
    ASSERT_TRUE(client->isConnected());
    Runtime::step(2);  // ready and player requests go out on connecting, the player comes back
    // A server alone has no player of its own, so the client's is the only object.
    ASSERT_EQ(NetworkServer::objects().size(), 1u);
    Pawn* serverCopy = NetworkServer::objects()[0]->GetComponent<Pawn>();
    EXPECT_TRUE(serverCopy->isServer());
    EXPECT_FALSE(serverCopy->isClient());  // no client of its own
    Pawn* own = PawnOf(client, serverCopy->netId());
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isLocalPlayer());
    EXPECT_TRUE(own->hasAuthority());
}

TEST_F(NetworkPeersTest, CommandRunsOnTheServerWithTheSendersConnection) {
    manager->StartHost();
    NetworkClient* client = JoinClient();
    Pawn* own = PawnOf(client, NetworkInstanceId(2));
    own->CallCommand("CmdSay", std::string("hello"), 3.0f);
    // Checked before the step, to show that a remote command is queued and not run directly.
    EXPECT_THAT(heard, IsEmpty());  // on its way
    Runtime::step();
    const int id = client->connection()->connectionId();
    EXPECT_THAT(heard, ElementsAre(Heard{"server", "hello@3", id}));

    // The host's own client sends over its local link, which delivers at once.
    heard.clear();
    PlayerOf(NetworkServer::localConnection())->CallCommand("CmdSay", std::string("host"), 1.0f);
    // The local connection has id 0, and no step was needed for the entry to appear.
    EXPECT_THAT(heard, ElementsAre(Heard{"server", "host@1", 0}));
}

TEST_F(NetworkPeersTest, RemoteCallRunsOnEveryClient) {
    manager->StartHost();
    NetworkClient* a = JoinClient();
    NetworkClient* b = JoinClient();
    Pawn* serverCopy = PlayerOf(NetworkServer::localConnection());
    serverCopy->CallRpc("RpcHear", std::string("news"));
    EXPECT_THAT(heard, ElementsAre(Heard{"localClient", "news", 0}));  // the host's client at once
    Runtime::step();
    // Both clients hear it in the same frame, so the check does not depend on which of them comes
    // first.
    EXPECT_THAT(heard, UnorderedElementsAre(Heard{"localClient", "news", 0},
                                            Heard{a->address(), "news", a->connection()->connectionId()},
                                            Heard{b->address(), "news", b->connection()->connectionId()}));

    // Object arguments travel as net ids and arrive as each peer's own copy.
    heard.clear();
    // The third connection is b's. Players got the net ids 1, 2 and 3 in the order host, a, b, so
    // each peer should report "3". The last number of each entry is that peer's connection id.
    serverCopy->CallRpc("RpcPoint", PlayerOf(NetworkServer::connections()[2])->gameObject());
    Runtime::step();
    EXPECT_THAT(heard, UnorderedElementsAre(Heard{"localClient", "3", 0}, Heard{a->address(), "3", 1},
                                            Heard{b->address(), "3", 2}));
}

TEST_F(NetworkPeersTest, CommandsNeedAuthorityUnlessDeclaredWithout) {
    manager->StartHost();
    NetworkClient* a = JoinClient();
    JoinClient();
    Pawn* othersCopy = PawnOf(a, NetworkInstanceId(3));  // b's player, as a sees it
    ASSERT_NE(othersCopy, nullptr);
    LogCapture log;
    // The client is allowed to try, and the refusal comes from the server: the error names the
    // connection that the command arrived on.
    othersCopy->CallCommand("CmdSay", std::string("spoof"), 1.0f);
    Runtime::step();
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_TRUE(log.contains(LogType::Error, "Command CmdSay on 'Player(Clone)' (netId 3) from connection 1"));
    EXPECT_TRUE(log.contains(LogType::Error, "has no authority"));

    // Same object and same sender as the refused command. Only the declaration differs.
    othersCopy->CallCommand("CmdKnock", 2);
    Runtime::step();
    EXPECT_THAT(heard, ElementsAre(Heard{"server", "knock2", 1}));

    // An object the server hands to a's connection: a may command it, the host's client may not.
    heard.clear();
    GameObject* lever = Object::Instantiate(prefab);
    // The second connection is a's. The object is no player, so authority is granted without
    // isLocalPlayer becoming true.
    ASSERT_TRUE(NetworkServer::SpawnWithClientAuthority(lever, NetworkServer::connections()[1]));
    Runtime::step();
    Pawn* leverOnA = PawnOf(a, lever->GetComponent<NetworkIdentity>()->netId());
    ASSERT_NE(leverOnA, nullptr);
    EXPECT_TRUE(leverOnA->hasAuthority());
    EXPECT_FALSE(leverOnA->isLocalPlayer());
    // Once a client holds the authority, the server's copy no longer has it.
    EXPECT_FALSE(lever->GetComponent<Pawn>()->hasAuthority());
    leverOnA->CallCommand("CmdSay", std::string("pull"), 1.0f);
    // Sent through the host's client, which does not own the lever. It leaves no entry, so only
    // "pull@1" is expected.
    lever->GetComponent<Pawn>()->CallCommand("CmdSay", std::string("host"), 1.0f);
    Runtime::step();
    EXPECT_THAT(heard, ElementsAre(Heard{"server", "pull@1", 1}));
}

TEST_F(NetworkPeersTest, SendingErrorsAreLoggedAndNothingGoes) {
    manager->StartHost();
    NetworkClient* client = JoinClient();
    Pawn* own = PawnOf(client, NetworkInstanceId(2));
    LogCapture log;
    // The argument types must match the declaration exactly: 3 is not turned into 3.0f but
    // reported as an error.
    own->CallCommand("CmdSay", std::string("x"), 3);  // an int where a float is declared
    own->CallCommand("CmdMissing");
    own->CallCommand("RpcHear", std::string("x"));  // a remote call is no command
    own->CallRpc("RpcHear", std::string("x"));      // a client's copy cannot send one
    // Checked without a step, so it shows that none of the four calls put anything on the network.
    EXPECT_EQ(LoopbackNetwork::pendingCount(), 0);
    EXPECT_EQ(log.count(LogType::Error), 4);
    EXPECT_TRUE(log.contains(LogType::Error, "Command CmdMissing: Pawn declares no such command"));
    EXPECT_TRUE(log.contains(LogType::Error, "RPC RpcHear on 'Player(Clone)' was not sent"));
}

TEST_F(NetworkPeersTest, BytesFromAPeerThatIsNotTheServerAreSeenAsSuch) {
    manager->StartHost();
    NetworkClient* a = JoinClient();
    NetworkClient* b = JoinClient();
    std::vector<int> senders;
    // One above the highest built-in type, so the number cannot clash with a message that the
    // engine handles itself.
    constexpr std::int16_t kChat = MsgType::Highest + 1;
    a->RegisterHandler(kChat, [&](NetworkMessage& msg) {
        // The connection to the server would be stored as 0 and any other by its id. The check
        // after the step can therefore tell the two apart by the number alone.
        senders.push_back(msg.conn == a->connection() ? 0 : msg.conn->connectionId());
        EXPECT_EQ(msg.reader->ReadString(), "hi");
        EXPECT_EQ(msg.conn->address(), b->address());
    });
    NetworkWriter chat;
    chat.StartMessage(kChat);
    chat.Write("hi");
    chat.FinishMessage();
    // Goes from b straight to a's address without passing the server.
    ASSERT_TRUE(LoopbackNetwork::SendRaw(*b, a->address(), chat.AsArray()));
    Runtime::step();
    // The checks inside the handler count only if it ran, and this makes sure that it ran exactly
    // once.
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_GT(senders[0], 0);  // a connection of its own, not the one to the server

    // A remote call forged by b reaches a but is refused there.
    NetworkWriter rpc;
    rpc.StartMessage(MsgType::Rpc);
    rpc.WritePackedUInt32(static_cast<std::uint32_t>(NetworkBehaviour::GetMethodHash("RpcHear")));
    // Net id 2 is a's own player and the hash belongs to a real remote call, so the message is
    // well formed and only its sender is a reason to refuse it.
    rpc.Write(NetworkInstanceId(2));
    rpc.Write("forged");
    rpc.FinishMessage();
    LogCapture log;
    LoopbackNetwork::SendRaw(*b, a->address(), rpc.AsArray());
    Runtime::step();
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_TRUE(log.contains(LogType::Error, "which is not the server; ignored"));
}

TEST_F(NetworkPeersTest, MalformedMessagesAreLoggedNamingTheMessage) {
    manager->StartHost();
    NetworkClient* client = JoinClient();
    const std::uint32_t say = static_cast<std::uint32_t>(NetworkBehaviour::GetMethodHash("CmdSay"));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        LogType type;
        const char* fragment;
    };
    // Builds a command from its parts. The args function writes whatever should follow the net id,
    // and with finish false the length field stays 0, which gives the case of a wrong length.
    auto command = [&](void (*args)(NetworkWriter&), std::uint32_t hash, std::uint32_t netId, bool finish) {
        NetworkWriter w;
        w.StartMessage(MsgType::Command);
        w.WritePackedUInt32(hash);
        w.Write(NetworkInstanceId(netId));
        args(w);
        if (finish) w.FinishMessage();
        return w.ToArray();
    };
    // For cases that fail on the id or the object, before any argument would be read.
    auto none = [](NetworkWriter&) {};
    const Case cases[] = {
        {"no header at all", {}, LogType::Error, "0 bytes are too few for a header"},
        {"header cut", {3, 0}, LogType::Error, "2 bytes are too few for a header"},
        {"length lies", command([](NetworkWriter& w) { w.Write("x"); }, say, 2, false), LogType::Error,
         "type 5 from connection 1 (client-1): the length field says 0"},
        {"argument cut", command([](NetworkWriter& w) { w.Write("hello"); }, say, 2, true), LogType::Error,
         "Command CmdSay on 'Player(Clone)' (netId 2) from connection 1 (client-1): NetworkReader: reading a Single"},
        {"bytes left",
         command(
             [](NetworkWriter& w) {
                 w.Write("x");
                 w.Write(1.0f);
                 // The text and the number are all that CmdSay takes, so this Boolean is the one
                 // byte left over. In the next case, 12345 is 0x3039, which the log shows as
                 // 0x00003039.
                 w.Write(true);
             },
             say, 2, true),
         LogType::Error,
         "Command CmdSay on 'Player(Clone)' (netId 2) from connection 1 (client-1): NetworkReader: 1 bytes are left"},
        {"unknown id", command(none, 12345u, 2, true), LogType::Error, "Command 0x00003039 on 'Player(Clone)'"},
        {"unknown object", command(none, say, 99, true), LogType::Warning, "Command CmdSay for netId 99"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that a message logged for an earlier case cannot satisfy
        // a later one.
        LogCapture log;
        // Sends the bytes as they are, which lets headers through that the normal sending calls
        // would not produce.
        ASSERT_TRUE(client->connection()->SendBytes(c.bytes, 0)) << c.name;
        Runtime::step();
        EXPECT_THAT(heard, IsEmpty()) << c.name;
        EXPECT_TRUE(log.contains(c.type, c.fragment))
            << c.name << ": " << ::testing::PrintToString(log.messages(c.type));
    }
    // The link still works after all that.
    PawnOf(client, NetworkInstanceId(2))->CallCommand("CmdSay", std::string("ok"), 2.0f);
    // The same connection is used again, so none of the bad messages may have closed it or left it
    // in the middle of a read.
    Runtime::step();
    EXPECT_THAT(heard, ElementsAre(Heard{"server", "ok@2", 1}));
}

TEST_F(NetworkPeersTest, DisconnectsRemoveThePlayerAndTheCopies) {
    manager->StartHost();
    NetworkClient* client = JoinClient();
    ASSERT_EQ(NetworkServer::objects().size(), 2u);
    // A Ref can be asked after its object is destroyed and then gives null. A plain pointer could
    // not be checked that way.
    Ref<NetworkIdentity> copy(client->FindLocalObject(NetworkInstanceId(1)));
    client->Disconnect();
    EXPECT_FALSE(client->isConnected());
    // The client's own list is emptied at once. The server learns of the disconnect through a
    // message, so its side is checked only after the frames below.
    EXPECT_THAT(client->objects(), IsEmpty());
    Runtime::step(2);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(NetworkServer::objects().size(), 1u);  // its player went with it
    EXPECT_EQ(NetworkServer::connections().size(), 1u);

    // The server going away disconnects its clients.
    NetworkClient* again = JoinClient();
    ASSERT_TRUE(again->isConnected());
    int told = 0;
    // Registered only after joining, so it counts just the disconnect that the host's stop causes.
    again->RegisterHandler(MsgType::Disconnect, [&](NetworkMessage&) { ++told; });
    manager->StopHost();
    EXPECT_FALSE(NetworkServer::active());
    // The server is inactive as soon as it stops, but its clients are told a frame later.
    Runtime::step();
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(again->isConnected());
    EXPECT_FALSE(NetworkClient::active());
}

TEST_F(NetworkPeersTest, ConnectingWhereNoServerListensFails) {
    LogCapture log;
    NetworkClient* client = NetworkClient::Create();
    client->Connect("localhost", 9000);
    // The attempt counts as active until the next frame brings the refusal.
    EXPECT_TRUE(NetworkClient::active());
    Runtime::step();
    EXPECT_FALSE(client->isConnected());
    EXPECT_FALSE(NetworkClient::active());
    EXPECT_TRUE(log.contains(LogType::Error, "no server listens at localhost:9000"));
}

TEST_F(NetworkPeersTest, SpawnNeedsAServerAndAnIdentity) {
    LogCapture log;
    GameObject* loose = Object::Instantiate(prefab);
    // The object has an identity but there is no server yet, which gives the first of the two
    // errors. The plain object below has a server but no identity and gives the second.
    EXPECT_FALSE(NetworkServer::Spawn(loose));
    ASSERT_TRUE(NetworkServer::Listen(7000));
    EXPECT_FALSE(NetworkServer::Spawn(GameObject::Create("Plain")));
    EXPECT_EQ(log.count(LogType::Error), 2);
    // The same object that was refused before is accepted now, so a failed spawn does not spoil
    // it, and it still gets the first net id.
    EXPECT_TRUE(NetworkServer::Spawn(loose));
    EXPECT_EQ(loose->GetComponent<Pawn>()->netId(), NetworkInstanceId(1));
    EXPECT_TRUE(loose->GetComponent<Pawn>()->isServer());
    EXPECT_FALSE(loose->GetComponent<Pawn>()->isClient());  // a server without its own client
    // With no client as owner the authority stays with the server, unlike for an object that was
    // handed to a connection.
    EXPECT_TRUE(loose->GetComponent<Pawn>()->hasAuthority());
}

TEST_F(NetworkPeersTest, ResetClearsEveryPeer) {
    manager->StartHost();
    JoinClient();
    // Called with a host and a client still connected, so the reset has to close everything by
    // itself.
    Runtime::reset();
    EXPECT_FALSE(NetworkServer::active());
    EXPECT_FALSE(NetworkClient::active());
    EXPECT_EQ(LoopbackNetwork::pendingCount(), 0);
    EXPECT_EQ(NetworkManager::singleton(), nullptr);
    ASSERT_TRUE(NetworkServer::Listen(7777));  // free again; ids start over
    GameObject* go = GameObject::Create("Thing");
    go->AddComponent<NetworkIdentity>();
    ASSERT_TRUE(NetworkServer::Spawn(go));
    // Players had taken the ids before the reset, so getting 1 again shows that the counter was
    // reset too.
    EXPECT_EQ(go->GetComponent<NetworkIdentity>()->netId(), NetworkInstanceId(1));
}

}  // namespace
}  // namespace engine
