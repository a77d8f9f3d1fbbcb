#pragma once
// The engine's log: messages, warnings, errors and exceptions, delivered to sinks.
// The console sink prints to standard error; tests read what was logged through LogCapture.
// Logging is safe from any thread: entries are written and sinks called one at a time.

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Object;

// The engine's numbering.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* ToString(LogType type);

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    int contextInstanceId = 0;  // 0: no context object
    std::string contextName;
};

class Debug {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    // A warning from a composite format: {0}, {1} … stand for the arguments in order, {{ and }}
    // for braces; a placeholder without its argument is kept as written.
    static void LogWarningFormat(const Object* context, std::string_view format,
                                 const std::vector<std::string>& arguments);
    static std::string Format(std::string_view format, const std::vector<std::string>& arguments);
    static void LogAssertion(std::string_view message, const Object* context = nullptr);
    static void LogException(const std::exception& error, const Object* context = nullptr);
    // Logs the exception in flight; for catch (...) blocks.
    static void LogException(std::exception_ptr error, const Object* context = nullptr);
    static void Write(LogType type, std::string_view message, const Object* context = nullptr);

    // Editor lines, recorded in DebugDrawLog (nothing is drawn).
    static void DrawLine(Vector3 start, Vector3 end, Color color = Color::white, float duration = 0.0f,
                         bool depthTest = true);
    static void DrawRay(Vector3 start, Vector3 direction, Color color = Color::white, float duration = 0.0f,
                        bool depthTest = true);

    static bool isDebugBuild();
    static void setIsDebugBuild(bool value);

    // Sinks receive every entry in the order logged. Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // The standard-error printer; on by default.
    static bool consoleEnabled();
    static void setConsoleEnabled(bool value);

    // Back to the start state: debug build, console on, no sinks but live captures.
    static void Reset();
};

// Records every entry logged while it lives. By default it also silences the console,
// so that expected errors in tests do not clutter the output.
class LogCapture {
public:
    explicit LogCapture(bool echoToConsole = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    int count() const { return static_cast<int>(entries_.size()); }
    int count(LogType type) const;
    std::vector<std::string> messages(LogType type) const;
    // True when an entry of the type contains the fragment.
    bool contains(LogType type, std::string_view fragment) const;
    void clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int sinkId_ = 0;
    bool silenced_ = false;
};

}  // namespace engine
