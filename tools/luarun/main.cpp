// luarun: runs one Lua text in a fresh global environment, from a file or from the command line.
//   luarun [--steps N] FILE | luarun [--steps N] -e TEXT
// --steps N stops the script with an error after N steps (statements and loop iterations), so
// that a runaway loop ends.
// print (the engine's information log) goes to standard output, one line per message; warnings
// and errors go to standard error. A parse or run error prints its message on standard error and
// exits 1; success exits 0; a wrong command line exits 2.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Debug.h"
#include "lua/LuaInterpreter.h"
#include "lua/values/LuaRuntime.h"

namespace {

constexpr int kRunFailed = 1;
constexpr int kUsage = 2;

int usage() {
    std::cerr << "usage: luarun [--steps N] FILE | luarun [--steps N] -e TEXT\n";
    return kUsage;
}

void routeLog() {
    engine::Debug::setConsoleEnabled(false);
    engine::Debug::AddSink([](const engine::LogEntry& entry) {
        std::ostream& out = entry.type == engine::LogType::Log ? std::cout : std::cerr;
        out << entry.message << '\n';
        // Keep the two streams in the order the script wrote them when they share a terminal.
        out.flush();
    });
}

// A step count is a whole number from 1 up, nothing else.
bool parseSteps(std::string_view text, std::int64_t& steps) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), steps);
    return error == std::errc() && end == text.data() + text.size() && steps > 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string code;
    std::string where;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::int64_t steps = 0;
    if (args.size() >= 2 && args[0] == "--steps") {
        if (!parseSteps(args[1], steps)) return usage();
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() == 2 && args[0] == "-e") {
        code = args[1];
        where = "-e";
    } else if (args.size() == 1 && !args[0].empty() && args[0][0] != '-') {
        where = args[0];
        std::ifstream in(where, std::ios::binary);
        if (!in) {
            std::cerr << where << ": cannot open the file\n";
            return kRunFailed;
        }
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) {
            std::cerr << where << ": cannot read the file\n";
            return kRunFailed;
        }
        code = text.str();
    } else {
        return usage();
    }

    routeLog();
    lua::LuaRuntime::SetStepLimit(steps);
    try {
        lua::LuaInterpreter::Interpret(code);
    } catch (const std::exception& e) {
        std::cout.flush();
        std::string message = e.what();
        while (!message.empty() && message.back() == '\n') message.pop_back();  // a syntax report ends its lines
        std::cerr << where << ": " << message << '\n';
        return kRunFailed;
    }
    std::cout.flush();
    return std::cout.good() ? 0 : kRunFailed;
}
