// luarun: runs one Lua text in a fresh global environment, from a file or from the command line.
//   luarun FILE | luarun -e TEXT
// print (the engine's information log) goes to standard output, one line per message; warnings
// and errors go to standard error. A parse or run error prints its message on standard error and
// exits 1; success exits 0; a wrong command line exits 2.

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/log/Debug.h"
#include "lua/LuaInterpreter.h"

namespace {

constexpr int kRunFailed = 1;
constexpr int kUsage = 2;

int usage() {
    std::cerr << "usage: luarun FILE | luarun -e TEXT\n";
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

}  // namespace

int main(int argc, char** argv) {
    std::string code;
    std::string where;
    if (argc == 3 && std::string(argv[1]) == "-e") {
        code = argv[2];
        where = "-e";
    } else if (argc == 2 && argv[1][0] != '-') {
        where = argv[1];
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
