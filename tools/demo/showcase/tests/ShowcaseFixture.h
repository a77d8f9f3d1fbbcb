#pragma once
// One showcase run on a reset stand-in, and the reading of its log.

#include <memory>
#include <string>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "tools/demo/DemoLog.h"
#include "tools/demo/showcase/Showcase.h"

namespace demo::showcase {

struct ShowcasePlayed {
    int status = -1;
    std::vector<std::string> lines;
    std::vector<std::string> errors;
    // The event lines without their time stamps.
    std::vector<std::string> events;
};

class ShowcaseTest : public engine::testing::EngineTest {
protected:
    ShowcasePlayed Play(const std::string& snapshots = "") {
        engine::Runtime::reset();
        engine::Screen::SetResolution(960, 540, false);  // as the demo draws
        log_ = std::make_unique<DemoLog>(false);
        ShowcasePlayed p;
        ShowcaseOptions options;
        options.snapshots = snapshots;
        p.status = Showcase::Run(options, *log_);
        p.lines = log_->lines();
        p.errors = log_->errors();
        for (const std::string& line : p.lines) {
            const auto at = line.find("s  ");
            if (at != std::string::npos && at <= 8) p.events.push_back(line.substr(at + 3));
        }
        return p;
    }
    // Where `text` stands among the events, from `from` on; -1 when absent.
    static long IndexOf(const std::vector<std::string>& events, const std::string& text, long from = 0) {
        for (long i = from; i < static_cast<long>(events.size()); ++i)
            if (events[static_cast<std::size_t>(i)] == text) return i;
        return -1;
    }
    static bool HasLine(const ShowcasePlayed& p, const std::string& line) {
        for (const std::string& l : p.lines)
            if (l == line) return true;
        return false;
    }

    std::unique_ptr<DemoLog> log_;
};

}  // namespace demo::showcase
