// Hand-built commands and remote calls: messages written field by field, sent with the
// internal sends and dispatched by id to registered handlers.

#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/networking/ClientScene.h"
#include "engine/networking/NetworkBehaviour.h"
#include "engine/networking/NetworkCRC.h"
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

// Sends commands and remote calls whose bytes are written by hand and checks that the registered
// handlers receive them. A client's SetFlag or Share writes a command, the server's InvokeCmd
// reads it and relays a remote call, and InvokeRpc then runs for each client. The handlers write
// to the shared list seen, so its order shows the path a message took. Ids must be registered
// before a message with them arrives, and each handler must read the arguments in the order in
// which they were written.
constexpr int kCmdSetFlag = 0x02EB096E;
constexpr int kRpcSetFlag = static_cast<int>(0xA7FB08D8u);  // top bit set: a negative id

std::vector<std::string> seen;

class Flags : public NetworkBehaviour {
public:
    // Nothing is declared through reflection, so messages can reach this class only by the ids
    // given to Register.
    static void Describe(reflection::ClassBuilder<Flags, NetworkBehaviour>& c) {}

    static void Register() {
        // No fourth argument is passed, so the command needs authority over the object. Board
        // passes false to lift that.
        NetworkBehaviour::RegisterCommandDelegate(reflection::ClassOf<Flags>(), kCmdSetFlag, &InvokeCmd);
        NetworkBehaviour::RegisterRpcDelegate(reflection::ClassOf<Flags>(), kRpcSetFlag, &InvokeRpc);
        NetworkCRC::RegisterBehaviour("Flags", 0);
    }

    void SetFlag(const std::string& name, bool value) {
        // The server has no one to ask, so it skips the command and sends the remote call
        // directly. On a client the same call becomes a command.
        if (isServer()) {
            RpcSetFlag(name, value);
            return;
        }
        NetworkWriter w;
        // The layout is a 16-bit length, a 16-bit message type, the packed id, the net id and then
        // the arguments. The length is written as 0 here and not finished by this code, so that is
        // left to the internal send. Type 5 is a command and type 2 a remote call.
        w.Write(static_cast<std::int16_t>(0));
        w.Write(static_cast<std::int16_t>(5));
        w.WritePackedUInt32(static_cast<std::uint32_t>(kCmdSetFlag));
        w.Write(netId());
        w.Write(name);
        w.Write(value);
        SendCommandInternal(w, 0, "CmdSetFlag");
    }
    void RpcSetFlag(const std::string& name, bool value) {
        NetworkWriter w;
        w.Write(static_cast<std::int16_t>(0));
        w.Write(static_cast<std::int16_t>(2));
        // The id is negative as an int. The cast keeps its bits, so the packed value is 0xA7FB08D8
        // again.
        w.WritePackedUInt32(static_cast<std::uint32_t>(kRpcSetFlag));
        w.Write(netId());
        w.Write(name);
        w.Write(value);
        SendRPCInternal(w, 0, "RpcSetFlag");
    }

private:
    static void InvokeCmd(NetworkBehaviour* obj, NetworkReader& reader) {
        // The reader already stands behind the id and the net id. Both arguments are read before
        // seen is touched, so bytes that cannot be read leave no entry.
        const std::string name = reader.ReadString();
        const bool value = reader.ReadBoolean();
        auto* self = dynamic_cast<Flags*>(obj);
        // The sender is known only through the message being handled, so this is the place to read
        // it.
        seen.push_back("cmd " + name + " from " + std::to_string(self->messageSender()->connectionId()));
        self->RpcSetFlag(name, value);
    }
    static void InvokeRpc(NetworkBehaviour* obj, NetworkReader& reader) {
        const std::string name = reader.ReadString();
        const bool value = reader.ReadBoolean();
        // The address tells the peers apart: "localClient" is the host's own client and "client-1"
        // the remote one.
        seen.push_back("rpc " + name + "=" + (value ? "true" : "false") + " at " +
                       obj->networkIdentity()->client()->address());
    }
};

// A shared object that no client owns: its command is registered as needing no authority, so
// any client may send it.
constexpr int kCmdShare = 0x11989D95;
constexpr int kRpcShare = static_cast<int>(0xB2A66A7Fu);

class Board : public NetworkBehaviour {
public:
    static void Describe(reflection::ClassBuilder<Board, NetworkBehaviour>& c) {}

    static void Register() {
        NetworkBehaviour::RegisterCommandDelegate(reflection::ClassOf<Board>(), kCmdShare, &InvokeCmd, false);
        NetworkBehaviour::RegisterRpcDelegate(reflection::ClassOf<Board>(), kRpcShare, &InvokeRpc);
    }

    // Unlike SetFlag this does not look at the role: it writes a command whoever calls it.
    void Share(const std::string& text) {
        NetworkWriter w;
        w.Write(static_cast<std::int16_t>(0));
        w.Write(static_cast<std::int16_t>(5));
        w.WritePackedUInt32(static_cast<std::uint32_t>(kCmdShare));
        w.Write(netId());
        w.Write(text);
        SendCommandInternal(w, 0, "CmdShare");
    }
    void RpcShare(const std::string& text) {
        NetworkWriter w;
        w.Write(static_cast<std::int16_t>(0));
        w.Write(static_cast<std::int16_t>(2));
        w.WritePackedUInt32(static_cast<std::uint32_t>(kRpcShare));
        w.Write(netId());
        w.Write(text);
        SendRPCInternal(w, 0, "RpcShare");
    }

private:
    static void InvokeCmd(NetworkBehaviour* obj, NetworkReader& reader) {
        const std::string text = reader.ReadString();
        // The sender's id is recorded although the sender does not own the object, which is what
        // the test for commands without authority looks at.
        seen.push_back("cmd " + text + " from " + std::to_string(obj->messageSender()->connectionId()));
        dynamic_cast<Board*>(obj)->RpcShare(text);
    }
    static void InvokeRpc(NetworkBehaviour* obj, NetworkReader& reader) {
        seen.push_back("rpc " + reader.ReadString() + " at " + obj->networkIdentity()->client()->address());
    }
};

class NetworkDelegatesTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The list is global and would otherwise carry entries from one test to the next.
        seen.clear();
        Flags::Register();
        GameObject* prefab = Prefab::Create("Player", [](GameObject& root) {
            root.AddComponent<NetworkIdentity>();
            root.AddComponent<Flags>();
        });
        manager = GameObject::Create<NetworkManager>("Network")->GetComponent<NetworkManager>();
        // The prefab must be set before the host starts, because starting the host creates its
        // player. That player gets net id 1 and the remote client's player gets 2, which own and
        // hostPlayer depend on.
        manager->playerPrefab = prefab;
        manager->StartHost();
        client = NetworkClient::Create();
        client->Connect("localhost", manager->networkPort);
        client->Ready();
        client->AddPlayer(0);
        // Connecting, becoming ready and getting a player need messages in both directions, and
        // each takes a frame. After three frames the client has its copies.
        Runtime::step(3);
    }

    // Looks in the client's objects and not the server's, so the result is the client's copy,
    // which has authority but is not the server.
    Flags* own() const { return client->FindLocalObject(NetworkInstanceId(2))->GetComponent<Flags>(); }
    Flags* hostPlayer() const { return NetworkServer::FindLocalObject(NetworkInstanceId(1))->GetComponent<Flags>(); }

    NetworkManager* manager = nullptr;
    NetworkClient* client = nullptr;
};

TEST_F(NetworkDelegatesTest, ACommandGoesToTheServerWhichRelaysToEveryClient) {
    own()->SetFlag("door", true);
    // One frame brings the command to the server. The relay reaches the host's client at once, but
    // the remote client only a frame later, so the second entry for the door appears after the
    // next step.
    Runtime::step();
    EXPECT_THAT(seen, ElementsAre("cmd door from 1", "rpc door=true at localClient"));
    Runtime::step();
    EXPECT_THAT(seen, ElementsAre("cmd door from 1", "rpc door=true at localClient", "rpc door=true at client-1"));
    EXPECT_EQ(NetworkCRC::scripts().at("Flags"), 0);
}

TEST_F(NetworkDelegatesTest, OnTheHostTheChangeAppliesAtOnceThroughItsOwnClient) {
    hostPlayer()->SetFlag("lamp", false);
    // No frame has run yet: the server needs no command and its local link delivers at once. Only
    // the remote client has to wait.
    EXPECT_THAT(seen, ElementsAre("rpc lamp=false at localClient"));
    Runtime::step();
    EXPECT_THAT(seen, ElementsAre("rpc lamp=false at localClient", "rpc lamp=false at client-1"));
}

TEST_F(NetworkDelegatesTest, RegisteredCommandsNeedAuthorityAndBadBytesAreNamed) {
    LogCapture log;
    // The client's copy of the host's player, net id 1. The client may see it but has no authority
    // over it, so the server refuses the command.
    Flags* othersCopy = client->FindLocalObject(NetworkInstanceId(1))->GetComponent<Flags>();
    othersCopy->SetFlag("door", true);
    Runtime::step(2);
    EXPECT_THAT(seen, IsEmpty());
    EXPECT_TRUE(
        log.contains(LogType::Error, "Command 0x02EB096E of Flags on 'Player(Clone)' (netId 1) from connection 1"));

    // A Boolean byte of 7 where the handler reads a Boolean.
    NetworkWriter w;
    w.StartMessage(5);
    w.WritePackedUInt32(static_cast<std::uint32_t>(kCmdSetFlag));
    // Net id 2 is the client's own player, so the authority check passes and only the bad byte can
    // stop the command.
    w.Write(NetworkInstanceId(2));
    w.Write("door");
    // Written as a plain byte because writing a bool could only produce 0 or 1.
    w.Write(static_cast<std::uint8_t>(7));
    w.FinishMessage();
    client->SendWriter(w, 0);
    Runtime::step(2);
    EXPECT_THAT(seen, IsEmpty());
    EXPECT_TRUE(
        log.contains(LogType::Error, "Command 0x02EB096E of Flags on 'Player(Clone)' (netId 2) from connection 1"));
    EXPECT_TRUE(log.contains(LogType::Error, "is 7, not 0 or 1"));
}

TEST_F(NetworkDelegatesTest, ACommandRegisteredWithoutAuthorityComesFromAnyClient) {
    Board::Register();
    GameObject* prefab = Prefab::Create("Board", [](GameObject& root) {
        root.AddComponent<NetworkIdentity>();
        root.AddComponent<Board>();
    });
    // The clients need the prefab to make their copies, so it is registered before the spawn.
    ClientScene::RegisterPrefab(prefab);
    GameObject* board = Object::Instantiate(prefab);
    ASSERT_TRUE(NetworkServer::Spawn(board));
    Runtime::step();
    NetworkIdentity* copy = client->FindLocalObject(board->GetComponent<NetworkIdentity>()->netId());
    ASSERT_NE(copy, nullptr);
    // Makes sure that the command below is accepted for its registration and not because the
    // client happens to own the board.
    EXPECT_FALSE(copy->hasAuthority());

    copy->GetComponent<Board>()->Share("hi");
    Runtime::step();
    EXPECT_THAT(seen, ElementsAre("cmd hi from 1", "rpc hi at localClient"));
    Runtime::step();
    EXPECT_THAT(seen, ElementsAre("cmd hi from 1", "rpc hi at localClient", "rpc hi at client-1"));
}

TEST_F(NetworkDelegatesTest, SendsFromTheWrongRoleAreLoggedAndGoNowhere) {
    LogCapture log;
    // Must come before the disconnect, which removes the client's objects and with them the copy
    // that own looks up.
    own()->RpcSetFlag("door", true);  // a client's copy cannot send remote calls
    client->Disconnect();
    // Copying the player's component copies its whole object, hence the second "(Clone)" in the
    // name. The copy was never spawned, so it is not a server object and SetFlag tries to send a
    // command.
    Flags* loose = Object::Instantiate(hostPlayer());
    loose->SetFlag("door", true);  // no client for an unspawned object
    Runtime::step(2);
    EXPECT_THAT(seen, IsEmpty());
    EXPECT_TRUE(log.contains(LogType::Error, "RPC RpcSetFlag on 'Player(Clone)' was not sent"));
    EXPECT_TRUE(log.contains(LogType::Error, "Command CmdSetFlag on 'Player(Clone)(Clone)' was not sent"));
}

}  // namespace
}  // namespace engine
