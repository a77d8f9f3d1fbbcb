#pragma once
// The demo test's fixture: one run of the game on a reset stand-in with its saves in the test's
// data folder (or another), and the reading of its log as a player would.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "tools/demo/Demo.h"
#include "tools/demo/DemoLog.h"

namespace demo {

struct Played {
    int status = -1;
    std::vector<std::string> lines;
    std::vector<std::string> errors;
};

inline std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class DemoTest : public engine::testing::EngineTest {
protected:
    // One run on a reset stand-in, its saves in the test's own data folder.
    Played Play(bool fresh, std::filesystem::path database = DEMO_DATA_DIR "/outpost-database.json") {
        engine::Runtime::reset();
        if (!snapshots.empty()) engine::Screen::SetResolution(960, 540, false);  // as the demo draws
        // Kept past the run: the game's kept objects and level builders still write to it.
        log_ = std::make_unique<DemoLog>(false);
        DemoLog& log = *log_;
        DemoOptions options;
        options.databaseFile = std::move(database);
        options.saveFolder = saveFolder.empty() ? dataFolder() : saveFolder;
        options.fresh = fresh;
        options.snapshots = snapshots;
        Played p;
        p.status = Demo::Run(options, log);
        p.lines = log.lines();
        p.errors = log.errors();
        return p;
    }

    std::unique_ptr<DemoLog> log_;
    std::string snapshots;  // the folder for the named frames, "" for none
    std::filesystem::path saveFolder;  // where the saves go, "" for the test's data folder

    std::filesystem::path PrefsFile() const { return dataFolder() / "playerprefs.txt"; }

    // The event lines without their time stamps.
    static std::vector<std::string> Events(const Played& p) {
        std::vector<std::string> events;
        for (const std::string& line : p.lines) {
            const auto at = line.find("s  ");
            if (at != std::string::npos && at <= 8) events.push_back(line.substr(at + 3));
        }
        return events;
    }

    // Where `text` stands among the events, or -1.
    static long IndexOf(const std::vector<std::string>& events, const std::string& text) {
        const auto it = std::find(events.begin(), events.end(), text);
        return it == events.end() ? -1 : it - events.begin();
    }

    // The first event that begins with `prefix`, or "".
    static std::string Starting(const std::vector<std::string>& events, const std::string& prefix) {
        for (const std::string& e : events)
            if (e.rfind(prefix, 0) == 0) return e;
        return "";
    }

    static void ExpectInOrder(const std::vector<std::string>& events, const std::vector<std::string>& facts) {
        long last = -1;
        for (const std::string& fact : facts) {
            const long at = IndexOf(events, fact);
            ASSERT_GT(at, last) << "missing or out of order: " << fact;
            last = at;
        }
    }

    // The game time of the first event that begins with `prefix` (from the event numbered
    // `from` on), or -1.
    static float TimeOf(const Played& p, const std::string& prefix, long from = 0) {
        long event = -1;
        for (const std::string& line : p.lines) {
            const auto at = line.find("s  ");
            if (at == std::string::npos || at > 8) continue;
            if (++event < from || line.compare(at + 3, prefix.size(), prefix) != 0) continue;
            return std::stof(line.substr(0, at));
        }
        return -1.0f;
    }

    static void ExpectPassed(const Played& p) {
        ASSERT_EQ(p.status, 0) << (p.errors.empty() ? p.lines.back() : p.errors.front());
    }
};

}  // namespace demo
