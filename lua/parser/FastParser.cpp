/*
 * Reads Lua source into a syntax tree in one forward pass, and returns null for text it does not
 * handle so that the caller can use LuaParser instead. Parse creates a Reader, whose Next turns
 * bytes into one current token; the recursive methods consume tokens and return nodes. Any doubt
 * throws GiveUp, which unwinds to Parse and drops the partial tree. Statements, table fields and
 * operands are gathered on stacks shared by all nesting levels. Disagreement runs both parsers on
 * one text and compares their trees.
 */
#include "lua/parser/FastParser.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/text/Utf8.h"
#include "lua/parser/LuaParser.h"
#include "lua/parser/NodeArena.h"
#include "lua/parser/SourceText.h"
#include "lua/parser/TreeDump.h"
#include "lua/syntax/FunctionBody.h"
#include "lua/syntax/Operators.h"
#include "lua/syntax/Statement.h"

namespace lua {
namespace {

// The setter and the getter share this one static through the returned reference.
bool& enabled() noexcept {
    static bool on = true;
    return on;
}

// The environment is read once, on the first call; the variable's mere presence turns the check
// on, whatever its value. SetChecked overrides it afterwards.
bool& checked() noexcept {
    static bool on = std::getenv("COLDQUEST_LUA_PARSER_CHECK") != nullptr;
    return on;
}

// End is the end of the input; the word "end" is KeywordEnd.
enum class Tok : std::uint8_t {
    End,
    Name,
    Number,
    String,
    // Keywords.
    And,
    Break,
    Do,
    Else,
    ElseIf,
    KeywordEnd,
    False,
    For,
    Function,
    If,
    In,
    Local,
    Nil,
    Not,
    Or,
    Repeat,
    Return,
    Then,
    True,
    Until,
    While,
    // Symbols.
    Plus,
    Minus,
    Star,
    Slash,
    Percent,
    Caret,
    Hash,
    Concat,
    Dots,
    Dot,
    Assign,
    Equal,
    NotEqual,
    LessEqual,
    GreaterEqual,
    Less,
    Greater,
    LeftParen,
    RightParen,
    LeftBrace,
    RightBrace,
    LeftBracket,
    RightBracket,
    Semicolon,
    Colon,
    Comma,
};

// Character classes by byte, as the grammar has them (ASCII only).
enum : std::uint8_t { kLetter = 1, kDigit = 2, kHex = 4, kSpace = 8, kName = kLetter | kDigit };
constexpr std::array<std::uint8_t, 256> kClasses = [] {
    std::array<std::uint8_t, 256> c{};
    for (int i = 'a'; i <= 'z'; ++i) c[static_cast<std::size_t>(i)] = kLetter;
    for (int i = 'A'; i <= 'Z'; ++i) c[static_cast<std::size_t>(i)] = kLetter;
    c['_'] = kLetter;
    for (int i = '0'; i <= '9'; ++i) c[static_cast<std::size_t>(i)] = kDigit | kHex;
    for (int i = 0; i < 6; ++i) {
        // Adds to the letter class instead of replacing it, so this must run after the loops
        // above, which assign.
        c[static_cast<std::size_t>('a' + i)] |= kHex;
        c[static_cast<std::size_t>('A' + i)] |= kHex;
    }
    // Form feed and vertical tab are in no class, so outside strings and comments they make Next
    // give up.
    for (char s : {' ', '\t', '\r', '\n'}) c[static_cast<unsigned char>(s)] = kSpace;
    return c;
}();
// The cast matters: where char is signed, a byte from 0x80 up would index before the table. Such
// bytes have class 0.
bool is(char c, std::uint8_t classes) { return (kClasses[static_cast<unsigned char>(c)] & classes) != 0; }
bool isLetter(char c) { return is(c, kLetter); }
bool isDigit(char c) { return is(c, kDigit); }
bool isHexDigit(char c) { return is(c, kHex); }
bool isNameChar(char c) { return is(c, kName); }

// The letters keywords start with, bit 0 for 'a'.
constexpr std::uint32_t kKeywordStarts = [] {
    std::uint32_t letters = 0;
    // Must hold the first letter of every word in keyword(); a keyword starting with a letter not
    // listed here would be read as a name.
    for (char c : {'a', 'b', 'd', 'e', 'f', 'i', 'l', 'n', 'o', 'r', 't', 'u', 'w'}) letters |= 1u << (c - 'a');
    return letters;
}();

// The keyword a whole name is, else Name.
Tok keyword(std::string_view w) {
    // Most names are settled by their first letter.
    if (w[0] < 'a' || w[0] > 'z' || (kKeywordStarts >> (w[0] - 'a') & 1u) == 0) return Tok::Name;
    // A word is compared only with keywords of its own length, so a new keyword belongs under the
    // case for its size.
    switch (w.size()) {
        case 2:
            if (w == "do") return Tok::Do;
            if (w == "if") return Tok::If;
            if (w == "in") return Tok::In;
            if (w == "or") return Tok::Or;
            break;
        case 3:
            if (w == "and") return Tok::And;
            if (w == "end") return Tok::KeywordEnd;
            if (w == "for") return Tok::For;
            if (w == "nil") return Tok::Nil;
            if (w == "not") return Tok::Not;
            break;
        case 4:
            if (w == "else") return Tok::Else;
            if (w == "then") return Tok::Then;
            if (w == "true") return Tok::True;
            break;
        case 5:
            if (w == "break") return Tok::Break;
            if (w == "false") return Tok::False;
            if (w == "local") return Tok::Local;
            if (w == "until") return Tok::Until;
            if (w == "while") return Tok::While;
            break;
        case 6:
            if (w == "elseif") return Tok::ElseIf;
            if (w == "repeat") return Tok::Repeat;
            if (w == "return") return Tok::Return;
            break;
        case 8:
            if (w == "function") return Tok::Function;
            break;
        default:
            break;
    }
    return Tok::Name;
}

// Whether the bytes are UTF-8 that reads back byte for byte once widened to UTF-16 and narrowed
// again: no malformed byte (it becomes a replacement character, read one byte alone) and no
// encoded surrogate (a pair of them would join into one character).
bool plainUtf8(std::string_view s) {
    // ASCII eight bytes at a time: the usual text has nothing else.
    std::size_t i = 0;
    // The mask tests the top bit of all eight bytes, whatever the byte order. On a hit i still
    // points at the start of the word, and the loop below rereads it byte by byte.
    for (std::uint64_t word; i + 8 <= s.size(); i += 8) {
        // Copied rather than read through a cast pointer, since the text may not be aligned for a
        // 64-bit read.
        std::memcpy(&word, s.data() + i, 8);
        if (word & 0x8080808080808080u) break;
    }
    while (i < s.size()) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t from = i;
        // A replacement character really written in the text takes three bytes, so a step of one
        // byte marks a decoding failure.
        if (engine::DecodeUtf8(s, i) == U'\uFFFD' && i - from == 1) return false;
    }
    return true;
}

// Thrown to abandon the parse and caught in Parse. It carries no reason, because the caller learns
// only that there is no tree.
struct GiveUp {};

// Being noreturn, it can end a branch of a function that returns a value.
[[noreturn]] void giveUp() { throw GiveUp{}; }

// The text views either the source or Reader's text_, so it must be copied before the next call of
// Next. Only names, numbers and strings set it, and only numbers set hex; for other kinds both
// keep old values.
struct Token {
    Tok kind = Tok::End;
    bool hex = false;        // a number written 0x...: text holds the digits after 0x
    const char* start = nullptr;
    std::string_view text;  // a name, a number, a string's content (escapes resolved)
};

// Holds the state of one parse and is used once: after a GiveUp its stacks and depth are left as
// they were. On entry to a grammar method tok_ is the first token of the construct, and on return
// it is the first token after it.
class Reader {
public:
    // The source must outlive the Reader. The tree does not refer to it, since names and literals
    // are copied into strings.
    explicit Reader(std::string_view source)
        : p_(source.data()), end_(source.data() + source.size()), arena_(NodeArena::Make()) {}

    std::shared_ptr<Chunk> ReadAll() {
        // Loads the first token, which every grammar method expects to find in tok_.
        Next();
        std::shared_ptr<Chunk> chunk = Block();
        // Block also stops at end, else, elseif and until; at the top level such a word has
        // nothing to close.
        if (tok_.kind != Tok::End) giveUp();
        return chunk;
    }

private:
    // LuaParser counts blocks and expressions against its bound; well below it both agree.
    static constexpr int kMaxDepth = LuaParser::kMaxNesting - 8;

    // Counts one nesting level for as long as it lives, so each early return gives the level back.
    // This bounds the recursion on deeply nested source.
    class Deeper {
    public:
        explicit Deeper(Reader& r) : r_(r) {
            // If this throws, the destructor does not run and the count stays raised, which no
            // longer matters because the Reader is abandoned.
            if (++r_.depth_ > kMaxDepth) giveUp();
        }
        ~Deeper() { --r_.depth_; }
        Deeper(const Deeper&) = delete;
        Deeper& operator=(const Deeper&) = delete;

    private:
        Reader& r_;
    };

    template <class T, class... Args>
    std::shared_ptr<T> Make(Args&&... args) {
        // Places node and reference count together in one arena allocation.
        return std::allocate_shared<T>(ArenaAllocator<T>(arena_), std::forward<Args>(args)...);
    }

    // ---- lexer ---------------------------------------------------------------------------------

    // The level of a long bracket opening at p ([, any number of =, [), or -1.
    int LongOpening(const char* p) const noexcept {
        if (p >= end_ || *p != '[') return -1;
        const char* q = p + 1;
        while (q < end_ && *q == '=') ++q;
        if (q >= end_ || *q != '[') return -1;
        // "[[" gives 0 and "[==[" gives 2, so the whole opening is level + 2 bytes long.
        return static_cast<int>(q - p - 1);
    }

    // Reads a long bracket's content from p_ (just after the opening); false when it never closes.
    bool LongContent(int level, std::string_view& content) {
        // A line break directly after the opening is not part of the content; CR LF counts as one.
        if (p_ < end_ && *p_ == '\r' && p_ + 1 < end_ && p_[1] == '\n')
            p_ += 2;
        else if (p_ < end_ && (*p_ == '\n' || *p_ == '\r'))
            ++p_;
        const char* from = p_;
        // After a failed match the search resumes at the next byte, not after the equals signs, so
        // in "[=[]]=]" the second bracket closes and the content is "]".
        for (const char* q = p_; q < end_; ++q) {
            if (*q != ']') continue;
            const char* r = q + 1;
            int k = 0;
            while (k < level && r < end_ && *r == '=') {
                ++r;
                ++k;
            }
            if (k == level && r < end_ && *r == ']') {
                content = std::string_view(from, static_cast<std::size_t>(q - from));
                p_ = r + 1;
                return true;
            }
        }
        // p_ may already have moved past the first line break; the callers give up, so it is not
        // restored.
        return false;
    }

    // Skips blanks and comments in any mix. Comment text is not checked as UTF-8, since none of it
    // reaches the tree.
    void SkipSpace() {
        while (p_ < end_) {
            char c = *p_;
            if (is(c, kSpace)) {
                ++p_;
            } else if (c == '-' && p_ + 1 < end_ && p_[1] == '-') {
                p_ += 2;
                // A long bracket counts only directly after the two dashes; otherwise the comment
                // runs to the end of the line, and the break itself is skipped as a blank on the
                // next round.
                if (int level = LongOpening(p_); level >= 0) {
                    p_ += level + 2;
                    std::string_view ignored;
                    if (!LongContent(level, ignored)) giveUp();  // runs to the end: unusual
                } else {
                    while (p_ < end_ && *p_ != '\r' && *p_ != '\n') ++p_;
                }
            } else {
                break;
            }
        }
    }

    // length must be the symbol's size in bytes, as p_ moves by it unchecked.
    void Symbol(Tok kind, int length) {
        tok_.kind = kind;
        p_ += length;
    }

    // Replaces tok_ with the next token and leaves p_ just behind it. At the end of the input it
    // yields End however often it is called.
    void Next() {
        SkipSpace();
        tok_.start = p_;
        if (p_ >= end_) {
            tok_.kind = Tok::End;
            return;
        }
        const char c = *p_;
        // Letters here are ASCII, so a name with any other letter makes the parser give up.
        if (isLetter(c)) {
            const char* q = p_ + 1;
            while (q < end_ && isNameChar(*q)) ++q;
            tok_.text = std::string_view(p_, static_cast<std::size_t>(q - p_));
            // The whole name is read before the keyword test, so "ending" stays a name.
            tok_.kind = keyword(tok_.text);
            p_ = q;
            return;
        }
        if (isDigit(c)) return Number();
        // Zero stands for no next byte and matches none of the symbols tested below.
        const char n = p_ + 1 < end_ ? p_[1] : '\0';
        switch (c) {
            case '"':
            case '\'':
                return Quoted(c);
            case '[':
                if (int level = LongOpening(p_); level >= 0) {
                    // "[[[" and "[[=" could also be a key access around a long string.
                    if (LongOpening(p_ + 1) >= 0) giveUp();
                    p_ += level + 2;
                    // Long strings take no escapes, so the token can view the source directly.
                    if (!LongContent(level, tok_.text) || !plainUtf8(tok_.text)) giveUp();
                    tok_.kind = Tok::String;
                    return;
                }
                return Symbol(Tok::LeftBracket, 1);
            case '-':
                // Two dashes never arrive here, because SkipSpace has already taken them as a
                // comment.
                return Symbol(Tok::Minus, 1);
            case '.':
                // The longest symbol wins: three dots are Dots, two are Concat.
                if (n == '.') return p_ + 2 < end_ && p_[2] == '.' ? Symbol(Tok::Dots, 3) : Symbol(Tok::Concat, 2);
                return Symbol(Tok::Dot, 1);
            case '=':
                return n == '=' ? Symbol(Tok::Equal, 2) : Symbol(Tok::Assign, 1);
            case '~':
                if (n != '=') giveUp();
                return Symbol(Tok::NotEqual, 2);
            case '<':
                return n == '=' ? Symbol(Tok::LessEqual, 2) : Symbol(Tok::Less, 1);
            case '>':
                return n == '=' ? Symbol(Tok::GreaterEqual, 2) : Symbol(Tok::Greater, 1);
            case '+':
                return Symbol(Tok::Plus, 1);
            case '*':
                return Symbol(Tok::Star, 1);
            case '/':
                return Symbol(Tok::Slash, 1);
            case '%':
                return Symbol(Tok::Percent, 1);
            case '^':
                return Symbol(Tok::Caret, 1);
            case '#':
                return Symbol(Tok::Hash, 1);
            case '(':
                return Symbol(Tok::LeftParen, 1);
            case ')':
                return Symbol(Tok::RightParen, 1);
            case '{':
                return Symbol(Tok::LeftBrace, 1);
            case '}':
                return Symbol(Tok::RightBrace, 1);
            case ']':
                return Symbol(Tok::RightBracket, 1);
            case ';':
                return Symbol(Tok::Semicolon, 1);
            case ':':
                return Symbol(Tok::Colon, 1);
            case ',':
                return Symbol(Tok::Comma, 1);
            // Any other byte, including each one from 0x80 up, ends the fast parse.
            default:
                giveUp();
        }
    }

    void Number() {
        const char* q = p_;
        tok_.kind = Tok::Number;
        tok_.hex = false;
        // Only a small x starts a hex number. "0X1F" is read as 0, and the X behind it then makes
        // the final check give up.
        if (*q == '0' && q + 1 < end_ && q[1] == 'x') {
            q += 2;
            const char* digits = q;
            while (q < end_ && isHexDigit(*q)) ++q;
            if (q == digits) giveUp();
            tok_.hex = true;
            // The prefix is left out: 0xff gives the text "ff" with hex set.
            tok_.text = std::string_view(digits, static_cast<std::size_t>(q - digits));
        } else {
            while (q < end_ && isDigit(*q)) ++q;
            // The point is taken only with a digit behind it. "1..2" therefore reads as 1, a
            // concatenation and 2, while "1." fails the final check.
            if (q + 1 < end_ && *q == '.' && isDigit(q[1])) {
                q += 2;
                while (q < end_ && isDigit(*q)) ++q;
            }
            if (q < end_ && (*q == 'e' || *q == 'E')) {
                const char* e = q + 1;
                if (e < end_ && (*e == '+' || *e == '-')) ++e;
                // Without digits q stays on the e, so "1e" and "1e+" end at the final check
                // instead of losing their tail.
                if (e < end_ && isDigit(*e)) {
                    q = e;
                    while (q < end_ && isDigit(*q)) ++q;
                }
            }
            tok_.text = std::string_view(p_, static_cast<std::size_t>(q - p_));
        }
        // A letter, a digit or a lone '.' right after a number is read differently.
        if (q < end_ && (isNameChar(*q) || (*q == '.' && !(q + 1 < end_ && q[1] == '.')))) giveUp();
        p_ = q;
    }

    void Quoted(char quote) {
        const char* from = ++p_;
        // Finds the first quote of this kind, which may turn out to be an escaped one; a backslash
        // before it sends the text down the slower path.
        const auto* close = static_cast<const char*>(std::memchr(from, quote, static_cast<std::size_t>(end_ - from)));
        if (!close) giveUp();
        const auto length = static_cast<std::size_t>(close - from);
        const auto* q = static_cast<const char*>(std::memchr(from, '\\', length));
        if (!q) {
            // Without escapes the token views the source and nothing is copied.
            tok_.text = std::string_view(from, length);
            if (!plainUtf8(tok_.text)) giveUp();
            p_ = close + 1;
            tok_.kind = Tok::String;
            return;
        }
        // Starts with the bytes before the first backslash and goes on from there, past the quote
        // found above if that was escaped. For "a\"b" text_ grows from a to a" to a"b, and the
        // last quote ends the loop.
        text_.assign(from, q);
        for (;;) {
            if (q >= end_) giveUp();
            char c = *q;
            if (c == quote) break;
            if (c != '\\') {
                text_ += c;
                ++q;
                continue;
            }
            // Steps over the backslash; a source that ends right after it is given up.
            if (++q >= end_) giveUp();
            switch (*q) {
                case '\\':
                case '\'':
                case '"':
                    text_ += *q;
                    break;
                case 'r':
                    text_ += '\r';
                    break;
                case 'n':
                    text_ += '\n';
                    break;
                case 't':
                    text_ += '\t';
                    break;
                case 'v':
                    text_ += '\v';
                    break;
                case 'a':
                    text_ += '\a';
                    break;
                case 'b':
                    text_ += '\b';
                    break;
                case 'f':
                    text_ += '\f';
                    break;
                // The one digit escape read here; the others fall to the default and give up.
                case '0':
                    text_ += '\0';
                    break;
                default:
                    giveUp();
            }
            ++q;
        }
        // Checked after the escapes are resolved, on the text that goes into the tree.
        if (!plainUtf8(text_)) giveUp();
        // Stays valid until the next string with escapes refills text_.
        tok_.text = text_;
        p_ = q + 1;
        tok_.kind = Tok::String;
    }

    // ---- helpers -------------------------------------------------------------------------------

    void Expect(Tok kind) {
        // Tests the current token before moving on, so a mismatch never consumes anything.
        if (tok_.kind != kind) giveUp();
        Next();
    }
    std::string TakeName() {
        if (tok_.kind != Tok::Name) giveUp();
        // Copied before Next, which overwrites the token's text.
        std::string name(tok_.text);
        Next();
        return name;
    }

    // ---- statements ----------------------------------------------------------------------------

    std::shared_ptr<Chunk> Block() {
        // Each block takes a level, as does each expression, so both draw on the same limit.
        Deeper deeper(*this);
        auto chunk = Make<Chunk>();
        // Marks where this block's statements start on the shared stack; everything below belongs
        // to the enclosing blocks.
        const std::size_t first = statements_.size();
        for (;;) {
            switch (tok_.kind) {
                case Tok::End:
                case Tok::KeywordEnd:
                case Tok::Else:
                case Tok::ElseIf:
                case Tok::Until:
                    // The closing word is not consumed or judged here. The caller expects its own,
                    // so a loop body that stops at until fails in Expect(KeywordEnd).
                    TakeFrom(statements_, first, chunk->Statements);
                    return chunk;
                case Tok::Semicolon:
                    giveUp();  // semicolons before a statement take only blanks after them
                default:
                    break;
            }
            StmtPtr s = Statement();
            statements_.push_back(std::move(s));
            // One semicolon after a statement is taken. A second one meets the case above and
            // gives up.
            if (tok_.kind == Tok::Semicolon) Next();
        }
    }

    // Lists are gathered on a stack shared by nested constructs and moved out at their exact
    // size: one allocation per list instead of one per doubling.
    template <class T>
    static void TakeFrom(std::vector<T>& stack, std::size_t first, std::vector<T>& out) {
        // Moving leaves empty elements behind, and the resize removes them, so the stack is again
        // as long as when the list began. Nested lists must have been taken out before this, which
        // the recursion ensures.
        out.assign(std::make_move_iterator(stack.begin() + static_cast<std::ptrdiff_t>(first)),
                   std::make_move_iterator(stack.end()));
        stack.resize(first);
    }

    // Chooses the construct by its first token. Nothing here requires return or break to come
    // last: Block goes on reading after them.
    StmtPtr Statement() {
        switch (tok_.kind) {
            case Tok::Name:
            case Tok::LeftParen:
                return AssignmentOrCall();
            case Tok::Function:
                return FunctionStatement();
            case Tok::Local:
                return Local();
            case Tok::Return: {
                Next();
                auto n = Make<ReturnStatement>();
                // A bare return keeps an empty list; in "return end" the closing word starts no
                // expression.
                if (StartsExpression()) ExpressionList(n->ExprList);
                return n;
            }
            case Tok::Break:
                Next();
                return Make<BreakStatement>();
            case Tok::Do: {
                Next();
                auto n = Make<DoStatement>();
                n->Body = Block();
                Expect(Tok::KeywordEnd);
                return n;
            }
            case Tok::If:
                return If();
            case Tok::For:
                return For();
            case Tok::While: {
                Next();
                auto n = Make<WhileStatement>();
                n->Condition = Expression();
                Expect(Tok::Do);
                n->Body = Block();
                Expect(Tok::KeywordEnd);
                return n;
            }
            case Tok::Repeat: {
                Next();
                auto n = Make<RepeatStatement>();
                n->Body = Block();
                // until closes the body in place of end, and the condition follows it.
                Expect(Tok::Until);
                n->Condition = Expression();
                return n;
            }
            case Tok::Nil:
            case Tok::True:
            case Tok::False:
            case Tok::Number:
            case Tok::String:
            case Tok::LeftBrace:
            case Tok::Hash:
            case Tok::Minus:
            // A statement may be any expression, so those starting with a literal, a table or a
            // unary operator are kept as expression statements.
            case Tok::Not: {
                auto n = Make<ExpressionStatement>();
                n->Expr = Expression();
                return n;
            }
            default:
                giveUp();
        }
    }

    // Must list each token that Expression accepts first. With one left out, return would take its
    // value for the start of the next statement.
    bool StartsExpression() const noexcept {
        switch (tok_.kind) {
            case Tok::Name:
            case Tok::Number:
            case Tok::String:
            case Tok::Nil:
            case Tok::True:
            case Tok::False:
            case Tok::Function:
            case Tok::Not:
            case Tok::Hash:
            case Tok::Minus:
            case Tok::Dots:
            case Tok::LeftParen:
            case Tok::LeftBrace:
                return true;
            default:
                return false;
        }
    }

    // Assignment and call look alike until the token after the first expression, so base and
    // accesses are read first and only then put into a target or an operand.
    StmtPtr AssignmentOrCall() {
        ExprPtr base = Base();
        std::vector<AccessPtr> accesses;
        bool target = Accesses(accesses);
        if (tok_.kind == Tok::Assign || tok_.kind == Tok::Comma) {
            // A call anywhere in the chain rules out a target, so "f().x = 1" gives up while
            // "f().x" alone is an expression.
            if (!target) giveUp();
            auto n = Make<Assignment>();
            n->VarList.push_back(MakeVar(std::move(base), std::move(accesses)));
            while (tok_.kind == Tok::Comma) {
                Next();
                ExprPtr b = Base();
                std::vector<AccessPtr> a;
                if (!Accesses(a)) giveUp();
                n->VarList.push_back(MakeVar(std::move(b), std::move(a)));
            }
            // After the last target the current token must be the equals sign; a list such as "a,
            // b" without one gives up.
            Expect(Tok::Assign);
            ExpressionList(n->ExprList);
            return n;
        }
        // Any expression is a statement: this one begins with the primary just read.
        Deeper deeper(*this);
        // This path enters the operator code without going through Expression, so the level is
        // taken here by hand.
        auto n = Make<ExpressionStatement>();
        n->Expr = Operators(Primary(std::move(base), std::move(accesses)));
        return n;
    }

    // Keeps the base as it was read, while Primary simplifies a base that stands alone.
    std::shared_ptr<Var> MakeVar(ExprPtr base, std::vector<AccessPtr> accesses) {
        auto v = Make<Var>();
        v->Base = std::move(base);
        v->Accesses = std::move(accesses);
        return v;
    }

    StmtPtr FunctionStatement() {
        Next();
        if (tok_.kind != Tok::Name) giveUp();  // a function expression as a statement: unusual
        // The qualifier is needed because the member function of the same name hides the type.
        auto n = Make<lua::FunctionStatement>();
        n->Name = Make<FunctionName>();
        n->Name->FullName.push_back(TakeName());
        // In "function a.b:c()" the full name collects a and b, and c becomes the method name.
        while (tok_.kind == Tok::Dot) {
            Next();
            n->Name->FullName.push_back(TakeName());
        }
        if (tok_.kind == Tok::Colon) {
            Next();
            n->Name->MethodName = TakeName();
        }
        n->Body = FunctionBody();
        // Applies to the colon form alone, and only once the body with its parameter list exists.
        if (n->Name->MethodName) LuaParser::AddSelf(*n->Body);
        return n;
    }

    // The token after local decides between a function, which has exactly one name, and a list of
    // names.
    StmtPtr Local() {
        Next();
        if (tok_.kind == Tok::Function) {
            Next();
            auto n = Make<LocalFunction>();
            n->Name = TakeName();
            n->Body = FunctionBody();
            return n;
        }
        auto n = Make<LocalAssignment>();
        n->NameList.push_back(TakeName());
        while (tok_.kind == Tok::Comma) {
            Next();
            n->NameList.push_back(TakeName());
        }
        // Without an equals sign the expression list stays empty, as in "local a, b".
        if (tok_.kind == Tok::Assign) {
            Next();
            ExpressionList(n->ExprList);
        }
        return n;
    }

    StmtPtr If() {
        Next();
        auto n = Make<IfStatement>();
        n->Condition = Expression();
        Expect(Tok::Then);
        n->ThenBlock = Block();
        // elseif is a token of its own, so a whole chain shares one end. "else if" instead opens a
        // nested if inside the else block, which needs an end of its own.
        while (tok_.kind == Tok::ElseIf) {
            Next();
            auto e = Make<ElseIfBlock>();
            e->Condition = Expression();
            Expect(Tok::Then);
            e->ThenBlock = Block();
            n->ElseIfs.push_back(std::move(e));
        }
        if (tok_.kind == Tok::Else) {
            Next();
            n->ElseBlock = Block();
        }
        Expect(Tok::KeywordEnd);
        return n;
    }

    StmtPtr For() {
        Next();
        std::string first = TakeName();
        // The token after the first name tells the two loops apart: an equals sign means the
        // counting form, a comma or in means the iterating form.
        if (tok_.kind == Tok::Assign) {
            Next();
            auto n = Make<ForStatement>();
            n->VarName = std::move(first);
            n->Start = Expression();
            Expect(Tok::Comma);
            n->End = Expression();
            // When there is no third expression Step is left unset.
            if (tok_.kind == Tok::Comma) {
                Next();
                n->Step = Expression();
            }
            Expect(Tok::Do);
            n->Body = Block();
            Expect(Tok::KeywordEnd);
            return n;
        }
        auto n = Make<ForInStatement>();
        n->NameList.push_back(std::move(first));
        while (tok_.kind == Tok::Comma) {
            Next();
            n->NameList.push_back(TakeName());
        }
        Expect(Tok::In);
        ExpressionList(n->ExprList);
        Expect(Tok::Do);
        n->Body = Block();
        Expect(Tok::KeywordEnd);
        return n;
    }

    // Starts at the parenthesis, so callers have already consumed function and any name; it reads
    // through the closing end.
    std::shared_ptr<lua::FunctionBody> FunctionBody() {
        Expect(Tok::LeftParen);
        auto n = Make<lua::FunctionBody>();
        n->ParamList = Make<lua::ParamList>();
        lua::ParamList& params = *n->ParamList;
        if (tok_.kind == Tok::Name) {
            params.NameList.push_back(TakeName());
            while (tok_.kind == Tok::Comma) {
                Next();
                if (tok_.kind == Tok::Dots) {
                    // Dots after names set this flag, while dots standing alone fill VarArg below,
                    // so the tree keeps the two forms apart.
                    params.HasVarArg = true;
                    Next();
                    // Dots end the list: the parenthesis must follow, and "(a, ..., b)" gives up.
                    break;
                }
                params.NameList.push_back(TakeName());
            }
        } else if (tok_.kind == Tok::Dots) {
            params.VarArg = "...";
            Next();
        }
        Expect(Tok::RightParen);
        n->Body = Block();
        Expect(Tok::KeywordEnd);
        return n;
    }

    // ---- expressions ---------------------------------------------------------------------------

    void ExpressionList(ExprList& out) {
        // At least one expression is required, and a trailing comma gives up because Term finds
        // nothing to read after it.
        out.push_back(Expression());
        while (tok_.kind == Tok::Comma) {
            Next();
            out.push_back(Expression());
        }
    }

    // Handles an optional run of unary operators, a term, and then all binary operators that
    // follow. Starting with a plain term avoids the stacks altogether when no operator comes after
    // it.
    ExprPtr Expression() {
        Deeper deeper(*this);
        if (UnaryText(tok_.kind)) {
            // Both heights are taken before Operand pushes, so that the grouping below touches
            // only this expression's entries.
            const std::size_t operandBase = operands_.size();
            const std::size_t pendingBase = pending_.size();
            Operand();
            return Operators(operandBase, pendingBase);
        }
        return Operators(Term());
    }

    // Null means the token is no unary operator, so the result also serves as the test.
    static const char* UnaryText(Tok kind) noexcept {
        return kind == Tok::Hash ? "#" : kind == Tok::Minus ? "-" : kind == Tok::Not ? "not" : nullptr;
    }

    // Unary operators (any number) onto the pending stack, then their term onto the operands.
    void Operand() {
        while (const char* unary = UnaryText(tok_.kind)) {
            // Nothing is applied yet: for "not -x" the stack holds not, then -, and Combine takes
            // them off in reverse, the innermost first.
            pending_.push_back({unary, OperatorTable::Code(unary), true});
            Next();
        }
        // The term may contain whole expressions that use the same stacks. Each of them restores
        // the heights it found, so this operand lands directly above its own predecessors.
        ExprPtr term = Term();
        operands_.push_back(std::move(term));
    }

    // A minus is found here as well as in UnaryText; whether an operand or an operator is expected
    // decides which one is asked.
    static const char* BinaryText(Tok kind) noexcept {
        switch (kind) {
            case Tok::Plus:
                return "+";
            case Tok::Minus:
                return "-";
            case Tok::Star:
                return "*";
            case Tok::Slash:
                return "/";
            case Tok::Percent:
                return "%";
            case Tok::Caret:
                return "^";
            case Tok::Concat:
                return "..";
            case Tok::Equal:
                return "==";
            case Tok::NotEqual:
                return "~=";
            case Tok::LessEqual:
                return "<=";
            case Tok::GreaterEqual:
                return ">=";
            case Tok::Less:
                return "<";
            case Tok::Greater:
                return ">";
            case Tok::And:
                return "and";
            case Tok::Or:
                return "or";
            default:
                return nullptr;
        }
    }

    // The rest of an expression after its first operand, a term without unary operators.
    ExprPtr Operators(ExprPtr first) {
        // The common case of a lone term returns without touching the stacks.
        if (!BinaryText(tok_.kind)) return first;
        const std::size_t operandBase = operands_.size();
        const std::size_t pendingBase = pending_.size();
        operands_.push_back(std::move(first));
        return Operators(operandBase, pendingBase);
    }

    // The rest of an expression whose first operand (with its unary operators) is on the stacks
    // above the bases, grouped by the operator table as an Operation groups its items.
    ExprPtr Operators(std::size_t operandBase, std::size_t pendingBase) {
        // Operator precedence with two stacks. In "a + b * c", if the table does not let + go
        // before *, the + waits; c is read, and the final loop combines b * c and then the sum. In
        // "a * b + c" the product is combined as soon as + is seen.
        while (const char* op = BinaryText(tok_.kind)) {
            // op points to a string literal, so it survives the change of token.
            Next();
            OperatorCode code = OperatorTable::Code(op);
            // The base stops the loop at this expression's own operators. Without it, an operator
            // waiting outside a parenthesis would be combined with operands inside.
            while (pending_.size() > pendingBase &&
                   (pending_.back().unary ? OperatorTable::UnaryAppliesFirst(code)
                                          : OperatorTable::AppliesFirst(pending_.back().code, code)))
                Combine();
            pending_.push_back({op, code, false});
            Operand();
        }
        while (pending_.size() > pendingBase) Combine();
        // With all pending operators combined, a single operand is left above the base: the
        // finished tree.
        ExprPtr tree = std::move(operands_.back());
        // Drops the slot just moved from and restores the height found on entry.
        operands_.resize(operandBase);
        return tree;
    }

    // Applies the top pending operator to the top operands and leaves the result in their place,
    // so a binary one shrinks the operands by one and a unary one keeps their number.
    void Combine() {
        Pending p = pending_.back();
        pending_.pop_back();
        // The right side was pushed last, so it comes off first.
        ExprPtr right = std::move(operands_.back());
        operands_.pop_back();
        if (p.unary) {
            operands_.push_back(OperatorExpression::MakeUnary(p.text, std::move(right)));
        } else {
            ExprPtr left = std::move(operands_.back());
            // The left operand's slot is reused for the result. Operator nodes are allocated on
            // their own here, not through Make.
            operands_.back() = std::make_shared<OperatorExpression>(p.text, std::move(left), std::move(right));
        }
    }

    // Reads one operand without its operators. Each literal copies its text before Next moves on.
    ExprPtr Term() {
        switch (tok_.kind) {
            case Tok::Nil:
                Next();
                return Make<NilLiteral>();
            case Tok::True:
                Next();
                return Make<BooleanLiteral>("true");
            case Tok::False:
                Next();
                return Make<BooleanLiteral>("false");
            case Tok::Number: {
                // Hex digits go into the first string and a decimal number into the second; the
                // other one stays empty.
                ExprPtr n = tok_.hex ? Make<NumberLiteral>(std::string(tok_.text), std::string())
                                     : Make<NumberLiteral>(std::string(), std::string(tok_.text));
                Next();
                return n;
            }
            // A string literal takes no accesses here. To call a method on one, the source has to
            // wrap it in parentheses, which goes through Base.
            case Tok::String: {
                ExprPtr s = Make<StringLiteral>(std::string(tok_.text));
                Next();
                return s;
            }
            case Tok::Function: {
                Next();
                auto f = Make<FunctionExpression>();
                f->Body = FunctionBody();
                return f;
            }
            case Tok::LeftBrace:
                return Table();
            case Tok::Dots:
                Next();
                return Make<VarargLiteral>();
            case Tok::Name:
            case Tok::LeftParen: {
                ExprPtr base = Base();
                std::vector<AccessPtr> accesses;
                // The result is ignored, since a value may end in a call as well as in a name or
                // key.
                Accesses(accesses);
                return Primary(std::move(base), std::move(accesses));
            }
            default:
                giveUp();
        }
    }

    // A name or a parenthesised expression, as the base of a primary expression or a target.
    ExprPtr Base() {
        if (tok_.kind == Tok::Name) return Make<VariableName>(TakeName());
        Expect(Tok::LeftParen);
        // The parentheses stay in the tree as a node, so later code can tell "(f())" from "f()".
        auto p = Make<ParenthesizedExpression>();
        p->Expr = Expression();
        Expect(Tok::RightParen);
        return p;
    }

    // The base with its accesses as an operand: alone, it stands for itself.
    ExprPtr Primary(ExprPtr base, std::vector<AccessPtr> accesses) {
        if (accesses.empty()) return base->Simplify();
        auto p = Make<PrimaryExpression>();
        p->Base = std::move(base);
        p->Accesses = std::move(accesses);
        return p;
    }

    // Reads the accesses; true when all are by name or key (the expression can be a target).
    bool Accesses(std::vector<AccessPtr>& out) {
        // Once a call clears this it stays false, even if names or keys follow.
        bool target = true;
        for (;;) {
            switch (tok_.kind) {
                case Tok::Dot: {
                    Next();
                    // A keyword is not a name, so "a.end" gives up in TakeName.
                    out.push_back(Make<NameAccess>(TakeName()));
                    break;
                }
                case Tok::LeftBracket: {
                    Next();
                    auto k = Make<KeyAccess>();
                    k->Key = Expression();
                    Expect(Tok::RightBracket);
                    out.push_back(std::move(k));
                    break;
                }
                case Tok::Colon: {
                    Next();
                    auto m = Make<MethodCallAccess>(TakeName());
                    m->Args = Arguments();
                    out.push_back(std::move(m));
                    target = false;
                    break;
                }
                // Covers f(x), f"x" and f{x}. Line breaks are not tracked, so a parenthesis
                // opening the next line continues the expression: "b" followed by "(f)()" reads as
                // b(f)().
                case Tok::LeftParen:
                case Tok::String:
                case Tok::LeftBrace: {
                    auto c = Make<CallAccess>();
                    c->Args = Arguments();
                    out.push_back(std::move(c));
                    target = false;
                    break;
                }
                // The first token that continues nothing ends the chain and is left for the
                // caller.
                default:
                    return target;
            }
        }
    }

    // Fills one of three fields according to how the call is written: a list, a lone string or a
    // lone table. "f()" leaves them all empty.
    std::shared_ptr<lua::Arguments> Arguments() {
        auto n = Make<lua::Arguments>();
        switch (tok_.kind) {
            case Tok::LeftParen:
                Next();
                if (tok_.kind != Tok::RightParen) ExpressionList(n->ArgList);
                Expect(Tok::RightParen);
                break;
            case Tok::String:
                n->StringArg = Make<StringLiteral>(std::string(tok_.text));
                Next();
                break;
            case Tok::LeftBrace:
                n->TableArg = Table();
                break;
            default:
                giveUp();
        }
        return n;
    }

    // Comma and semicolon separate alike, and one may follow the last field: "{1, 2;}" has two
    // fields, while "{,}" gives up.
    std::shared_ptr<TableConstructor> Table() {
        Expect(Tok::LeftBrace);
        auto t = Make<TableConstructor>();
        const std::size_t first = fields_.size();
        while (tok_.kind != Tok::RightBrace) {
            FieldPtr f = Field();
            fields_.push_back(std::move(f));
            // Without a separator the table has to end here, which the Expect below checks.
            if (tok_.kind != Tok::Comma && tok_.kind != Tok::Semicolon) break;
            Next();
        }
        Expect(Tok::RightBrace);
        // Done after the brace, when all nested tables have already taken their own fields off the
        // stack.
        TakeFrom(fields_, first, t->FieldList);
        return t;
    }

    FieldPtr Field() {
        if (tok_.kind == Tok::LeftBracket) {
            Next();
            auto k = Make<KeyedField>();
            k->Key = Expression();
            Expect(Tok::RightBracket);
            Expect(Tok::Assign);
            k->Value = Expression();
            return k;
        }
        if (tok_.kind == Tok::Name) {
            std::string name = TakeName();
            // With one token of lookahead the name must be consumed before an equals sign can be
            // seen: "{x = 1}" is a named field, "{x + 1}" a positional one.
            if (tok_.kind == Tok::Assign) {
                Next();
                auto n = Make<NamedField>(std::move(name));
                n->Value = Expression();
                return n;
            }
            // A positional value that begins with this name.
            Deeper deeper(*this);
            auto f = Make<PositionalField>();
            std::vector<AccessPtr> accesses;
            // The name is already gone from the input, so the base is built by hand and the rest
            // follows the path Expression would take, including its nesting level.
            ExprPtr base = Make<VariableName>(std::move(name));
            Accesses(accesses);
            f->Value = Operators(Primary(std::move(base), std::move(accesses)));
            return f;
        }
        auto f = Make<PositionalField>();
        f->Value = Expression();
        return f;
    }

    // An operator waiting for its operands. The text points to a literal from UnaryText or
    // BinaryText, so copies stay valid; unary decides which question is put to the operator table.
    struct Pending {
        const char* text;
        OperatorCode code;
        bool unary;
    };

    // Points just past tok_, except while a token is being read.
    const char* p_;
    const char* end_;
    ArenaAllocator<std::byte> arena_;
    Token tok_;
    std::string text_;  // a string's content with its escapes resolved
    // Current number of open blocks and expressions, changed by Deeper alone.
    int depth_ = 0;
    // Operator grouping's stacks, shared by nested expressions.
    std::vector<ExprPtr> operands_;
    std::vector<Pending> pending_;
    std::vector<StmtPtr> statements_;
    std::vector<FieldPtr> fields_;
};

}  // namespace

// Null means "not handled", which is not the same as a syntax error. An empty source gives a chunk
// without statements. Exceptions other than GiveUp pass through to the caller.
std::shared_ptr<Chunk> FastParser::Parse(std::string_view utf8) {
    try {
        Reader reader(utf8);
        return reader.ReadAll();
    } catch (const GiveUp&) {
        return nullptr;
    }
}

// Only stores the switch: Parse does not look at it, so whoever chooses between the parsers has to
// ask Enabled.
void FastParser::SetEnabled(bool on) noexcept { enabled() = on; }
bool FastParser::Enabled() noexcept { return enabled(); }
void FastParser::SetChecked(bool on) noexcept { checked() = on; }
bool FastParser::Checked() noexcept { return checked(); }

// Returns an empty text when the trees match, and also when the fast parser gave up, since
// declining a text is not a disagreement.
std::string FastParser::Disagreement(std::string_view utf8) {
    std::shared_ptr<Chunk> fast = Parse(utf8);
    if (!fast) return {};
    // Created on first use, shared by later calls and never deleted, so no destructor runs for it
    // at exit.
    static LuaParser* parser = new LuaParser();
    SourceText source(utf8);
    bool success = false;
    std::shared_ptr<Chunk> full = parser->Parse(source, success);
    std::string mine = TreeDump::Of(*fast);
    // Accepting a text that the full parser rejects counts as a difference. This must come before
    // full is dumped, because a failed parse need not leave a tree.
    if (!success) return "only the fast parser accepts the text; its tree:\n" + mine;
    std::string theirs = TreeDump::Of(*full);
    if (mine == theirs) return {};
    return "the trees differ:\n-- fast:\n" + mine + "\n-- full:\n" + theirs;
}

}  // namespace lua
