/*
 * Keeps a process-wide default reader and writer and runs the io functions on them by putting a
 * handle over the default in front of the arguments and calling the file-handle functions. Streams
 * are shared by ownership, so a handle given out earlier keeps its stream when the default is
 * changed or reset.
 */
#include "lua/libraries/IoLibrary.h"

#include <array>
#include <string>
#include <vector>

#include "engine/runtime/FrameHooks.h"
#include "lua/LuaTexts.h"
#include "lua/libraries/FileLibrary.h"
#include "lua/values/LuaError.h"
#include "lua/values/LuaUserdata.h"

namespace lua {
namespace {

// The first entry doubles as the default mode of Open.
constexpr std::array<const char*, 6> kOpenModes = {"r", "rb", "w", "wb", "a", "ab"};

LuaValue handle(const HostObject& o) { return LuaValue::From(LuaUserdata::Make(o)); }

// Shifts the script's arguments by one, as FileLibrary expects the handle at index 0.
std::vector<LuaValue> withHandle(const LuaValue& h, LuaArgs args) {
    std::vector<LuaValue> all{h};
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

// The defaults outlive environments, so the stand-in's reset must clear them; joined on first use.
void joinReset() {
    // A static initialiser runs once, so repeated calls register Reset a single time.
    static const bool registered = (engine::detail::FrameHooks::AddReset(&IoLibrary::Reset), true);
    (void)registered;
}

}  // namespace

HostTextReader IoLibrary::DefaultInput;
HostTextWriter IoLibrary::DefaultOutput;

void IoLibrary::Reset() {
    DefaultInput.reset();
    DefaultOutput.reset();
}

// With no default set, the handle wraps an empty host object, and the error comes only when
// something reads through it. An argument that holds no reader leaves the default unchanged,
// without an error.
LuaValue IoLibrary::Input(LuaArgs args) {
    joinReset();
    if (args.empty()) return DefaultInput ? handle(DefaultInput) : handle(HostObject());
    if (LuaUserdata* u = args[0].AsUserdata())
        if (auto* r = std::any_cast<HostTextReader>(&u->Value()); r && *r) DefaultInput = *r;
    return LuaValue::Absent();
}

LuaValue IoLibrary::Output(LuaArgs args) {
    joinReset();
    if (args.empty()) return DefaultOutput ? handle(DefaultOutput) : handle(HostObject());
    if (LuaUserdata* u = args[0].AsUserdata())
        if (auto* w = std::any_cast<HostTextWriter>(&u->Value()); w && *w) DefaultOutput = *w;
    return LuaValue::Absent();
}

// Modes must match exactly, so "r+" raises; a missing or non-string mode counts as "r". The file
// name is not looked at.
LuaValue IoLibrary::Open(LuaArgs args) {
    std::string mode = args.size() > 1 && args[1].IsString() ? args[1].Text() : kOpenModes[0];
    for (const char* m : kOpenModes)
        if (mode == m) return LuaValue::Absent();  // accepted, but no file is ever opened
    throw LuaError(std::string(texts::kOpenModeErrorPrefix) + mode, LuaErrorKind::Argument);
}

// io.read("*l") becomes FileLibrary::Read with the default handle and "*l"; without a default
// reader, that call raises.
LuaValue IoLibrary::Read(LuaArgs args) {
    std::vector<LuaValue> all = withHandle(Input({}), args);
    return FileLibrary::Read(all);
}

LuaValue IoLibrary::Write(LuaArgs args) {
    std::vector<LuaValue> all = withHandle(Output({}), args);
    return FileLibrary::Write(all);
}

LuaValue IoLibrary::Flush(LuaArgs) {
    std::vector<LuaValue> all{Output({})};
    return FileLibrary::Flush(all);
}

LuaValue IoLibrary::Noop(LuaArgs) { return LuaValue::Absent(); }

void IoLibrary::RegisterFunctions(LuaTable& table) {
    joinReset();
    table.RegisterFunction("input", &Input);
    table.RegisterFunction("output", &Output);
    table.RegisterFunction("open", &Open);
    table.RegisterFunction("read", &Read);
    table.RegisterFunction("write", &Write);
    table.RegisterFunction("flush", &Flush);
    table.RegisterFunction(kNoopName, &Noop);
}

}  // namespace lua
