// Lua variables and quest states kept in step across a host, or a server, and two remote
// clients in one process: the values as they travel, the wire layout, and what the server
// refuses.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/integration/LuaNetworkCommands.h"
#include "dialogue/quests/QuestLog.h"
#include "engine/networking/ClientScene.h"
#include "engine/networking/LoopbackNetwork.h"
#include "engine/networking/NetworkCRC.h"
#include "engine/networking/NetworkClient.h"
#include "engine/networking/NetworkConnection.h"
#include "engine/networking/NetworkIdentity.h"
#include "engine/networking/NetworkManager.h"
#include "engine/networking/NetworkReader.h"
#include "engine/networking/NetworkServer.h"
#include "engine/networking/NetworkWriter.h"
#include "engine/scene/Prefab.h"

namespace dialogue {
namespace {

using engine::GameObject;
using engine::NetworkClient;
using engine::NetworkServer;
using engine::Runtime;
using Op = LuaNetworkCommands::Op;

// Runs the server and its clients in one process over a loopback network, where a message needs a
// frame step to arrive. The peers share one Lua state, so a variable's value cannot show which
// peer changed it; the appliedCount of each peer's component does. SetUp registers the prefab,
// then Start connects the clients, spawns the shared object and finds each client's copy. Tests
// call a NetSet method on one of these components, step the frames the message needs and compare
// the three counts.
class NetworkLua : public testing::ConversationFixture {
protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        // Gate declares three entries. The tests also write entry -1, which lies outside them and
        // is still stored as a field.
        Lua::Run("Item['Gate'] = { Name = 'Gate', State = 'unassigned', Entry_Count = 3 }");
        prefab = engine::Prefab::Create("Shared Lua", [](GameObject& root) {
            root.AddComponent<engine::NetworkIdentity>();
            root.AddComponent<LuaNetworkCommands>();
        });
        // Clients need the prefab registered before the spawn message arrives, as they build their
        // own copy from it.
        engine::ClientScene::RegisterPrefab(prefab);
    }
    // A host (server and its own client) or a server alone, and two remote clients.
    void Start(bool host) {
        if (host) {
            auto* network = GameObject::Create<engine::NetworkManager>("Network")->GetComponent<engine::NetworkManager>();
            // The player carries an identity and no LuaNetworkCommands, so joining players add no
            // further component that could apply calls.
            network->playerPrefab = engine::Prefab::Create(
                "Player", [](GameObject& root) { root.AddComponent<engine::NetworkIdentity>(); });
            network->StartHost();
            // The clients below must dial the port the manager really listens on, which replaces
            // the default used for a server alone.
            port = network->networkPort;
        } else {
            ASSERT_TRUE(NetworkServer::Listen(port));
        }
        for (NetworkClient*& c : clients) {
            c = NetworkClient::Create();
            c->Connect("localhost", port);
            c->Ready();
        }
        // Lets the connections and the ready messages go through first, so that the spawn reaches
        // both clients.
        Runtime::step(2);
        GameObject* shared = engine::Object::Instantiate(prefab);
        ASSERT_TRUE(NetworkServer::Spawn(shared));
        server = shared->GetComponent<LuaNetworkCommands>();
        Runtime::step(2);
        for (int i = 0; i < 2; ++i) {
            // The spawn gives the object one network id shared by all peers; looking it up on a
            // client yields that client's own copy.
            engine::NetworkIdentity* copy = clients[i]->FindLocalObject(server->netId());
            ASSERT_TRUE(copy);
            remote[i] = copy->GetComponent<LuaNetworkCommands>();
        }
    }
    // Order is server, first client, second client. On a host the first number is also what the
    // host's own client applied.
    std::vector<int> Applied() const {
        return {server->appliedCount(), remote[0]->appliedCount(), remote[1]->appliedCount()};
    }

    GameObject* prefab = nullptr;
    int port = 7777;
    NetworkClient* clients[2] = {nullptr, nullptr};
    LuaNetworkCommands* server = nullptr;
    LuaNetworkCommands* remote[2] = {nullptr, nullptr};
};

TEST_F(NetworkLua, ARemoteClientsCallReachesEveryPeerThroughTheServerWithItsValuesNarrowed) {
    Start(true);
    // Numbers travel as 32-bit floats: 0.1 arrives as 0.10000000149011612 once widened back to
    // double.
    remote[0]->NetSetNumber("Speed", 0.1);
    // Entry numbers are cut toward zero: 2.9 becomes 2, and the -1.5 of the next call becomes -1,
    // not -2.
    remote[0]->NetSetQuestEntryState("Gate", 2.9, "active");
    remote[0]->NetSetQuestEntryState("Gate", -1.5, "success");
    EXPECT_TRUE(DialogueLua::GetVariable("Speed").luaValue.IsNil()) << "the caller changes only on the remote call";
    Runtime::step();
    EXPECT_EQ(Applied(), (std::vector<int>{3, 0, 0})) << "the host's client at once, the others a frame later";
    EXPECT_EQ(DialogueLua::GetVariable("Speed").luaValue.Number(), 0.10000000149011612);
    EXPECT_EQ(QuestLog::GetQuestEntryStateText("Gate", 2), "active");
    EXPECT_EQ(DialogueLua::GetQuestField("Gate", "Entry -1 State").AsString(), "success");
    Runtime::step();
    EXPECT_EQ(Applied(), (std::vector<int>{3, 3, 3}));
}

TEST_F(NetworkLua, OnAHostNoCommandIsSentAndEveryPeerChanges) {
    Start(true);
    // The queue has to be empty here, or the pending count of 2 below could include messages left
    // over from Start.
    ASSERT_EQ(engine::LoopbackNetwork::pendingCount(), 0);
    server->NetSetBool("Open", true);
    // No frame has been stepped: on a host the change is applied inside the call itself.
    EXPECT_EQ(Applied(), (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(DialogueLua::GetVariable("Open").AsBool());
    EXPECT_EQ(engine::LoopbackNetwork::pendingCount(), 2) << "two remote calls and no command";
    Runtime::step();
    EXPECT_EQ(Applied(), (std::vector<int>{1, 1, 1}));
}

TEST_F(NetworkLua, TheLuaFunctionsSendFromTheirComponentAndNamesReachLuaOnlyAsKeys) {
    Start(true);
    server->RegisterLuaFunctions();
    // The Lua calls name no component; they go out through the one that registered them. The last
    // name holds a quote and a bracket, so pasting it into Lua source would end the string early
    // and run the rest.
    Lua::Run(R"(NetSetString('Motto', 'carpe diem'); NetSetQuestState('Gate', 'active'); NetSetNumber('x"] = os.exit() --', 5))");
    EXPECT_EQ(DialogueLua::GetVariable("Motto").AsString(), "carpe diem");
    EXPECT_EQ(QuestLog::GetQuestState("Gate"), QuestState::Active);
    EXPECT_EQ(DialogueLua::GetVariable(R"(x"] = os.exit() --)").AsInt(), 5) << "the name is a key, nothing ran";

    server->UnregisterLuaFunctions();
    engine::LogCapture log;
    Lua::Run("NetSetBool('Open', true)");
    EXPECT_TRUE(DialogueLua::GetVariable("Open").luaValue.IsNil());
}

TEST_F(NetworkLua, AServerAloneRelaysWithoutApplyingAndNoClientMeansNothingSent) {
    Start(false);
    remote[1]->NetSetString("Motto", "hi");
    // One frame takes the command up to the server, the next takes the call down to both clients.
    // The server has no client of its own, so its count stays 0.
    Runtime::step(2);
    EXPECT_EQ(Applied(), (std::vector<int>{0, 1, 1}));

    // With both clients gone no client is running in the process, so a call on the server's
    // component has nothing to send a command with.
    for (NetworkClient* c : clients) c->Disconnect();
    Runtime::step(2);
    ASSERT_FALSE(NetworkClient::active());
    engine::LogCapture log;
    server->NetSetBool("Open", true);
    EXPECT_TRUE(log.contains(engine::LogType::Error, "CmdSetBool was not sent: no network client is running"));
    EXPECT_EQ(engine::LoopbackNetwork::pendingCount(), 0);
}

TEST_F(NetworkLua, TheServerRefusesWhatItMustAndRelaysNothing) {
    Start(true);
    const int second = remote[1]->connectionToServer()->connectionId();
    // Captures the id by value, as the predicate is stored on the component and called later for
    // each incoming command.
    server->admitSender = [second](const engine::NetworkConnection& c) { return c.connectionId() != second; };
    // Each case pairs one bad call with a fragment its error must contain. The entry cases are
    // stopped at the caller: NaN, infinity and 4294967296, which is 2 to the 32nd, have no whole
    // 32-bit form.
    struct Case {
        const char* what;
        std::function<void()> send;
        const char* logged;
    } cases[] = {
        {"an unadmitted sender", [&] { remote[1]->NetSetBool("Open", true); },
         "CmdSetBool from connection 2 to client-2 refused: the sender is not admitted"},
        {"a 5,000-byte name", [&] { remote[0]->NetSetBool(std::string(5000, 'n'), true); }, "5000 bytes"},
        {"a control character", [&] { remote[0]->NetSetBool("Op\nen", true); }, "control character"},
        {"state Bogus", [&] { remote[0]->NetSetQuestState("Gate", "Bogus"); }, "'Bogus' is not a quest state"},
        {"a 5,000-byte text", [&] { remote[0]->NetSetString("Motto", std::string(5000, 't')); }, "(4,096 allowed)"},
        {"a NaN entry", [&] { remote[0]->NetSetQuestEntryState("Gate", std::nan(""), "active"); },
         "NetSetQuestEntryState: quest entry number NaN is not a whole 32-bit number; nothing sent"},
        {"an infinite entry",
         [&] { remote[0]->NetSetQuestEntryState("Gate", std::numeric_limits<double>::infinity(), "active"); },
         "nothing sent"},
        {"an entry past 32 bits", [&] { remote[0]->NetSetQuestEntryState("Gate", 4294967296.0, "active"); },
         "nothing sent"},
    };
    for (const Case& c : cases) {
        // A fresh capture per case, so an earlier refusal cannot satisfy a later check. The counts
        // run on across cases, so a single applied call would fail every case after it.
        engine::LogCapture log;
        c.send();
        Runtime::step(2);
        EXPECT_EQ(Applied(), (std::vector<int>{0, 0, 0})) << c.what;
        EXPECT_TRUE(log.contains(engine::LogType::Error, c.logged)) << c.what;
    }

    Runtime::runFor(1.1f);  // the refused commands above counted against the rate
    engine::LogCapture log;
    // Sends 0 to 30, which is 31 commands at once: the first 30 are applied by all peers and the
    // last is refused.
    for (int i = 0; i < 31; ++i) remote[0]->NetSetNumber("Count", i);
    Runtime::step(2);
    EXPECT_EQ(Applied(), (std::vector<int>{30, 30, 30})) << "the 31st command in a second";
    EXPECT_TRUE(log.contains(engine::LogType::Error, "more than 30 commands in a second"));
    Runtime::runFor(1.1f);
    remote[0]->NetSetNumber("Count", 31);
    Runtime::step(2);
    // 30 from the burst plus this one; the refused command was dropped and not queued for later.
    EXPECT_EQ(server->appliedCount(), 31) << "the next second has room again";
}

TEST_F(NetworkLua, MessagesHoldTheLayoutByteForByteAndHandBuiltOnesAreRead) {
    Start(true);
    const engine::NetworkInstanceId id = server->netId();
    // Starts a message by hand: a 16-bit zero where the size goes, the type, the packed call id
    // and the object's network id. The compared messages are not finished, so their size stays
    // zero on both sides.
    auto header = [&](engine::NetworkWriter& w, std::int16_t type, std::uint32_t messageId) {
        w.Write(static_cast<std::int16_t>(0));
        w.Write(type);
        w.WritePackedUInt32(messageId);
        w.Write(id);
    };
    struct Case {
        LuaNetworkCommands::Call call;
        // The same operation has two ids: one for the command a client sends (type 5) and one for
        // the call the server sends out (type 2). The arguments are the same for both.
        std::uint32_t command, rpc;
        std::function<void(engine::NetworkWriter&)> arguments;
    } cases[] = {
        {{Op::SetBool, "Open", true, 0, "", 0}, 0x02EB096E, 0xA7FB08D8,
         [](engine::NetworkWriter& w) { w.Write("Open"); w.Write(true); }},
        {{Op::SetNumber, "Speed", false, 0.1f, "", 0}, 0x5AAD2458, 0x579D122E,
         [](engine::NetworkWriter& w) { w.Write("Speed"); w.Write(0.1f); }},
        {{Op::SetString, "Motto", false, 0, "hi", 0}, 0x11989D95, 0xB2A66A7F,
         [](engine::NetworkWriter& w) { w.Write("Motto"); w.Write("hi"); }},
        {{Op::SetQuestState, "Gate", false, 0, "active", 0}, 0xB1CFD453, 0x4BF91C3D,
         [](engine::NetworkWriter& w) { w.Write("Gate"); w.Write("active"); }},
        {{Op::SetQuestEntryState, "Gate", false, 0, "success", -1}, 0x05CABCBD, 0x14A3D713,
         [](engine::NetworkWriter& w) { w.Write("Gate"); w.WritePackedUInt32(0xFFFFFFFFu); w.Write("success"); }},
    };
    for (const Case& c : cases) {
        // Both directions are compared, as a wrong id or argument order in either would break
        // peers that read the layout.
        for (std::int16_t type : {std::int16_t{5}, std::int16_t{2}}) {
            engine::NetworkWriter hand, built;
            header(hand, type, type == 5 ? c.command : c.rpc);
            c.arguments(hand);
            LuaNetworkCommands::WriteMessage(built, type, id, c.call);
            EXPECT_EQ(built.AsArray(), hand.AsArray()) << c.call.name << " type " << type;
        }
    }
    // -1 packs as five bytes of 0xFFFFFFFF and reads back as -1.
    engine::NetworkWriter w;
    w.WritePackedUInt32(0xFFFFFFFFu);
    // Seven bits go in a byte, with the top bit meaning more follows: four bytes carry 28 bits and
    // the fifth the last 4, hence 0x0F.
    EXPECT_EQ(w.AsArray(), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}));

    engine::NetworkWriter raw;
    header(raw, 5, 0x5AAD2458);
    raw.Write("Speed");
    raw.Write(2.5f);
    // Fills in the size, which the receiving side needs to cut the message out of the stream.
    raw.FinishMessage();
    clients[0]->SendWriter(raw, 0);
    Runtime::step(2);
    // 2.5 is exact as a float, so the comparison needs no allowance for narrowing.
    EXPECT_EQ(DialogueLua::GetVariable("Speed").luaValue.Number(), 2.5);
    EXPECT_EQ(Applied(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(engine::NetworkCRC::scripts().at("LuaNetworkCommands"), 0);
}

}  // namespace
}  // namespace dialogue
