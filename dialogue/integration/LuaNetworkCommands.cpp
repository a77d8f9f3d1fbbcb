/*
 * Carries changes of Lua variables and quest states from one peer's scripts through the server to
 * the clients. A bound Lua function calls a NetSet method, which ends in SendCommand; on the
 * server OnCommand unpacks the call, Relay has CheckCommand judge it, and SendRpc sends it out, so
 * that OnRpc and Apply change the local state. Both directions share the Call record, WriteMessage
 * and ReadArguments, whose field orders must agree. Awake registers the network handlers that
 * arriving messages need, and Start binds the Lua functions.
 */
#include "dialogue/integration/LuaNetworkCommands.h"

#include <cmath>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/ExpressionTools.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/quests/QuestLog.h"
#include "engine/log/Debug.h"
#include "engine/networking/NetworkCRC.h"
#include "engine/networking/NetworkClient.h"
#include "engine/networking/NetworkConnection.h"
#include "engine/networking/NetworkReader.h"
#include "engine/networking/NetworkServer.h"
#include "engine/networking/NetworkWriter.h"
#include "engine/runtime/Time.h"
#include "engine/text/StringFormat.h"
#include "lua/values/LuaError.h"

namespace dialogue {
namespace {

using Texts = LuaNetworkTexts;

// The enum value is the row number, so Ops must list its rows in the order of Op: SetString is 2
// and takes the third row.
const LuaNetworkCommands::OpInfo& Info(LuaNetworkCommands::Op op) {
    return LuaNetworkCommands::Ops[static_cast<std::size_t>(op)];
}

void LogError(std::string_view format, std::string_view what) {
    engine::Debug::LogError(engine::StringFormat::Format(format, std::string(what)));
}

bool IsState(const std::string& text) {
    // The texts the quest log reads back as a state (case as stored).
    for (std::string_view known : {QuestLog::UnassignedStateText, QuestLog::ActiveStateText, QuestLog::SuccessStateText,
                                   QuestLog::CompletedStateText, QuestLog::FailureStateText,
                                   QuestLog::AbandonedStateText})
        if (text == known) return true;
    return false;
}

std::string NameProblem(std::string_view what, const std::string& name) {
    // The size counts bytes, not characters: 200 two-byte letters make 400 bytes and are refused.
    // The limits in the message are written out, so change them together with MaxNameBytes.
    if (name.empty() || name.size() > LuaNetworkCommands::MaxNameBytes)
        return std::string(what) + " of " + std::to_string(name.size()) + " bytes (1 to 256 allowed)";
    // Read as unsigned so that bytes of multi-byte characters pass. Where char is signed, 0xC3
    // would be -61, fall below 0x20 and count as a control character.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return std::string(what) + " holds a control character";
    return {};
}

template <class T>
T Arg(std::vector<lua::HostObject>& args, std::size_t i) {
    // An empty value stands in for a missing argument, so a Lua call with too few arguments is
    // converted like any other instead of reading past the vector.
    static const lua::HostObject none;
    return ExpressionTools::Argument<T>(i < args.size() ? args[i] : none);
}

}  // namespace

void LuaNetworkCommands::Describe(engine::reflection::ClassBuilder<LuaNetworkCommands, engine::NetworkBehaviour>& c) {
    c.method("RegisterLuaFunctions", &LuaNetworkCommands::RegisterLuaFunctions);
    c.method("UnregisterLuaFunctions", &LuaNetworkCommands::UnregisterLuaFunctions);
}

void LuaNetworkCommands::RegisterNetworkHandlers() {
    // The lambda runs once, as the initializer of a static, so further components add no second
    // set of handlers.
    static const bool registered = [] {
        const engine::reflection::ClassInfo& type = engine::reflection::ClassOf<LuaNetworkCommands>();
        for (std::size_t i = 0; i < Ops.size(); ++i) {
            // Each handler keeps its own copy of the operation. The id in the message has already
            // selected the handler, and the arguments that follow do not repeat the operation.
            const Op op = static_cast<Op>(i);
            // No client owns the object: the server checks each command itself.
            RegisterCommandDelegate(
                type, static_cast<int>(Ops[i].commandId),
                [op](engine::NetworkBehaviour* target, engine::NetworkReader& reader) { OnCommand(op, target, reader); },
                false);
            RegisterRpcDelegate(type, static_cast<int>(Ops[i].rpcId),
                                [op](engine::NetworkBehaviour* target, engine::NetworkReader& reader) {
                                    OnRpc(op, target, reader);
                                });
        }
        engine::NetworkCRC::RegisterBehaviour("LuaNetworkCommands", 0);
        return true;
    }();
    (void)registered;
}

void LuaNetworkCommands::Awake() { RegisterNetworkHandlers(); }

void LuaNetworkCommands::Start() { RegisterLuaFunctions(); }

// This pair must stay matched: nothing is written here, so nothing is read below. Changes travel
// as commands and remote calls alone, not as synchronized object state.
bool LuaNetworkCommands::OnSerialize(engine::NetworkWriter&, bool) { return false; }
void LuaNetworkCommands::OnDeserialize(engine::NetworkReader&, bool) {}

void LuaNetworkCommands::RegisterLuaFunctions() {
    const engine::Ref<LuaNetworkCommands> self(this);
    // The registered function outlives this method, so it copies the reference, the body and the
    // name. The name is copied only as a view, so the text behind it must last as long as the
    // registration. The body is a plain function pointer, so the lambdas passed below cannot
    // capture anything.
    auto bind = [&self](std::string_view name, void (*body)(LuaNetworkCommands&, std::vector<lua::HostObject>&)) {
        Lua::UnregisterFunction(name);
        Lua::RegisterFunction(name, {},
                              [self, body, name](lua::HostObject&, std::vector<lua::HostObject>& args) -> lua::HostObject {
                                  // A destroyed component is never followed.
                                  LuaNetworkCommands* target = self.get();
                                  if (!target)
                                      throw lua::LuaError(std::string(name) + ": its LuaNetworkCommands is gone");
                                  body(*target, args);
                                  return {};
                              });
    };
    bind(Texts::SetBoolFunction, [](LuaNetworkCommands& t, std::vector<lua::HostObject>& a) {
        t.NetSetBool(Arg<std::string>(a, 0), Arg<bool>(a, 1));
    });
    bind(Texts::SetNumberFunction, [](LuaNetworkCommands& t, std::vector<lua::HostObject>& a) {
        t.NetSetNumber(Arg<std::string>(a, 0), Arg<double>(a, 1));
    });
    bind(Texts::SetStringFunction, [](LuaNetworkCommands& t, std::vector<lua::HostObject>& a) {
        t.NetSetString(Arg<std::string>(a, 0), Arg<std::string>(a, 1));
    });
    bind(Texts::SetQuestStateFunction, [](LuaNetworkCommands& t, std::vector<lua::HostObject>& a) {
        t.NetSetQuestState(Arg<std::string>(a, 0), Arg<std::string>(a, 1));
    });
    bind(Texts::SetQuestEntryStateFunction, [](LuaNetworkCommands& t, std::vector<lua::HostObject>& a) {
        t.NetSetQuestEntryState(Arg<std::string>(a, 0), Arg<double>(a, 1), Arg<std::string>(a, 2));
    });
}

// Removal goes by name alone, so it also takes away functions that another component bound last.
void LuaNetworkCommands::UnregisterLuaFunctions() {
    for (std::string_view name : {Texts::SetBoolFunction, Texts::SetNumberFunction, Texts::SetStringFunction,
                                  Texts::SetQuestStateFunction, Texts::SetQuestEntryStateFunction})
        Lua::UnregisterFunction(name);
}

// ---- Lua-facing ----

void LuaNetworkCommands::NetSetBool(const std::string& name, bool value) { CmdSetBool(name, value); }
// Narrowing happens before sending, so the caller's peer ends up with the same rounded value as
// the others: 16777217 becomes 16777216.
void LuaNetworkCommands::NetSetNumber(const std::string& name, double value) {
    CmdSetNumber(name, static_cast<float>(value));
}
void LuaNetworkCommands::NetSetString(const std::string& name, const std::string& value) { CmdSetString(name, value); }
void LuaNetworkCommands::NetSetQuestState(const std::string& quest, const std::string& state) {
    CmdSetQuestState(quest, state);
}
void LuaNetworkCommands::NetSetQuestEntryState(const std::string& quest, double entry, const std::string& state) {
    // Truncating before the range test lets 2147483647.9 through as 2147483647; 2.9 becomes 2 and
    // -2.9 becomes -2.
    const double whole = std::trunc(entry);
    // The plain conversion of NaN, an infinity or a value out of range is undefined.
    if (!std::isfinite(whole) || whole < -2147483648.0 || whole > 2147483647.0) {
        engine::Debug::LogError(engine::StringFormat::Format(Texts::BadEntryError, Texts::SetQuestEntryStateFunction, entry));
        return;
    }
    CmdSetQuestEntryState(quest, static_cast<std::int32_t>(whole), state);
}

// ---- Commands ----

void LuaNetworkCommands::CmdSetBool(const std::string& name, bool value) {
    // The braces fill Call by position: op, name, flag, number, text, entry. Fields the operation
    // does not use get neutral values that WriteMessage never sends. Reordering Call's fields
    // means changing these lists in the Cmd and Rpc methods alike.
    SendCommand({Op::SetBool, name, value, 0.0f, {}, 0});
}
void LuaNetworkCommands::CmdSetNumber(const std::string& name, float value) {
    SendCommand({Op::SetNumber, name, false, value, {}, 0});
}
void LuaNetworkCommands::CmdSetString(const std::string& name, const std::string& value) {
    SendCommand({Op::SetString, name, false, 0.0f, value, 0});
}
void LuaNetworkCommands::CmdSetQuestState(const std::string& quest, const std::string& state) {
    SendCommand({Op::SetQuestState, quest, false, 0.0f, state, 0});
}
void LuaNetworkCommands::CmdSetQuestEntryState(const std::string& quest, std::int32_t entry, const std::string& state) {
    SendCommand({Op::SetQuestEntryState, quest, false, 0.0f, state, entry});
}

void LuaNetworkCommands::SendCommand(const Call& call) {
    // Tested before isServer, so a server without a running client stops here too; commands are
    // always sent on behalf of a client.
    if (!engine::NetworkClient::active()) {
        LogError(Texts::NoClientError, Info(call.op).commandName);
        return;
    }
    // The host skips the wire but not the checks: Relay judges its local connection by the same
    // rules, including the rate limit.
    if (isServer()) {
        // A host runs the command body at once, as its own client's.
        Relay(call, engine::NetworkServer::localConnection());
        return;
    }
    // Nothing changes locally on this path. The sender sees its own change when the remote call
    // comes back, and sees none if the server refuses.
    engine::NetworkWriter writer;
    WriteMessage(writer, CommandMessageType, netId(), call);
    SendCommandInternal(writer, 0, Info(call.op).commandName);
}

void LuaNetworkCommands::OnCommand(Op op, engine::NetworkBehaviour* target, engine::NetworkReader& reader) {
    if (!engine::NetworkServer::active()) {
        LogError(Texts::NoServerArrivalError, Info(op).commandName);
        return;
    }
    const Call call = ReadArguments(op, reader);
    // The cast gives null both for a missing target and for a behaviour of another class, so one
    // test covers both.
    auto* self = dynamic_cast<LuaNetworkCommands*>(target);
    if (!self) {
        LogError(Texts::WrongTargetError, Info(op).commandName);
        return;
    }
    // The sender is taken from the component's connection state, not from the message, whose
    // fields carry no sender.
    self->Relay(call, self->messageSender());
}

// The order of the tests matters: the pointer is looked up among the server's connections before
// any method is called on it, and the rate is counted only for admitted senders. The first failing
// test supplies the reason.
std::string LuaNetworkCommands::CheckCommand(const Call& call, const engine::NetworkConnection* sender) {
    if (!sender) return "no sending connection";
    bool known = false;
    for (const engine::NetworkConnection* c : engine::NetworkServer::connections()) known = known || c == sender;
    if (!known || !sender->isConnected()) return "not a connection of this server";
    if (!sender->isReady()) return "the connection is not ready";
    if (admitSender && !admitSender(*sender)) return "the sender is not admitted";
    // Every command of an admitted sender counts, refused ones too, so a flood is cut short.
    std::deque<float>& recent = recentCommands_[sender->connectionId()];
    // The window slides: with commands at 0.0 and 0.6 and the time now 1.25, the first is dropped
    // and the second still counts. Times are appended in order, so removing from the front is
    // enough.
    const float now = engine::Time::unscaledTime();
    while (!recent.empty() && now - recent.front() >= 1.0f) recent.pop_front();
    // A command refused here is not recorded, so hammering at the limit does not prolong the wait;
    // room appears once the oldest recorded command is a second old. Commands refused by the tests
    // below have already been recorded.
    if (static_cast<int>(recent.size()) >= MaxCommandsPerSecond) return "more than 30 commands in a second";
    recent.push_back(now);
    const bool quest = call.op == Op::SetQuestState || call.op == Op::SetQuestEntryState;
    if (std::string problem = NameProblem(quest ? "a quest name" : "a variable name", call.name); !problem.empty())
        return problem;
    // Matching a known state exactly also bounds the text's length, so quest operations need no
    // size test. The quoted part is cut to 64 bytes to keep an oversized text out of the log.
    if (quest && !IsState(call.text)) return "'" + call.text.substr(0, 64) + "' is not a quest state";
    if (call.op == Op::SetString && call.text.size() > MaxTextBytes)
        return "a text of " + std::to_string(call.text.size()) + " bytes (4,096 allowed)";
    return {};
}

// This is where a command turns into a remote call, and the only place that runs CheckCommand
// before sending. A new command path should come through here.
void LuaNetworkCommands::Relay(const Call& call, const engine::NetworkConnection* sender) {
    const std::string problem = CheckCommand(call, sender);
    if (!problem.empty()) {
        engine::Debug::LogError(engine::StringFormat::Format(Texts::RefusedError, std::string(Info(call.op).commandName),
                                                             sender ? sender->ToString() : std::string("nobody"), problem),
                                this);
        return;
    }
    SendRpc(call);
}

// ---- Remote calls ----

void LuaNetworkCommands::RpcSetBool(const std::string& name, bool value) {
    // The Rpc methods go straight to SendRpc, so server code that calls them is neither checked
    // nor counted against a rate.
    SendRpc({Op::SetBool, name, value, 0.0f, {}, 0});
}
void LuaNetworkCommands::RpcSetNumber(const std::string& name, float value) {
    SendRpc({Op::SetNumber, name, false, value, {}, 0});
}
void LuaNetworkCommands::RpcSetString(const std::string& name, const std::string& value) {
    SendRpc({Op::SetString, name, false, 0.0f, value, 0});
}
void LuaNetworkCommands::RpcSetQuestState(const std::string& quest, const std::string& state) {
    SendRpc({Op::SetQuestState, quest, false, 0.0f, state, 0});
}
void LuaNetworkCommands::RpcSetQuestEntryState(const std::string& quest, std::int32_t entry, const std::string& state) {
    SendRpc({Op::SetQuestEntryState, quest, false, 0.0f, state, entry});
}

// Sends without applying. Apply is reached only through OnRpc, which needs an active client, so a
// server running without one passes the change on and leaves its own Lua state alone.
void LuaNetworkCommands::SendRpc(const Call& call) {
    if (!engine::NetworkServer::active()) {
        LogError(Texts::NoServerSendError, Info(call.op).rpcName);
        return;
    }
    engine::NetworkWriter writer;
    WriteMessage(writer, RpcMessageType, netId(), call);
    SendRPCInternal(writer, 0, Info(call.op).rpcName);
}

// The client-side mirror of OnCommand. It repeats none of the server's checks on names, states or
// sizes.
void LuaNetworkCommands::OnRpc(Op op, engine::NetworkBehaviour* target, engine::NetworkReader& reader) {
    if (!engine::NetworkClient::active()) {
        LogError(Texts::NoClientArrivalError, Info(op).rpcName);
        return;
    }
    const Call call = ReadArguments(op, reader);
    auto* self = dynamic_cast<LuaNetworkCommands*>(target);
    if (!self) {
        LogError(Texts::WrongTargetError, Info(op).rpcName);
        return;
    }
    self->Apply(call);
}

void LuaNetworkCommands::Apply(const Call& call) {
    // Counts each remote call that reaches this point, whether or not the value differs from the
    // one already stored.
    ++appliedCount_;
    // Through the table API only: no received text ever becomes Lua source.
    switch (call.op) {
        case Op::SetBool:
            DialogueLua::SetVariable(call.name, call.flag);
            break;
        case Op::SetNumber:
            DialogueLua::SetVariable(call.name, call.number);
            break;
        case Op::SetString:
            DialogueLua::SetVariable(call.name, call.text);
            break;
        case Op::SetQuestState:
            QuestLog::SetQuestState(call.name, call.text);
            break;
        case Op::SetQuestEntryState:
            // The quest log takes the entry as a double, which holds every 32-bit integer exactly,
            // so the round trip from Lua loses nothing further.
            QuestLog::SetQuestEntryState(call.name, static_cast<double>(call.entry), call.text);
            break;
    }
}

// ---- Wire ----

void LuaNetworkCommands::WriteMessage(engine::NetworkWriter& writer, std::int16_t msgType,
                                      engine::NetworkInstanceId netId, const Call& call) {
    writer.Write(static_cast<std::int16_t>(0));
    writer.Write(msgType);
    // A type other than CommandMessageType gets the remote call's id. The receiver finds its
    // handler by this id, so the type and the id must come from the same direction.
    writer.WritePackedUInt32(msgType == CommandMessageType ? Info(call.op).commandId : Info(call.op).rpcId);
    writer.Write(netId);
    writer.Write(call.name);
    // Only the fields this operation uses are written, with no tags between them. A change in a
    // case here needs the same change in ReadArguments, or the fields read after it would be
    // misaligned.
    switch (call.op) {
        case Op::SetBool:
            writer.Write(call.flag);
            break;
        case Op::SetNumber:
            writer.Write(call.number);
            break;
        case Op::SetString:
        case Op::SetQuestState:
            writer.Write(call.text);
            break;
        case Op::SetQuestEntryState:
            // -1 travels as 0xFFFFFFFF.
            writer.WritePackedUInt32(static_cast<std::uint32_t>(call.entry));
            writer.Write(call.text);
            break;
    }
}

// The reader must already stand at the name, past the type, the id and the net id. Fields that the
// operation does not carry keep the defaults of Call.
LuaNetworkCommands::Call LuaNetworkCommands::ReadArguments(Op op, engine::NetworkReader& reader) {
    Call call;
    call.op = op;
    call.name = reader.ReadString();
    switch (op) {
        case Op::SetBool:
            call.flag = reader.ReadBoolean();
            break;
        case Op::SetNumber:
            call.number = reader.ReadSingle();
            break;
        case Op::SetString:
        case Op::SetQuestState:
            call.text = reader.ReadString();
            break;
        case Op::SetQuestEntryState:
            // Undoes the writer's cast: 0xFFFFFFFF becomes -1 again. The entry has to be read
            // before the state, as it was written.
            call.entry = static_cast<std::int32_t>(reader.ReadPackedUInt32());
            call.text = reader.ReadString();
            break;
    }
    return call;
}

}  // namespace dialogue
