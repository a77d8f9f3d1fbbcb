#pragma once
// The parser of sequence text: `[required] Keyword(p1, p2)[@seconds | @Message(name)]
// [->Message(name)]`, commands separated by ';'. Numbers are read in the invariant form. A syntax
// error logs one warning and yields no command at all; the parser stays usable.

#include <stdexcept>
#include <string_view>
#include <vector>

#include "dialogue/sequencer/SequenceCommandRecord.h"

namespace dialogue {

class ParserException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SequenceParser {
public:
    // Position of the next character to read.
    int column = 1;
    int line = 1;

    std::vector<SequenceCommandRecord> Parse(std::string_view text);

    // Every reading loop stops after this many steps.
    static constexpr int MaxSteps = 9999;
    // Placeholders: log prefix, message, column, line, text.
    static constexpr std::string_view SyntaxErrorFormat =
        "{0} Sequence syntax error: {1} (column {2}, line {3}) in: {4}";

    // The regular-expression mode: each piece parsed on its own and handed to `play` at once;
    // malformed pieces are skipped with a warning. Never throws.
    template <class Play>
    static void ParseWithRegex(std::string_view text, Play&& play) {
        for (auto& record : RegexRecords(text)) play(record);
    }
    static std::vector<SequenceCommandRecord> RegexRecords(std::string_view text);

private:
    struct Reader;
    SequenceCommandRecord* ParseCommand(Reader& reader, SequenceCommandRecord& out);
};

}  // namespace dialogue
