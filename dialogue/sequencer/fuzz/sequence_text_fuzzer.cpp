// Any sequence text ends in commands or in one warning naming the column and line of the fault:
// never a crash, a hang or an exception. Every word and parameter of a command read is a piece
// of the text as it stands (no byte lost or changed), and the commands written back as text
// read again as the same commands. The regular-expression mode never throws either.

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

[[noreturn]] void Fail(const char* what, std::string_view piece) {
    std::fprintf(stderr, "%s: '%.*s'\n", what, static_cast<int>(piece.size()), piece.data());
    std::abort();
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
            char number[32];
            std::snprintf(number, sizeof number, "@%.9g", static_cast<double>(r.startTime));
            text += number;
        }
        if (!r.endMessage.empty()) text += "->Message(" + r.endMessage + ")";
        text += ";\n";
    }
    return text;
}

bool Same(const SequenceCommandRecord& a, const SequenceCommandRecord& b) {
    const bool sameTime = a.startTime == b.startTime || (std::isnan(a.startTime) && std::isnan(b.startTime));
    return a.command == b.command && a.parameters == b.parameters && sameTime && a.waitMessage == b.waitMessage &&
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
        if (!same) Fail("The commands written back read differently", written);
    }
    std::size_t pieces = 0;
    dialogue::SequenceParser::ParseWithRegex(text, [&](const SequenceCommandRecord&) { ++pieces; });
    (void)pieces;
    return 0;
}
