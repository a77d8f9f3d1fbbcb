/*
 * Collects the demo's log lines and listens to the engine's log through a sink that lives as long
 * as the object. Errors go either to the capture list or to the error list and the log. Everything
 * written passes through Line, which flattens the text, stores it and echoes it if asked.
 */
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
                // While a capture list is set, an error goes there alone: it is neither logged nor
                // added to errors_.
                if (capture_) {
                    capture_->push_back(e.message);
                    break;
                }
                errors_.push_back(e.message);
                Event("ERROR " + e.message);
                break;
            case engine::LogType::Warning:
                Event("warning " + e.message);
                break;
            case engine::LogType::Log:
                break;  // the subsystems' chatter; the demo writes its own events
        }
    });
}

// The sink's lambda holds this, so it must not outlive the object.
DemoLog::~DemoLog() { engine::Debug::RemoveSink(sink_); }

void DemoLog::Event(const std::string& text) {
    char stamp[32];
    // A time of 3.5 gives "   3.50s  "; the fixed width keeps the texts aligned.
    std::snprintf(stamp, sizeof stamp, "%7.2fs  ", static_cast<double>(engine::Time::time()));
    Line(stamp + text);
}

// One event one line: a text of several lines (a subtitle, a status) keeps its breaks as " / ".
std::string DemoLog::OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') continue;
        if (text[i] == '\n') {
            // A break at the very end adds nothing: "a\r\nb\n" becomes "a / b".
            if (i + 1 < text.size()) line += " / ";
            continue;
        }
        line += text[i];
    }
    return line;
}

void DemoLog::Line(const std::string& text) {
    lines_.push_back(OneLine(text));
    const std::string& shown = lines_.back();
    if (echo_) {
        std::fputs(shown.c_str(), stdout);
        std::fputc('\n', stdout);
    }
}

}  // namespace demo
