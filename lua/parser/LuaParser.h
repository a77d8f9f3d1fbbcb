#pragma once
// The Lua parser: a memoizing recursive-descent parser over a parsing-expression grammar. There is
// no tokenizer; every rule reads characters, alternatives are tried in a fixed order and the first
// that succeeds wins, and the outcome of most rules at each position is remembered for the rest of
// the parse. Failed attempts record errors (position and message); when the parse fails, the
// report lists those that no enclosing rule discarded, and last the unparsed remainder.
//
// One parser serves the whole program (see LuaInterpreter); a parse is not re-entrant. The memo
// is emptied when a parse ends, so the tree belongs to the returned Chunk alone. Nesting (blocks,
// parentheses, tables, functions) is bounded so that no text can exhaust the stack.
//
// A parse first runs lean: no errors recorded, and only the rules that a text can enter again at
// one position remembered. Remembering is only a shortcut (a rule's outcome depends on its position
// alone), so a lean parse that reads the whole text built the very tree of a full one. A text that
// fails, or that makes the lean pass backtrack too much, is parsed again in full, recording errors
// and remembering every rule, so the report is the same as ever.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lua/parser/NodeArena.h"
#include "lua/parser/Pair.h"
#include "lua/parser/SourceText.h"
#include "lua/syntax/Chunk.h"
#include "lua/syntax/Expression.h"
#include "lua/syntax/FunctionBody.h"
#include "lua/syntax/Operators.h"
#include "lua/syntax/Statement.h"

namespace lua {

class LuaParser {
public:
    static constexpr int kMaxNesting = 200;

    // Ordinary code enters a handful of rules per character in the lean pass; many more mean
    // heavy backtracking, and the full pass takes over.
    static constexpr std::size_t kLeanWorkPerCharacter = 64;

    LuaParser();
    // The lean pass's budget of rule entries per character, for every parser; 0 leaves only the
    // full pass (tests compare the two).
    static void SetLeanWork(std::size_t perCharacter) noexcept;

    // Forgets the previous parse and starts at position 0 of the input.
    void SetInput(const ParserInput& input);
    // Parses a whole chunk; success is false when the text is not entirely a chunk. Errors are
    // recorded only for a text that fails.
    std::shared_ptr<Chunk> Parse(const ParserInput& input, bool& success);
    // One line per recorded error, each followed by a line break.
    std::string ErrorReport() const;

    int Position() const noexcept { return pos_; }
    void SetPosition(int position) noexcept { pos_ = position; }
    int AddError(const char* message);
    void ClearErrors(std::size_t count);
    const std::vector<Pair<int, const char*>>& Errors() const noexcept { return errors_; }

    // Terminal matchers: on failure the position stays where it was.
    bool MatchChar(char16_t c);
    bool MatchCharRange(char16_t low, char16_t high);
    bool MatchCharSet(std::u16string_view set, bool negate);
    bool MatchString(std::string_view text);
    bool LookAheadWord(std::string_view word) const;
    bool PeekChar(char16_t c) const { return PeekChar(c, pos_); }
    bool PeekChar(char16_t c, int position) const;

    // A method's body takes self ahead of its declared parameters (once: SelfAdded).
    static void AddSelf(FunctionBody& body);

    // Rules a caller may want on their own.
    bool ParseChunk(std::shared_ptr<Chunk>& out);
    bool ParseExpr(ExprPtr& out);

private:
    enum class Rule : std::uint8_t;
    // A rule's outcome at a position: its node, or for a text rule its text (a std::string, none
    // when empty), and where it ended. Small: a long text makes about one per character.
    struct MemoEntry {
        std::shared_ptr<void> node;
        int end = 0;
        bool success = false;
    };
    class Nesting;
    // The memo: per position, a mask of the rules remembered there and the head of a chain of
    // their entries. Most lookups miss and are settled by the mask alone; nothing is zeroed per
    // entry. Capacity is kept from one parse to the next; the entries are released after each.
    class MemoTable {
    public:
        MemoEntry* Find(int position, Rule rule) noexcept;
        MemoEntry& At(int position, Rule rule);  // the entry, made if need be
        void Reserve(std::size_t textLength);
        void Clear() noexcept;

    private:
        struct Chain {
            std::uint64_t rules = 0;  // bit r: rule r has an entry here
            std::uint32_t head = 0;   // the newest entry's number plus one
        };
        struct Link {
            MemoEntry entry;
            std::uint32_t next = 0;  // the next entry's number plus one
            Rule rule{};
        };
        // Bounds on what is kept between parses (about 4 MB of entries, 1 MB of positions).
        static constexpr std::size_t kKeptLinks = std::size_t{1} << 16;
        static constexpr std::size_t kKeptPositions = std::size_t{1} << 16;
        // Entries live in blocks that never move: a long text grows the memo a block at a time,
        // never copying it to a buffer twice its size.
        static constexpr std::size_t kBlockLinks = 4096;
        MemoEntry* Walk(const Chain& chain, Rule rule) noexcept;
        Link& LinkAt(std::uint32_t number) noexcept { return blocks_[number / kBlockLinks][number % kBlockLinks]; }
        std::vector<Chain> chains_;  // one per position
        std::vector<int> usedPositions_;
        std::vector<std::unique_ptr<Link[]>> blocks_;
        std::uint32_t links_ = 0;  // entries in use
    };

    // The lean pass's memo: a cache of fixed size where a newer entry takes the place of an older
    // one. Losing an entry only costs parsing that text again.
    class LeanMemo {
    public:
        MemoEntry* Find(int position, Rule rule) noexcept;
        MemoEntry& At(int position, Rule rule);
        void Reserve(std::size_t textLength);
        void Clear() noexcept;

    private:
        struct Slot {
            MemoEntry entry;
            int position = -1;
            Rule rule{};
        };
        std::size_t Index(int position, Rule rule) const noexcept {
            return (static_cast<std::size_t>(position) * 8 + static_cast<std::size_t>(rule)) & mask_;
        }
        std::vector<Slot> slots_;
        std::size_t mask_ = 0;
        std::vector<std::uint32_t> taken_;  // the slots in use
    };
    MemoEntry* FindEntry(int position, Rule rule) noexcept {
        return lean_ ? leanMemo_.Find(position, rule) : memo_.Find(position, rule);
    }
    MemoEntry& EntryAt(int position, Rule rule) {
        return lean_ ? leanMemo_.At(position, rule) : memo_.At(position, rule);
    }

    template <class T>
    bool Recall(Rule rule, std::shared_ptr<T>& out, bool& success);
    template <class T>
    void Remember(Rule rule, int start, const std::shared_ptr<T>& result, bool success);
    bool RecallText(Rule rule, std::string& out, bool& success);
    void RememberText(Rule rule, int start, const std::string& text, bool success);
    template <class T, class Body>
    bool Sequence(Rule rule, std::shared_ptr<T>& out, bool clearsOnSuccess, Body&& body);
    template <class Body>
    bool TextSequence(Rule rule, std::string& out, bool clearsOnSuccess, Body&& body);
    bool Fail(const char* message);
    template <class List>
    static void TakeList(std::shared_ptr<List>& list, List& out);
    // A node of the tree, in the arena of the current pass.
    template <class T, class... Args>
    std::shared_ptr<T> Make(Args&&... args) {
        return std::allocate_shared<T>(ArenaAllocator<T>(*arena_), std::forward<Args>(args)...);
    }
    // What the tree seldom keeps (lists moved out, operations and wrappers that simplify away)
    // takes ordinary memory, given back as soon as it is dropped.
    template <class T>
    static std::shared_ptr<T> Transient() {
        return std::make_shared<T>();
    }
    static std::size_t& leanWork() noexcept;
    // One pass over the whole text: lean or recording everything.
    std::shared_ptr<Chunk> ParsePass(bool& success);
    struct Abandoned {};  // the lean pass has spent its budget of rule entries

    // Lexical rules.
    bool AtWhiteSpace() const noexcept;
    void SkipSpace();
    // A reserved word as a whole word (no name character after it), then the space after it.
    bool MatchKeyword(std::string_view word);
    bool ParseComment();
    bool ParseNewLine();
    bool ParseLongBracket(std::string& out);
    bool IsReservedWordAt(int position) const noexcept;
    bool MatchWord(std::string_view word);
    bool ParseName(std::string& out);

    // Statements.
    bool ParseStatement(StmtPtr& out);
    bool ParseAssignment(StmtPtr& out);
    bool ParseFunctionStatement(StmtPtr& out);
    bool ParseLocalAssignment(StmtPtr& out);
    bool ParseLocalFunction(StmtPtr& out);
    bool ParseReturnStatement(StmtPtr& out);
    bool ParseBreakStatement(StmtPtr& out);
    bool ParseDoStatement(StmtPtr& out);
    bool ParseIfStatement(StmtPtr& out);
    bool ParseElseIfBlock(std::shared_ptr<ElseIfBlock>& out);
    bool ParseForStatement(StmtPtr& out);
    bool ParseForInStatement(StmtPtr& out);
    bool ParseWhileStatement(StmtPtr& out);
    bool ParseRepeatStatement(StmtPtr& out);
    bool ParseExpressionStatement(StmtPtr& out);
    bool ParseFunctionName(std::shared_ptr<FunctionName>& out);
    bool ParseFunctionBody(std::shared_ptr<FunctionBody>& out);
    bool ParseParamList(std::shared_ptr<ParamList>& out);
    bool ParseVarList(std::vector<std::shared_ptr<Var>>& out);
    bool ParseExprList(ExprList& out);
    bool ParseNameList(std::vector<std::string>& out);
    bool ParseFullName(std::vector<std::string>& out);
    bool ParseNameListRule(Rule rule, const char* separator, std::vector<std::string>& out);

    // Expressions.
    bool ParseOperation(ExprPtr& out);
    bool ParseUnaryOperator(std::string& out);
    bool ParseBinaryOperator(std::string& out);
    bool ParseTerm(ExprPtr& out);
    bool ParseNilLiteral(ExprPtr& out);
    bool ParseBooleanLiteral(ExprPtr& out);
    bool ParseNumberLiteral(ExprPtr& out);
    bool ParseHexNumber(std::string& out);
    bool ParseDecimalNumber(std::string& out);
    bool ParseStringLiteral(std::shared_ptr<StringLiteral>& out);
    bool ParseQuotedText(Rule rule, char16_t quote, std::string& out);
    bool ParseEscape(char16_t& out);
    bool ParseVarargLiteral(ExprPtr& out);
    bool ParseFunctionExpression(ExprPtr& out);
    bool ParseTableConstructor(std::shared_ptr<TableConstructor>& out);
    bool ParseFieldList(std::vector<FieldPtr>& out);
    bool ParseField(FieldPtr& out);
    bool ParseKeyedField(FieldPtr& out);
    bool ParseNamedField(FieldPtr& out);
    bool ParsePositionalField(FieldPtr& out);
    bool ParsePrimaryExpression(ExprPtr& out);
    bool ParseVar(std::shared_ptr<Var>& out);
    bool ParseBaseExpr(ExprPtr& out);
    bool ParseParenthesizedExpression(ExprPtr& out);
    bool ParseVariableName(ExprPtr& out);
    bool ParseAccess(AccessPtr& out);
    bool ParseNameAccess(AccessPtr& out);
    bool ParseKeyAccess(AccessPtr& out);
    bool ParseMethodCallAccess(AccessPtr& out);
    bool ParseCallAccess(AccessPtr& out);
    bool ParseArguments(std::shared_ptr<Arguments>& out);
    bool ParseArgList(ExprList& out);

    const ParserInput* input_ = nullptr;
    std::u16string_view text_;
    std::u16string copy_;  // for inputs that do not keep their characters in one piece
    int pos_ = 0;
    std::vector<Pair<int, const char*>> errors_;
    std::vector<std::size_t> errorCountStack_;
    MemoTable memo_;
    LeanMemo leanMemo_;
    std::optional<ArenaAllocator<std::byte>> arena_;  // the current pass's
    int nesting_ = 0;
    bool nestingExceeded_ = false;
    // The lean pass: no errors recorded, only the rules of leanRules_ remembered, and at most
    // workLimit_ rule entries before it gives way to the full pass.
    bool lean_ = false;
    std::uint64_t leanRules_ = 0;
    std::size_t work_ = 0;
    std::size_t workLimit_ = 0;
};

}  // namespace lua
