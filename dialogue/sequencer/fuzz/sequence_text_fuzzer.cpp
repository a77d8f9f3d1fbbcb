// Any sequence text ends in commands or in one warning naming the column and line of the fault:
// never a crash, a hang or an exception. Every word and parameter of a command read is a piece
// of the text as it stands (no byte lost or changed), and the commands written back as text
// read again as the same commands. No start time is NaN or infinite, since such a command would
// never come due. The regular-expression mode never throws either.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/sequencer/SequenceParser.h"
#include "engine/log/Debug.h"

namespace {

using dialogue::SequenceCommandRecord;

// Every byte shown: a NUL or a stray byte would cut or hide the text printed as it stands.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\') {
            out += c;
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            out += code;
        }
    }
    return out;
}

[[noreturn]] void Fail(const char* what, std::string_view piece, std::string_view detail = {}) {
    std::fprintf(stderr, "%s: '%s'\n%s\n", what, Escaped(piece).c_str(), Escaped(detail).c_str());
    std::abort();
}

// In fixed notation: the grammar ends the time's word at '-', so "2.5e-07" cannot be read back.
// Sixty decimals keep every float's nine significant digits.
std::string StartTime(float value) {
    char number[128];
    std::snprintf(number, sizeof number, "%.60f", static_cast<double>(value));
    std::string text(number);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string Write(const std::vector<SequenceCommandRecord>& records) {
    std::string text;
    for (const SequenceCommandRecord& r : records) {
        if (r.required) text += "required ";
        text += r.command + "(";
        // "()" holds no parameter and "( )" one empty one.
        if (r.parameters.size() == 1 && r.parameters[0].empty()) text += " ";
        for (std::size_t i = 0; i < r.parameters.size(); ++i) text += (i ? ", " : "") + r.parameters[i];
        text += ")";
        if (!r.waitMessage.empty()) {
            text += "@Message(" + r.waitMessage + ")";
        } else if (r.startTime != 0.0f) {
            text += "@" + StartTime(r.startTime);
        }
        if (!r.endMessage.empty()) text += "->Message(" + r.endMessage + ")";
        text += ";\n";
    }
    return text;
}

std::string Describe(const std::vector<SequenceCommandRecord>& records) {
    std::string text;
    for (const SequenceCommandRecord& r : records) {
        text += "[" + std::string(r.required ? "required " : "") + r.command + "]";
        for (const std::string& p : r.parameters) text += " [" + p + "]";
        char number[32];
        std::snprintf(number, sizeof number, " @%.9g", static_cast<double>(r.startTime));
        text += number;
        text += " wait [" + r.waitMessage + "] end [" + r.endMessage + "]\n";
    }
    return text;
}

bool Same(const SequenceCommandRecord& a, const SequenceCommandRecord& b) {
    return a.command == b.command && a.parameters == b.parameters && a.startTime == b.startTime &&
           a.waitMessage == b.waitMessage &&
           a.endMessage == b.endMessage && a.required == b.required;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Debug::setConsoleEnabled(false);
        dialogue::DialogueDebug::setLevel(dialogue::DebugLevel::Warning);
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::LogCapture log;
    dialogue::SequenceParser parser;
    const std::vector<SequenceCommandRecord> records = parser.Parse(text);
    const int warnings = log.count(engine::LogType::Warning);
    if (warnings > 1) Fail("More than one warning for", text);
    if (warnings == 1) {
        if (!records.empty()) Fail("Commands and a warning for", text);
        if (!log.contains(engine::LogType::Warning, "(column ")) Fail("A warning naming no place for", text);
    }
    for (const SequenceCommandRecord& r : records) {
        if (!std::isfinite(r.startTime)) Fail("A start time that never comes for", text);
        for (std::string_view piece : {std::string_view(r.command), std::string_view(r.waitMessage),
                                       std::string_view(r.endMessage)})
            if (text.find(piece) == std::string_view::npos) Fail("A word not in the text", piece);
        for (const std::string& parameter : r.parameters)
            if (text.find(parameter) == std::string_view::npos) Fail("A parameter not in the text", parameter);
    }
    if (!records.empty()) {
        const std::string written = Write(records);
        log.clear();
        const std::vector<SequenceCommandRecord> again = parser.Parse(written);
        bool same = again.size() == records.size();
        for (std::size_t i = 0; same && i < again.size(); ++i) same = Same(again[i], records[i]);
        if (!same)
            Fail("The commands written back read differently", written,
                 "first:\n" + Describe(records) + "again:\n" + Describe(again));
    }
    dialogue::SequenceParser::ParseWithRegex(text, [&](const SequenceCommandRecord& r) {
        if (!std::isfinite(r.startTime)) Fail("A start time that never comes, in the regular-expression mode, for", text);
    });
    return 0;
}
