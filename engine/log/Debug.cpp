/*
 * Turns each log call into a LogEntry and hands it to the console and the registered sinks. The
 * Log functions all pass through Debug::Write, which holds one recursive lock while it prints and
 * calls the sinks. LogCapture is itself a sink: it registers on construction, collects entries,
 * and unregisters on destruction. Sinks, ids and switches live in one function-local state.
 */
#include "engine/log/Debug.h"

#include <cstdio>
#include <mutex>

#include "engine/core/Object.h"

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Debug::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool debugBuild = true;
    bool console = true;
    // A count rather than a flag, so that with overlapping captures the console stays quiet until
    // the last silencing one is gone.
    int silencers = 0;  // live captures that silence the console
};

LogState& state() {
    static LogState s;
    return s;
}

// Workers (the mesh tools' simplifications) log too: entries and sink calls are serialised. The
// lock is recursive so that a sink may log or change the sinks.
std::recursive_mutex& logMutex() {
    static std::recursive_mutex m;
    return m;
}

}  // namespace

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    // Reached only by a value outside the enumeration, for instance one cast from an integer.
    return "Log";
}

void Debug::Write(LogType type, std::string_view message, const Object* context) {
    // The entry owns copies of the text and of the context's id and name, so a sink can keep it
    // after the object is gone.
    LogEntry entry;
    entry.type = type;
    entry.message = std::string(message);
    if (context) {
        entry.contextInstanceId = context->GetInstanceID();
        entry.contextName = context->name();
    }
    std::lock_guard lock(logMutex());
    LogState& s = state();
    // Silencing affects the printing alone; sinks get the entry either way.
    if (s.console && s.silencers == 0) {
        if (type == LogType::Log)
            std::fprintf(stderr, "%s\n", entry.message.c_str());
        else
            std::fprintf(stderr, "[%s] %s\n", ToString(type), entry.message.c_str());
    }
    // A sink may add or remove sinks; walk a copy.
    std::vector<SinkEntry> sinks = s.sinks;
    // A sink removed during this walk still receives the current entry, and one added during it
    // starts with the next.
    for (const SinkEntry& sink : sinks) sink.sink(entry);
}

void Debug::Log(std::string_view message, const Object* context) { Write(LogType::Log, message, context); }
void Debug::LogWarning(std::string_view message, const Object* context) { Write(LogType::Warning, message, context); }

// Works in one pass and never rescans inserted arguments. With arguments a and b, "{1}-{0} {{x}}
// {7}" gives "b-a {x} {7}": the doubled braces shrink to one, and {7} has no argument and stays.
std::string Debug::Format(std::string_view format, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = format.find('}', i);
            std::size_t index = 0;
            // Empty braces are no placeholder, nor is an opening brace that is never closed.
            bool digits = close != std::string_view::npos && close > i + 1;
            for (std::size_t k = i + 1; digits && k < close; ++k) {
                // At most six digits are accepted, which keeps index below one million and clear
                // of overflow.
                if (format[k] < '0' || format[k] > '9' || k - i > 6) digits = false;
                else index = index * 10 + static_cast<std::size_t>(format[k] - '0');
            }
            if (digits && index < arguments.size()) {
                out += arguments[index];
                i = close;
                continue;
            }
        }
        // A rejected placeholder loses nothing: its opening brace is copied here and the rest
        // follows character by character.
        out += c;
    }
    return out;
}

void Debug::LogWarningFormat(const Object* context, std::string_view format, const std::vector<std::string>& arguments) {
    Write(LogType::Warning, Format(format, arguments), context);
}
void Debug::LogError(std::string_view message, const Object* context) { Write(LogType::Error, message, context); }
void Debug::LogAssertion(std::string_view message, const Object* context) { Write(LogType::Assert, message, context); }

void Debug::LogException(const std::exception& error, const Object* context) {
    Write(LogType::Exception, error.what(), context);
}

void Debug::LogException(std::exception_ptr error, const Object* context) {
    try {
        // A null pointer logs nothing. Rethrowing is the way to get at the exception's type and
        // its message.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        LogException(e, context);
    } catch (...) {
        Write(LogType::Exception, "unknown exception", context);
    }
}

bool Debug::isDebugBuild() { return state().debugBuild; }
void Debug::setIsDebugBuild(bool value) { state().debugBuild = value; }

int Debug::AddSink(Sink sink) {
    std::lock_guard lock(logMutex());
    LogState& s = state();
    // Ids count up and Reset leaves the counter alone, so a late RemoveSink cannot hit a sink
    // added afterwards.
    int id = s.nextId++;
    s.sinks.push_back({id, std::move(sink)});
    return id;
}

void Debug::RemoveSink(int id) {
    std::lock_guard lock(logMutex());
    std::erase_if(state().sinks, [id](const SinkEntry& e) { return e.id == id; });
}

bool Debug::consoleEnabled() { return state().console; }
void Debug::setConsoleEnabled(bool value) { state().console = value; }

void Debug::Reset() {
    LogState& s = state();
    s.debugBuild = true;
    s.console = true;
    // Captures outlive a reset inside a test; keep theirs.
}

LogCapture::LogCapture(bool echoToConsole) : silenced_(!echoToConsole) {
    // The sink holds a pointer to this capture, so the capture must stay at one address and
    // unregister before it dies.
    sinkId_ = Debug::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
    std::lock_guard lock(logMutex());
    if (silenced_) ++state().silencers;
}

LogCapture::~LogCapture() {
    // Taking the lock first waits for a Write on another thread, whose copied list may still call
    // this sink. RemoveSink locks again, which the recursive mutex allows.
    std::lock_guard lock(logMutex());
    Debug::RemoveSink(sinkId_);
    if (silenced_) --state().silencers;
}

int LogCapture::count(LogType type) const {
    int n = 0;
    for (const LogEntry& e : entries_) n += e.type == type;
    return n;
}

std::vector<std::string> LogCapture::messages(LogType type) const {
    std::vector<std::string> out;
    for (const LogEntry& e : entries_)
        if (e.type == type) out.push_back(e.message);
    return out;
}

bool LogCapture::contains(LogType type, std::string_view fragment) const {
    // An empty fragment matches any entry of the type.
    for (const LogEntry& e : entries_)
        if (e.type == type && e.message.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
