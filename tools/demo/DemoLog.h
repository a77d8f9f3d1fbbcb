#pragma once
// The demo's readable log: one line per event that matters, stamped with the game time, and a
// count of the errors any subsystem logged meanwhile (one error fails the run).

#include <string>
#include <string_view>
#include <vector>

namespace demo {

class DemoLog {
public:
    // Starts listening to the engine's log; `echo` prints each line to standard output as well.
    explicit DemoLog(bool echo);
    ~DemoLog();
    DemoLog(const DemoLog&) = delete;
    DemoLog& operator=(const DemoLog&) = delete;

    // An event line, stamped with the game time.
    void Event(const std::string& text);
    // A line without a stamp (headings, the summary). Either keeps to one line (OneLine).
    void Line(const std::string& text);
    static std::string OneLine(std::string_view text);

    // While set, the errors logged go into `into` instead of the log and do not fail the run:
    // the demo reads them as the reason a saved game cannot be used. Null ends it.
    void CaptureErrors(std::vector<std::string>* into) { capture_ = into; }

    const std::vector<std::string>& lines() const { return lines_; }
    // Errors, assertions and exceptions logged by any subsystem, with their texts.
    const std::vector<std::string>& errors() const { return errors_; }

private:
    bool echo_;
    int sink_ = 0;
    std::vector<std::string>* capture_ = nullptr;
    std::vector<std::string> lines_;
    std::vector<std::string> errors_;
};

}  // namespace demo
