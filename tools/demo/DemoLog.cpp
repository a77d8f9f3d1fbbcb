#include "tools/demo/DemoLog.h"

#include <cstdio>

#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"

namespace demo {

DemoLog::DemoLog(bool echo) : echo_(echo) {
    engine::Debug::setConsoleEnabled(false);
    sink_ = engine::Debug::AddSink([this](const engine::LogEntry& e) {
        switch (e.type) {
            case engine::LogType::Error:
            case engine::LogType::Assert:
            case engine::LogType::Exception:
                if (capture_) {
                    capture_->push_back(e.message);
                    break;
                }
                errors_.push_back(e.message);
                Line("ERROR " + e.message);
                break;
            case engine::LogType::Warning:
                Line("warning " + e.message);
                break;
            case engine::LogType::Log:
                break;  // the subsystems' chatter; the demo writes its own events
        }
    });
}

DemoLog::~DemoLog() { engine::Debug::RemoveSink(sink_); }

void DemoLog::Event(const std::string& text) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%7.2fs  ", static_cast<double>(engine::Time::time()));
    Line(stamp + text);
}

void DemoLog::Line(const std::string& text) {
    lines_.push_back(text);
    if (echo_) {
        std::fputs(text.c_str(), stdout);
        std::fputc('\n', stdout);
    }
}

}  // namespace demo
