/*
 * Turns sequence text into command records in two independent ways. Parse walks the text with a
 * Reader that looks one code point ahead; a syntax error throws a ParserException, which Parse
 * catches, reports with line and column, and answers with an empty list. RegexRecords cuts the
 * text at semicolons and judges each piece alone, so a piece it can't read costs just that piece.
 * Line and column live in the parser object, where the Reader updates them, so one parser can't
 * run two parses at once.
 */
#include "dialogue/sequencer/SequenceParser.h"

#include <cmath>
#include <string>

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/tools/Regex.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "dialogue/sequencer/SequencerTools.h"
#include "engine/log/Debug.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberParse.h"
#include "engine/text/StringCompare.h"
#include "engine/text/StringFormat.h"
#include "engine/text/Utf8.h"

namespace dialogue {

namespace {

// Covers the Unicode White_Space characters, so a no-break space (0xA0) counts too. It expects a
// decoded code point.
bool IsWhiteSpace(char32_t c) {
    return (c >= 9 && c <= 13) || c == 32 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The '-' ends a word so that in "@2->Message(x)" the time reads as "2"; for the same reason a
// time can't carry a minus sign. A comma does not end a word.
bool EndsWord(char32_t c) { return c == '(' || c == ')' || c == '-' || c == ';'; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return engine::StringCompare::EqualsOrdinalIgnoreCase(a, b);
}

// Whole code points only: a lone byte of a letter's tail (0x85, 0xA0) is no white space.
std::string Trim(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last) {
        std::size_t next = first;
        if (!IsWhiteSpace(engine::DecodeUtf8(text.substr(0, last), next))) break;
        first = next;
    }
    // Steps back over at most three tail bytes to a lead byte, then accepts the character only if
    // it ends exactly at last. U+3000, the bytes E3 80 80, is removed whole; a stray A0 after 'a'
    // leads back to 'a', which ends one byte short, and stays.
    while (last > first) {
        std::size_t start = last - 1;
        while (start > first && last - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        std::size_t end = start;
        const char32_t c = engine::DecodeUtf8(text.substr(0, last), end);
        if (end != last || !IsWhiteSpace(c)) break;
        last = start;
    }
    return std::string(text.substr(first, last - first));
}

}  // namespace

// A reader over UTF-8 text with one code point of look-ahead, keeping the parser's position.
struct SequenceParser::Reader {
    std::string_view text;
    std::size_t at = 0;
    SequenceParser& parser;

    bool HasNext() const { return at < text.size(); }
    // Decoded strictly, as Trim decodes: a malformed byte is one character of its own, so a lead
    // byte never swallows the comma or parenthesis after it, nor a stray tail byte pass for a blank.
    char32_t Peek() const {
        if (!HasNext()) return 0;
        std::size_t next = at;
        return engine::DecodeUtf8(text, next);
    }
    std::size_t NextLength() const {
        std::size_t next = at;
        engine::DecodeUtf8(text, next);
        return next - at;
    }
    // Appends the character to `out` when given.
    void ReadChar(std::string* out = nullptr) {
        // Past the end only the column moves, which lets ReadTerminator call this without a check
        // of its own.
        if (!HasNext()) {
            ++parser.column;
            return;
        }
        const std::size_t n = NextLength();
        if (out) out->append(text.substr(at, n));
        if (text[at] == '\n') {
            ++parser.line;
            parser.column = 1;
        } else {
            ++parser.column;
        }
        at += n;
    }
    void SkipWhitespace() {
        for (int i = 0; i < MaxSteps && HasNext() && IsWhiteSpace(Peek()); ++i) ReadChar();
    }
    std::string ReadWord(bool allowWhitespace) {
        std::string word;
        for (int i = 0; i < MaxSteps && HasNext(); ++i) {
            const char32_t c = Peek();
            if (EndsWord(c) || (!allowWhitespace && IsWhiteSpace(c))) break;
            ReadChar(&word);
        }
        return word;
    }
    void Expect(char c) {
        if (!HasNext() || Peek() != static_cast<char32_t>(c))
            throw ParserException(std::string("Expected '") + c + "'");
        ReadChar();
    }
    // Commas and parentheses inside nested parentheses belong to the parameter: "a,f(b,c))" gives
    // "a", then "f(b,c)", and the last ')' is left for the caller. Depth can't fall below 0, since
    // a ')' at 0 ends the loop first.
    std::string ReadParameter() {
        std::string parameter;
        int depth = 0;
        for (int i = 0; i < MaxSteps && HasNext(); ++i) {
            const char32_t c = Peek();
            if (depth == 0 && (c == ',' || c == ')')) break;
            if (c == '(') ++depth;
            if (c == ')') --depth;
            ReadChar(&parameter);
        }
        return Trim(parameter);
    }
    std::vector<std::string> ReadParameters() {
        std::vector<std::string> parameters;
        // A comma directly before the ')' adds nothing, so "(a,)" gives one parameter, while "(a,
        // )" gives "a" and an empty one.
        for (int i = 0; i < MaxSteps && HasNext() && Peek() != ')'; ++i) {
            SkipWhitespace();
            parameters.push_back(ReadParameter());
            if (HasNext() && Peek() == ',') ReadChar();
        }
        return parameters;
    }
    void ParseStartTime(SequenceCommandRecord& record) {
        ReadChar();  // '@'
        SkipWhitespace();
        const std::string word = ReadWord(false);
        if (EqualsIgnoringCase(word, SequencerTexts::MessageKeyword)) {
            SkipWhitespace();
            Expect('(');
            SkipWhitespace();
            record.waitMessage = ReadWord(true);
            Expect(')');
            record.startTime = record.waitMessage.empty() ? 0.0f : SequencerTexts::MessageWaitTime;
            return;
        }
        // NaN or infinity would queue a command that never comes due, and its sequence would never end.
        if (!SequencerTools::TryParseInvariantFloat(word, record.startTime) || !std::isfinite(record.startTime))
            throw ParserException("Can't parse the start time '" + word + "'");
    }
    void ParseEndMessage(SequenceCommandRecord& record) {
        ReadChar();  // '-'
        if (!HasNext() || Peek() != '>') throw ParserException("Expected '->'");
        ReadChar();
        SkipWhitespace();
        // Another word after the arrow is read and ignored, so "->Foo;" passes without an end
        // message, while "->Foo(x)" fails later at the terminator.
        if (!EqualsIgnoringCase(ReadWord(false), SequencerTexts::MessageKeyword)) return;
        SkipWhitespace();
        Expect('(');
        SkipWhitespace();
        record.endMessage = Trim(ReadWord(true));
        Expect(')');
    }
    void ParseTiming(SequenceCommandRecord& record) {
        record.startTime = 0.0f;
        record.waitMessage.clear();
        record.endMessage.clear();
        // The start time must come before the end message: in "->Message(x)@2" the '@' is left
        // over and ReadTerminator rejects it.
        if (HasNext() && Peek() == '@') ParseStartTime(record);
        SkipWhitespace();
        if (HasNext() && Peek() == '-') ParseEndMessage(record);
    }
    void ReadTerminator() {
        if (HasNext() && Peek() != ';') throw ParserException("Expected ';' or the end of the sequence");
        ReadChar();
    }
};

// A null return means the text ran out before a '('; out is then half filled and not to be used.
// Syntax errors leave by exception.
SequenceCommandRecord* SequenceParser::ParseCommand(Reader& reader, SequenceCommandRecord& out) {
    reader.SkipWhitespace();
    // The caller reuses one record and moves from it, so it is reset here lest a required flag
    // carry over to the next command.
    out = SequenceCommandRecord();
    out.command = reader.ReadWord(false);
    if (EqualsIgnoringCase(out.command, SequencerTexts::RequiredKeyword) ||
        EqualsIgnoringCase(out.command, SequencerTexts::RequiredSynonym)) {
        reader.SkipWhitespace();
        out.command = reader.ReadWord(false);
        out.required = true;
    }
    reader.SkipWhitespace();
    if (!reader.HasNext()) return nullptr;  // a last bare word is dropped
    reader.Expect('(');
    // No skip here: "( )" holds one empty parameter, "()" none.
    out.parameters = reader.ReadParameters();
    reader.Expect(')');
    reader.SkipWhitespace();
    reader.ParseTiming(out);
    reader.SkipWhitespace();
    reader.ReadTerminator();
    return &out;
}

std::vector<SequenceCommandRecord> SequenceParser::Parse(std::string_view text) {
    std::vector<SequenceCommandRecord> records;
    Reader reader{text, 0, *this};
    column = 1;
    line = 1;
    try {
        SequenceCommandRecord record;
        for (int attempts = 0; reader.HasNext() && attempts < MaxSteps; ++attempts)
            if (ParseCommand(reader, record)) records.push_back(std::move(record));
    } catch (const ParserException& error) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(
                engine::StringFormat::FormatInvariant(SyntaxErrorFormat, LogPrefix, error.what(), column, line, text));
        // Commands read before the error are dropped as well, so callers never get part of a
        // faulty sequence.
        records.clear();
    }
    return records;
}

// Every ';' splits, even one inside parentheses: "Say(a;b)" is two pieces here but one command for
// Parse.
std::vector<SequenceCommandRecord> SequenceParser::RegexRecords(std::string_view text) {
    static const Regex endMessageMarker(R"(->\s*(?i:Message)\s*\()");
    std::vector<SequenceCommandRecord> records;
    auto warn = [](std::string_view piece) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(std::string(LogPrefix) + " Sequencer: can't parse '" + std::string(piece) + "'");
    };
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        // Moved on before the continue statements below, which would otherwise meet the same piece
        // forever.
        start = end + 1;
        if (Trim(piece).empty()) {
            if (end == text.size()) break;
            continue;
        }
        SequenceCommandRecord record;
        std::string body(piece);
        const auto marker = endMessageMarker.Matches(body);
        if (!marker.empty()) {
            const std::size_t after = marker[0].index + marker[0].length;
            record.endMessage = Trim(std::string_view(body).substr(after, body.size() > after ? body.size() - after - 1 : 0));
            // Cuts off the marker and what follows, so the parentheses of the end message don't
            // add tokens.
            body.resize(marker[0].index);
        }
        // Tokens at the parentheses and the at sign: keyword, parameters, between, timing, message.
        std::vector<std::string> tokens;
        // "required Fade(in,2)@Message(Go)" gives "required Fade", "in,2", "", "Message", "Go" and
        // "", so index 3 holds the timing and index 4 the message to wait for.
        std::string token;
        for (char c : body) {
            if (c == '(' || c == ')' || c == '@') {
                tokens.push_back(token);
                token.clear();
            } else {
                token.push_back(c);
            }
        }
        tokens.push_back(token);
        std::vector<std::string> words;
        {
            std::string word;
            const std::string head = Trim(tokens[0]);
            for (char c : head) {
                if (IsWhiteSpace(static_cast<unsigned char>(c))) {
                    words.push_back(word);
                    word.clear();
                } else {
                    word.push_back(c);
                }
            }
            // Runs for an empty head too, so words has at least one element and back() below is
            // valid.
            words.push_back(word);
        }
        if (words.size() >= 3) {
            warn(piece);
            continue;
        }
        record.command = Trim(words.back());
        record.required = words.size() == 2 && EqualsIgnoringCase(words[0], SequencerTexts::RequiredKeyword);
        // Parameters keep their blanks, unlike those of Parse, and a trailing comma counts: "in,"
        // gives "in" and an empty parameter. An empty token gives none.
        if (tokens.size() > 1 && !tokens[1].empty()) {
            std::size_t from = 0;
            for (;;) {
                const std::size_t comma = tokens[1].find(',', from);
                record.parameters.push_back(tokens[1].substr(from, comma == std::string::npos ? std::string::npos : comma - from));
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
        }
        if (tokens.size() > 3) {
            if (EqualsIgnoringCase(Trim(tokens[3]), SequencerTexts::MessageKeyword)) {
                if (tokens.size() < 5) {
                    warn(piece);
                    continue;
                }
                record.waitMessage = Trim(tokens[4]);
                record.startTime = record.waitMessage.empty() ? 0.0f : SequencerTexts::MessageWaitTime;
            } else if (!SequencerTools::TryParseInvariantFloat(Trim(tokens[3]), record.startTime) ||
                       !std::isfinite(record.startTime)) {
                // An unreadable or infinite time becomes 0 and the command is kept, where Parse
                // rejects the whole text. The reset is needed because a parsed infinity would
                // otherwise stay in the field.
                record.startTime = 0.0f;
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace dialogue
