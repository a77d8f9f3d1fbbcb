// Articy expressions as Lua text for the dialogue engine's interpreter. The text is cut into
// tokens once (string literals and comments opaque), so that each rewrite sees whole operands:
// the dialect takes a unary operator only where an expression starts, so a negation anywhere
// else is put in parentheses, and an increment keeps the rest of its statement together.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/import/articy/ArticyDatabaseConverter.h"
#include "dialogue/import/articy/ArticyTexts.h"

namespace dialogue {
namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Letters, digits, '_' and every byte of a multi-byte character, as the pattern \b sees words.
bool IsWordByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

enum class Kind { Space, Newline, Comment, String, Word, Punct };

struct Token {
    Kind kind;
    std::string text;  // as written in the Lua text
};

// The longest known name that starts at this word start and ends at a word end; 0 for none.
std::size_t MatchVariable(std::string_view text, std::size_t at, const ArticyVariableIndex& variables) {
    if (variables.LongestName() == 0) return 0;
    std::size_t run = at;
    while (run < text.size() && (IsWordByte(text[run]) || text[run] == '.') && run - at < variables.LongestName())
        ++run;
    for (std::size_t end = run; end > at; --end) {
        const bool wordEnd = IsWordByte(text[end - 1]) && (end == text.size() || !IsWordByte(text[end]));
        if (wordEnd && variables.Contains(text.substr(at, end - at))) return end - at;
    }
    return 0;
}

// A quoted literal from its opening quote to its closing one (backslash escapes skipped), or to
// the end of the text.
std::size_t LiteralEnd(std::string_view text, std::size_t at) {
    const char quote = text[at];
    std::size_t k = at + 1;
    while (k < text.size() && text[k] != quote && text[k] != '\n') k += text[k] == '\\' ? 2 : 1;
    return std::min(text.size(), k + 1);
}

// The articy operators rewritten on the way: && and || as words, != as ~=, // comments as Lua's.
std::vector<Token> Tokens(std::string_view text, const ArticyVariableIndex& variables) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    auto take = [&](Kind kind, std::size_t length, std::string written) {
        tokens.push_back({kind, std::move(written)});
        i += length;
    };
    while (i < text.size()) {
        const char c = text[i];
        const std::string_view two = text.substr(i, 2);
        if (c == '\n') {
            take(Kind::Newline, 1, "\n");
        } else if (IsBlank(c)) {
            std::size_t k = i;
            while (k < text.size() && IsBlank(text[k]) && text[k] != '\n') ++k;
            take(Kind::Space, k - i, std::string(text.substr(i, k - i)));
        } else if (c == '"' || c == '\'') {
            const std::size_t end = LiteralEnd(text, i);
            take(Kind::String, end - i, std::string(text.substr(i, end - i)));
        } else if (two == "//" || two == "--") {
            std::size_t k = text.find('\n', i);
            if (k == std::string_view::npos) k = text.size();
            std::string_view rest = text.substr(i + 2, k - i - 2);
            // "--[" would open a block comment that swallows the lines after it.
            take(Kind::Comment, k - i, std::string(rest.starts_with('[') ? "-- " : "--").append(rest));
        } else if (IsWordByte(c)) {
            if (const std::size_t name = MatchVariable(text, i, variables)) {
                take(Kind::Word, name,
                     "Variable[\"" + DialogueLua::StringToTableIndex(text.substr(i, name)) + "\"]");
            } else {
                std::size_t k = i;
                while (k < text.size() && IsWordByte(text[k])) ++k;
                take(Kind::Word, k - i, std::string(text.substr(i, k - i)));
            }
        } else if (two == "&&") {
            take(Kind::Punct, 2, " and ");
        } else if (two == "||") {
            take(Kind::Punct, 2, " or ");
        } else if (two == "!=") {
            take(Kind::Punct, 2, "~=");
        } else if (two == "==" || two == "~=" || two == "<=" || two == ">=" || two == "+=" || two == "-=" ||
                   two == "..") {
            take(Kind::Punct, 2, std::string(two));
        } else {
            take(Kind::Punct, 1, std::string(1, c));
        }
    }
    return tokens;
}

bool IsKeyword(std::string_view word) {
    static constexpr std::string_view kWords[] = {"and",   "break", "do",     "else", "elseif", "end",
                                                  "false", "for",   "function", "goto", "if",   "in",
                                                  "local", "nil",   "not",    "or",   "repeat", "return",
                                                  "then",  "true",  "until",  "while"};
    return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

// Writes the tokens as Lua, statement by statement.
class Writer {
public:
    explicit Writer(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    std::string Run() {
        std::string out;
        Sequence(out, /*closing*/ 0, /*statements*/ true);
        return out;
    }

private:
    const Token* Peek(std::size_t at) const { return at < tokens_.size() ? &tokens_[at] : nullptr; }
    bool IsPunct(std::size_t at, std::string_view text) const {
        const Token* token = Peek(at);
        return token && token->kind == Kind::Punct && token->text == text;
    }
    std::size_t SkipSpace(std::size_t at) const {
        while (at < tokens_.size() && tokens_[at].kind == Kind::Space) ++at;
        return at;
    }

    // Whether an expression may start after this token (none: the text's or a statement's start).
    static bool StartsExpression(const Token* previous) {
        if (!previous) return true;
        if (previous->kind == Kind::Punct) {
            static constexpr std::string_view kOpeners[] = {"(", ",", "{", "[", "=", ";", "+=", "-="};
            return std::find(std::begin(kOpeners), std::end(kOpeners), previous->text) != std::end(kOpeners);
        }
        if (previous->kind == Kind::Word) {
            static constexpr std::string_view kStarters[] = {"return", "if",    "then", "else", "elseif",
                                                             "do",     "while", "until", "in",  "local"};
            return std::find(std::begin(kStarters), std::end(kStarters), previous->text) != std::end(kStarters);
        }
        return false;
    }
    // Whether the token ends an operand, so that a '-' after it subtracts.
    static bool EndsOperand(const Token* previous) {
        if (!previous) return false;
        if (previous->kind == Kind::String) return true;
        if (previous->kind == Kind::Word) return !IsKeyword(previous->text) || previous->text == "true" ||
                                                 previous->text == "false" || previous->text == "nil" ||
                                                 previous->text == "end";
        return previous->kind == Kind::Punct &&
               (previous->text == ")" || previous->text == "]" || previous->text == "}");
    }

    // Tokens up to the unmatched `closing` (0: the end); with `statements`, increments are spelt
    // out per statement. The last significant token written is kept in previous_.
    void Sequence(std::string& out, char closing, bool statements) {
        std::size_t statementStart = out.size();
        while (at_ < tokens_.size()) {
            const Token& token = tokens_[at_];
            if (token.kind == Kind::Punct && closing && token.text.size() == 1 && token.text[0] == closing) return;
            if (token.kind == Kind::Punct && (token.text == ")" || token.text == "]" || token.text == "}")) {
                // Unbalanced: written as it stands.
                out += token.text;
                previous_ = &token;
                ++at_;
                continue;
            }
            // A line that ends in an operator goes on in the next.
            if (token.kind == Kind::Newline && previous_ && !EndsOperand(previous_)) {
                out += token.text;
                ++at_;
                continue;
            }
            if (statements && (token.kind == Kind::Newline || (token.kind == Kind::Punct && token.text == ";"))) {
                out += token.text;
                previous_ = token.kind == Kind::Newline ? nullptr : &token;
                ++at_;
                statementStart = out.size();
                continue;
            }
            if (statements && token.kind == Kind::Punct && (token.text == "+=" || token.text == "-=")) {
                Increment(out, statementStart);
                continue;
            }
            Element(out);
        }
    }

    // One token, or a group or negation with everything it takes.
    void Element(std::string& out) {
        const Token& token = tokens_[at_];
        if (token.kind == Kind::Punct && token.text == "!") {
            const bool start = StartsExpression(previous_);
            ++at_;
            std::string operand;
            Operand(operand);
            out += start ? "not " + operand : "(not " + operand + ")";
            return;
        }
        if (token.kind == Kind::Punct && token.text == "-" && !EndsOperand(previous_) && !StartsExpression(previous_)) {
            ++at_;
            std::string operand;
            const bool number = Peek(at_) && Peek(at_)->kind == Kind::Word && IsWordByte(Peek(at_)->text[0]) &&
                                Peek(at_)->text[0] >= '0' && Peek(at_)->text[0] <= '9';
            Operand(operand);
            out += number ? "-" + operand : "(-" + operand + ")";
            return;
        }
        if (token.kind == Kind::Punct && (token.text == "(" || token.text == "[" || token.text == "{")) {
            Group(out);
            return;
        }
        out += token.text;
        if (token.kind != Kind::Space && token.kind != Kind::Comment && token.kind != Kind::Newline) previous_ = &token;
        ++at_;
    }

    // A bracketed group, its inside written as any expression.
    void Group(std::string& out) {
        const Token& open = tokens_[at_];
        const char closing = open.text == "(" ? ')' : open.text == "[" ? ']' : '}';
        out += open.text;
        previous_ = &open;
        ++at_;
        Sequence(out, closing, false);
        if (at_ < tokens_.size()) {
            out += tokens_[at_].text;
            previous_ = &tokens_[at_];
            ++at_;
        }
    }

    // The operand of a unary operator: a negation, a minus, or a primary with its suffixes
    // (fields, indexes, calls).
    void Operand(std::string& out) {
        while (at_ < tokens_.size() && tokens_[at_].kind == Kind::Space) out += tokens_[at_++].text;
        const Token* token = Peek(at_);
        if (!token || token->kind == Kind::Newline || token->kind == Kind::Comment) return;
        if (token->kind == Kind::Punct && (token->text == "!" || token->text == "-")) {
            // Never an expression's start: written in parentheses by Element.
            previous_ = token;
            Element(out);
            return;
        }
        if (token->kind == Kind::Punct && token->text == "(") {
            Group(out);
        } else if (token->kind == Kind::Word || token->kind == Kind::String ||
                   (token->kind == Kind::Punct && token->text == "{")) {
            if (token->kind == Kind::Punct) {
                Group(out);
            } else {
                out += token->text;
                previous_ = token;
                ++at_;
            }
        } else {
            return;
        }
        for (;;) {
            const std::size_t next = SkipSpace(at_);
            if (IsPunct(next, "(") || IsPunct(next, "[")) {
                while (at_ < next) out += tokens_[at_++].text;
                Group(out);
            } else if ((IsPunct(next, ".") || IsPunct(next, ":")) && Peek(next + 1) &&
                       Peek(next + 1)->kind == Kind::Word) {
                while (at_ <= next + 1) out += tokens_[at_++].text;
                previous_ = &tokens_[next + 1];
            } else {
                return;
            }
        }
    }

    // "x += e" as "x = x + e", the rest of the statement being e (in parentheses unless it is
    // one operand), so that "x -= a + b" takes away the sum.
    void Increment(std::string& out, std::size_t statementStart) {
        const char op = tokens_[at_].text[0];
        const Token& assignment = tokens_[at_];
        ++at_;
        std::size_t lead = statementStart;
        while (lead < out.size() && IsBlank(out[lead])) ++lead;
        const std::string target(Trim(std::string_view(out).substr(lead)));
        if (target.empty()) {
            out += assignment.text;
            previous_ = &assignment;
            return;
        }
        previous_ = &assignment;
        std::string value;
        const std::size_t valueStart = at_;
        while (at_ < tokens_.size()) {
            const Token& token = tokens_[at_];
            if (token.kind == Kind::Newline || token.kind == Kind::Comment ||
                (token.kind == Kind::Punct && token.text == ";"))
                break;
            Element(value);
        }
        const bool single = SingleOperand(valueStart, at_);
        std::string_view trimmed = Trim(value);
        const std::size_t trailing = value.size() - (value.find_last_not_of(" \t\r\v\f") + 1);
        out.resize(lead);
        out.append(target).append(" = ").append(target).append(" ").append(1, op).append(" ");
        if (single)
            out.append(trimmed);
        else
            out.append("(").append(trimmed).append(")");
        if (!trimmed.empty()) out.append(value.substr(value.size() - trailing));
    }

    // The tokens in [from, to) make one word, literal or number (a sign included), blanks aside.
    bool SingleOperand(std::size_t from, std::size_t to) const {
        std::vector<const Token*> significant;
        for (std::size_t k = from; k < to; ++k)
            if (tokens_[k].kind != Kind::Space) significant.push_back(&tokens_[k]);
        if (significant.size() == 1) return significant[0]->kind == Kind::Word || significant[0]->kind == Kind::String;
        return significant.size() == 2 && significant[0]->kind == Kind::Punct && significant[0]->text == "-" &&
               significant[1]->kind == Kind::Word && significant[1]->text[0] >= '0' && significant[1]->text[0] <= '9';
    }

    std::vector<Token> tokens_;
    std::size_t at_ = 0;
    const Token* previous_ = nullptr;
};

}  // namespace

ArticyVariableIndex::ArticyVariableIndex(const std::vector<std::string>& fullNames) {
    for (const std::string& name : fullNames) {
        if (name.empty()) continue;
        names_.insert(name);
        longest_ = std::max(longest_, name.size());
    }
}

std::string ArticyDatabaseConverter::ConvertExpression(std::string_view text, const ArticyVariableIndex& variables) {
    if (text.empty() || text.find(ArticyTexts::LuaMarker) != std::string_view::npos) return std::string(text);
    // Trimmed once as a whole: the line breaks between statements stay.
    return Writer(Tokens(Trim(text), variables)).Run();
}

}  // namespace dialogue
