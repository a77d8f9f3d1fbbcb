// Scene state following the dialogue state, at its two costs that grow with a game:
//  - the server's work per networked Lua command: reading the message, checking sender, names,
//    state and rate, and writing the relayed remote call (a host with one remote client; every
//    30th command the clock moves a second on, so each is admitted and relayed to the wire
//    writer). Goal: under 5 us a command, so 64 players at the 30-a-second cap cost a server
//    under 1% of a 60 Hz frame; and a flood past the cap refused at no more than that (the rate is checked
//    right after the sender).
//  - the immediate-mode quest tracker's rebuild over 40 tracked quests of 4 entries (each line
//    read from Lua and parsed for markup). Goal: under 1 ms, as it runs in the frame of a quest
//    change.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/FigureReporter.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/integration/LuaNetworkCommands.h"
#include "dialogue/integration/quests/QuestTrackerHUD.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/networking/ClientScene.h"
#include "engine/networking/NetworkClient.h"
#include "engine/networking/NetworkConnection.h"
#include "engine/networking/NetworkIdentity.h"
#include "engine/networking/NetworkManager.h"
#include "engine/networking/NetworkReader.h"
#include "engine/networking/NetworkServer.h"
#include "engine/networking/NetworkWriter.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Prefab.h"

namespace {

using namespace engine;
using dialogue::LuaNetworkCommands;

constexpr double kCommandGoalNanoseconds = 5000.0;
constexpr double kTrackerGoalNanoseconds = 1e6;

struct NetworkScene {
    LuaNetworkCommands* server = nullptr;
    NetworkConnection* sender = nullptr;
};

NetworkScene BuildNetwork() {
    Runtime::reset();
    GameObject* prefab = Prefab::Create("Shared Lua", [](GameObject& root) {
        root.AddComponent<NetworkIdentity>();
        root.AddComponent<LuaNetworkCommands>();
    });
    ClientScene::RegisterPrefab(prefab);
    auto* network = GameObject::Create<NetworkManager>("Network")->GetComponent<NetworkManager>();
    network->playerPrefab = Prefab::Create("Player", [](GameObject& root) { root.AddComponent<NetworkIdentity>(); });
    network->StartHost();
    NetworkClient* client = NetworkClient::Create();
    client->Connect("localhost", network->networkPort);
    client->Ready();
    Runtime::step(2);
    GameObject* shared = Object::Instantiate(prefab);
    NetworkServer::Spawn(shared);
    Runtime::step(2);
    NetworkScene scene;
    scene.server = shared->GetComponent<LuaNetworkCommands>();
    for (NetworkConnection* c : NetworkServer::connections())
        if (!c->isLocal()) scene.sender = c;
    return scene;
}

void ServerCommand(benchmark::State& state, bool flood) {
    LogCapture quiet;
    NetworkScene scene = BuildNetwork();
    LuaNetworkCommands::Call call{LuaNetworkCommands::Op::SetQuestEntryState, "The Lost Key", false, 0, "success", 3};
    NetworkWriter message;
    LuaNetworkCommands::WriteMessage(message, LuaNetworkCommands::CommandMessageType, scene.server->netId(), call);
    const std::vector<std::uint8_t> bytes = message.AsArray();
    long admitted = 0, count = 0;
    for (auto _ : state) {
        if (!flood && count % LuaNetworkCommands::MaxCommandsPerSecond == 0) {
            state.PauseTiming();
            const float from = Time::unscaledTime();
            while (Time::unscaledTime() - from < 1.0f) Runtime::stepFrame(0.25f);
            state.ResumeTiming();
        }
        ++count;
        NetworkReader reader(bytes);
        reader.ReadUInt16();
        reader.ReadInt16();
        reader.ReadPackedUInt32();
        reader.ReadNetworkId();
        const LuaNetworkCommands::Call read = LuaNetworkCommands::ReadArguments(call.op, reader);
        if (scene.server->CheckCommand(read, scene.sender).empty()) {
            ++admitted;
            NetworkWriter rpc;
            LuaNetworkCommands::WriteMessage(rpc, LuaNetworkCommands::RpcMessageType, scene.server->netId(), read);
            benchmark::DoNotOptimize(rpc.AsArray().data());
        }
    }
    state.counters["admitted"] = static_cast<double>(admitted) / static_cast<double>(count);
}

void TrackerRebuild(benchmark::State& state) {
    LogCapture quiet;
    Runtime::reset();
    dialogue::DialogueManager::Instance();
    std::string lua;
    for (int q = 0; q < 40; ++q) {
        const std::string name = "Quest" + std::to_string(q);  // a table key as it stands
        lua += "Item['" + name + "'] = { Name = '" + name + "', State = 'active', Trackable = true, Track = true, "
               "Entry_Count = 4, Entry_1 = 'Find the [em1]key[/em1]', Entry_1_State = 'active', "
               "Entry_2 = 'Open the gate', Entry_2_State = 'success', Entry_3 = 'Talk', Entry_3_State = 'failure', "
               "Entry_4 = 'Return', Entry_4_State = 'active' }\n";
    }
    dialogue::Lua::Run(lua);
    auto* hud = dialogue::DialogueManager::Instance()->gameObject()->AddComponent<dialogue::QuestTrackerHUD>();
    hud->showCompletedEntries = true;
    for (auto _ : state) {
        hud->UpdateTracker();
        benchmark::DoNotOptimize(hud->lines().data());
    }
    state.counters["lines"] = static_cast<double>(hud->lines().size());
}

}  // namespace

BENCHMARK_CAPTURE(ServerCommand, admitted_and_relayed, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ServerCommand, flood_refused_at_the_cap, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(TrackerRebuild)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::FigureReporter reporter("none");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::Verdict verdict;
    std::printf("\n");
    for (const auto& f : reporter.figures) {
        const bool tracker = f.name.rfind("TrackerRebuild", 0) == 0;
        const double goal = tracker ? kTrackerGoalNanoseconds : kCommandGoalNanoseconds;
        const bool ok = f.nanoseconds <= goal;
        std::printf("%-45s ours %10.2f us   goal %10.2f us   %s\n", f.name.c_str(), f.nanoseconds / 1000.0,
                    goal / 1000.0, ok ? "met" : "NOT met");
        verdict.AtMost(f.name, f.nanoseconds / 1000.0, goal / 1000.0, "us");
    }
    verdict.Print();
    return 0;
}
