#pragma once
// Keeps a few Lua variables and quest states in step across networked peers. Five Lua
// functions send the change to the server as a command; the server checks it and relays it to
// every client as a remote call; each client applies it to its own Lua state or quest log. The
// calling peer changes only when the remote call reaches it (at once on a host).
//
// No client owns the object, so the commands need no authority and the server itself decides:
// a ready connection of its own that `admitSender` accepts (all when unset), names of 1 to 256
// bytes without control characters, states the quest log knows, texts of at most 4,096 bytes,
// at most 30 commands per connection per second (refused ones count). A refusal is logged with its sender and
// relays nothing. Values reach Lua only through the table API.
//
// Wire layout (channel 0): length placeholder (16 bits), type (16 bits: 5 command, 2 remote
// call), id (packed 32 bits), net id, then the arguments: name, then the Boolean, the float,
// the text or the state, or for entries the entry (packed 32 bits) and the state.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/networking/NetworkBehaviour.h"
#include "engine/networking/NetworkInstanceId.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class NetworkConnection;
class NetworkReader;
class NetworkWriter;
}  // namespace engine

namespace dialogue {

class LuaNetworkCommands : public engine::NetworkBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LuaNetworkCommands, engine::NetworkBehaviour>& c);

    enum class Op : int { SetBool, SetNumber, SetString, SetQuestState, SetQuestEntryState };

    struct OpInfo {
        std::uint32_t commandId;
        std::uint32_t rpcId;
        std::string_view commandName;
        std::string_view rpcName;
    };
    static constexpr std::array<OpInfo, 5> Ops = {{
        {0x02EB096Eu, 0xA7FB08D8u, "CmdSetBool", "RpcSetBool"},
        {0x5AAD2458u, 0x579D122Eu, "CmdSetNumber", "RpcSetNumber"},
        {0x11989D95u, 0xB2A66A7Fu, "CmdSetString", "RpcSetString"},
        {0xB1CFD453u, 0x4BF91C3Du, "CmdSetQuestState", "RpcSetQuestState"},
        {0x05CABCBDu, 0x14A3D713u, "CmdSetQuestEntryState", "RpcSetQuestEntryState"},
    }};
    static constexpr std::int16_t CommandMessageType = 5;
    static constexpr std::int16_t RpcMessageType = 2;
    static constexpr std::size_t MaxNameBytes = 256;
    static constexpr std::size_t MaxTextBytes = 4096;
    static constexpr int MaxCommandsPerSecond = 30;

    // One change as it travels: `text` is the string value or the state name.
    struct Call {
        Op op = Op::SetBool;
        std::string name;
        bool flag = false;
        float number = 0.0f;
        std::string text;
        std::int32_t entry = 0;
    };

    // On the server: which connections may send changes (none set: every ready one).
    std::function<bool(const engine::NetworkConnection&)> admitSender;

    void Awake() override;
    void Start() override;

    bool OnSerialize(engine::NetworkWriter& writer, bool initialState) override;
    void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;

    // The five global Lua functions, bound to this component; registering replaces any of the
    // same names.
    void RegisterLuaFunctions();
    void UnregisterLuaFunctions();

    // Lua-facing: the number narrowed to a float; the entry truncated toward zero, refused with
    // an error (nothing sent) when it is not finite or not a 32-bit integer.
    void NetSetBool(const std::string& name, bool value);
    void NetSetNumber(const std::string& name, double value);
    void NetSetString(const std::string& name, const std::string& value);
    void NetSetQuestState(const std::string& quest, const std::string& state);
    void NetSetQuestEntryState(const std::string& quest, double entry, const std::string& state);

    void CmdSetBool(const std::string& name, bool value);
    void CmdSetNumber(const std::string& name, float value);
    void CmdSetString(const std::string& name, const std::string& value);
    void CmdSetQuestState(const std::string& quest, const std::string& state);
    void CmdSetQuestEntryState(const std::string& quest, std::int32_t entry, const std::string& state);

    void RpcSetBool(const std::string& name, bool value);
    void RpcSetNumber(const std::string& name, float value);
    void RpcSetString(const std::string& name, const std::string& value);
    void RpcSetQuestState(const std::string& quest, const std::string& state);
    void RpcSetQuestEntryState(const std::string& quest, std::int32_t entry, const std::string& state);

    // The message of a call, laid out as above (the length left as the placeholder 0).
    static void WriteMessage(engine::NetworkWriter& writer, std::int16_t msgType, engine::NetworkInstanceId netId,
                             const Call& call);
    static Call ReadArguments(Op op, engine::NetworkReader& reader);
    // Why the server refuses the call from that sender, or empty when it passes; every call of
    // an admitted sender counts against its rate.
    std::string CheckCommand(const Call& call, const engine::NetworkConnection* sender);

    // Changes this copy has applied (on a host the server's copy is its client's).
    int appliedCount() const noexcept { return appliedCount_; }

    // Handlers by id, registered once for the process.
    static void RegisterNetworkHandlers();

private:
    void SendCommand(const Call& call);
    void SendRpc(const Call& call);
    void Relay(const Call& call, const engine::NetworkConnection* sender);
    void Apply(const Call& call);
    static void OnCommand(Op op, engine::NetworkBehaviour* target, engine::NetworkReader& reader);
    static void OnRpc(Op op, engine::NetworkBehaviour* target, engine::NetworkReader& reader);

    // By connection id: the unscaled times of its commands in the last second.
    std::map<int, std::deque<float>> recentCommands_;
    int appliedCount_ = 0;
};

}  // namespace dialogue
