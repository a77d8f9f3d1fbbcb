/*
 * Reads UTF-16 Lua text by recursive descent with backtracking and builds a tree of syntax nodes.
 * Rules share one cursor, pos_: a rule that matches leaves it after its text, and one that fails
 * puts it back so that the next alternative can try from the same place. Parse sets up the input
 * and runs the rules in a cheap first pass, then again with a full memo and error recording if
 * that pass gave no tree. Sequence and TextSequence wrap most rules with the memo lookup, the
 * rewind and the trimming of errors. Statements contain chunks and expressions, and these contain
 * each other, so a depth counter is kept across the recursion.
 */
#include "lua/parser/LuaParser.h"

#include <algorithm>
#include <array>

#include "lua/values/LuaString.h"

namespace lua {

// The numeric values matter: each is used as a shift into a 64-bit mask, both for the rules
// remembered at a position and for the lean set. ArgList is 57 now. Add new rules before it, so
// that it stays the last one and the static_assert in MemoTable::At still covers them all.
enum class LuaParser::Rule : std::uint8_t {
    Chunk,
    Statement,
    Assignment,
    FunctionStatement,
    LocalAssignment,
    LocalFunction,
    Return,
    Break,
    Do,
    If,
    ElseIfBlock,
    For,
    ForIn,
    While,
    Repeat,
    ExpressionStatement,
    FunctionName,
    FunctionBody,
    ParamList,
    VarList,
    ExprList,
    NameList,
    FullName,
    Expr,
    Operation,
    UnaryOperator,
    BinaryOperator,
    Term,
    NilLiteral,
    BooleanLiteral,
    NumberLiteral,
    HexNumber,
    DecimalNumber,
    StringLiteral,
    DoubleQuotedText,
    SingleQuotedText,
    LongBracket,
    Name,
    VarargLiteral,
    FunctionExpression,
    TableConstructor,
    FieldList,
    Field,
    KeyedField,
    NamedField,
    PositionalField,
    PrimaryExpression,
    Var,
    BaseExpr,
    ParenthesizedExpression,
    VariableName,
    Access,
    NameAccess,
    KeyAccess,
    MethodCallAccess,
    CallAccess,
    Arguments,
    ArgList,
};

namespace {

// IsReservedWordAt assumes that these words start with a lower-case letter and are 2 ("do", "if",
// "in", "or") to 8 ("function") characters long. A longer word added here would be missed until
// its length check is widened.
constexpr std::array<std::string_view, 21> kKeywords = {
    "and",   "break", "do",  "elseif", "else",   "end",    "false", "for",  "function", "if",   "in",
    "local", "nil",   "not", "or",     "repeat", "return", "then",  "true", "until",    "while"};

// The letters keywords start with, bit 0 for 'a'.
constexpr std::uint32_t kKeywordStarts = [] {
    // For example "and" sets bit 0 and "while" sets bit 22. A name starting with 'c' finds bit 2
    // clear, as no keyword starts with that letter, and skips the table search.
    std::uint32_t letters = 0;
    for (std::string_view k : kKeywords) letters |= 1u << (k[0] - 'a');
    return letters;
}();

bool isLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isHexDigit(char16_t c) { return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
bool isNameChar(char16_t c) { return isLetter(c) || isDigit(c); }
bool isWhiteSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Narrows each unit to one char, so it gives right UTF-8 only for units below 0x80. Its callers
// pass names, digits, and quoted text already checked to be in that range.
std::string ascii(std::u16string_view s) { return std::string(s.begin(), s.end()); }

}  // namespace

// Bounds the depth of nested rules; past it the parse fails.
class LuaParser::Nesting {
public:
    // The counter goes up even when the bound is passed, because the destructor takes one off in
    // either case. nestingExceeded_ stays set until the next SetInput, so the whole parse fails
    // even if some other alternative later reads the text.
    explicit Nesting(LuaParser& p) : p_(p) {
        ok_ = ++p_.nesting_ <= kMaxNesting;
        if (!ok_) p_.nestingExceeded_ = true;
    }
    ~Nesting() { --p_.nesting_; }
    bool ok() const noexcept { return ok_; }

private:
    LuaParser& p_;
    bool ok_;
};

LuaParser::LuaParser() = default;

// One setting for all parsers in the process, held in a function static. Setting it to 0 makes the
// work limit 0, and Parse then goes straight to the pass with the full memo.
std::size_t& LuaParser::leanWork() noexcept {
    static std::size_t perCharacter = kLeanWorkPerCharacter;
    return perCharacter;
}

void LuaParser::SetLeanWork(std::size_t perCharacter) noexcept { leanWork() = perCharacter; }

// ---- input, errors, memo -----------------------------------------------------------------------

void LuaParser::SetInput(const ParserInput& input) {
    // Only the address is kept, and text_ may view the input's own characters, so the input has to
    // outlive the parse and any later ErrorReport.
    input_ = &input;
    if (const char16_t* d = input.Data()) {
        text_ = std::u16string_view(d, static_cast<std::size_t>(input.Length()));
    } else {
        // Input with no contiguous buffer is copied. The copy lives in a member because text_ is
        // only a view and needs the characters to stay in place.
        copy_ = input.GetSubSection(0, input.Length());
        text_ = copy_;
    }
    pos_ = 0;
    memo_.Clear();
    leanMemo_.Clear();
    errors_.clear();
    // An abandoned lean pass can leave by exception from inside a rule, so leftover state such as
    // this stack is reset here and not trusted to be balanced.
    errorCountStack_.clear();
    nesting_ = 0;
    nestingExceeded_ = false;
}

// Valid text normally ends with the lean pass. If that pass fails or runs out of work, its outcome
// is thrown away and the second pass alone decides success and fills the errors. When the second
// pass fails, the chunk read so far is still returned, so callers must look at success and not at
// the pointer.
std::shared_ptr<Chunk> LuaParser::Parse(const ParserInput& input, bool& success) {
    SetInput(input);
    // Rules around nested text that a text can enter again at one position: an assignment's target
    // read again as an expression (its base, its [key] accesses), and the bodies of functions and
    // tables.
    constexpr Rule kLeanRules[] = {Rule::BaseExpr, Rule::KeyAccess, Rule::FunctionBody, Rule::TableConstructor};
    leanRules_ = 0;
    for (Rule r : kLeanRules) leanRules_ |= std::uint64_t{1} << static_cast<unsigned>(r);
    work_ = 0;
    // Keeps the lean pass linear in the text length however much it backtracks. With 4 units per
    // character, 100 characters allow (100 + 16) * 4 = 464 rule entries. The added 16 gives very
    // short text, even an empty one, some room.
    workLimit_ = (text_.size() + 16) * leanWork();
    if (workLimit_ > 0) {
        lean_ = true;
        leanMemo_.Reserve(text_.size());
        std::shared_ptr<Chunk> chunk;
        try {
            chunk = ParsePass(success);
        } catch (const Abandoned&) {
            // Running out of work says nothing about the text being wrong, only that it backtracks
            // too much for so small a memo. It is treated like a failure so that the second pass
            // runs.
            success = false;
        }
        // Must be cleared before the second pass: while it is set, AddError records nothing and
        // Recall still counts work and may throw.
        lean_ = false;
        leanMemo_.Clear();
        if (success) return chunk;
        chunk = nullptr;
        // Puts the cursor, the memos and the nesting flag back to the start; without this the
        // second pass would go on from where the first one stopped.
        SetInput(input);
    }
    memo_.Reserve(text_.size());
    return ParsePass(success);
}

// Runs the chunk rule once and judges the result. ParseChunk returns true in every case, so its
// result is not read: what counts is the nesting flag and whether the cursor reached the end. For
// "x = 1 end" the chunk stops at position 6, before "end", and 6 < 9 makes the pass fail.
std::shared_ptr<Chunk> LuaParser::ParsePass(bool& success) {
    arena_.emplace(NodeArena::Make());
    // However the pass ends, the parser lets the arena go: the nodes hold it.
    struct LetGo {
        std::optional<ArenaAllocator<std::byte>>& arena;
        ~LetGo() { arena.reset(); }
    } letGo{arena_};
    std::shared_ptr<Chunk> chunk;
    ParseChunk(chunk);
    success = !nestingExceeded_;
    if (nestingExceeded_) {
        AddError("the text is nested too deeply");
    } else if (pos_ < static_cast<int>(text_.size())) {
        success = false;
        AddError("a statement was expected here (the text from here on could not be read)");
    }
    // The tree (and its arena) now belongs to the chunk alone.
    memo_.Clear();
    return chunk;
}

// Gives one formatted message per line, and an empty string before the first parse. The errors
// come from the recording pass only, so nothing is reported for text the lean pass accepted.
std::string LuaParser::ErrorReport() const {
    std::string out;
    if (!input_) return out;
    for (const auto& e : errors_) {
        out += input_->FormErrorMessage(e.First(), e.Second());
        out += '\n';
    }
    return out;
}

// Stores the current cursor with the message. Callers that also rewind therefore add the error
// first and restore pos_ afterwards; the other way round, the error would point at the start of
// the rule instead of the place where reading stopped.
int LuaParser::AddError(const char* message) {
    if (lean_) return 0;
    errors_.emplace_back(pos_, message);
    return static_cast<int>(errors_.size());
}

// Drops the errors recorded since the caller noted the count, keeping earlier ones. In the lean
// pass the list is empty and this does nothing.
void LuaParser::ClearErrors(std::size_t count) {
    if (count < errors_.size()) errors_.erase(errors_.begin() + static_cast<std::ptrdiff_t>(count), errors_.end());
}

bool LuaParser::Fail(const char* message) {
    AddError(message);
    return false;
}

// Link numbers count from 1, so that 0 can mean the end of a chain; hence LinkAt(i - 1).
LuaParser::MemoEntry* LuaParser::MemoTable::Walk(const Chain& chain, Rule rule) noexcept {
    for (std::uint32_t i = chain.head; i != 0;) {
        Link& link = LinkAt(i - 1);
        if (link.rule == rule) return &link.entry;
        i = link.next;
    }
    return nullptr;
}

// The mask answers most misses without walking the chain. A position beyond the table simply has
// no entry.
LuaParser::MemoEntry* LuaParser::MemoTable::Find(int position, Rule rule) noexcept {
    const auto p = static_cast<std::size_t>(position);
    if (p >= chains_.size()) return nullptr;
    const Chain& chain = chains_[p];
    if ((chain.rules >> static_cast<unsigned>(rule) & 1u) == 0) return nullptr;
    return Walk(chain, rule);
}

// Finds or creates the entry. The returned reference survives later insertions, since links live
// in separately allocated blocks that do not move when the vector of blocks grows.
LuaParser::MemoEntry& LuaParser::MemoTable::At(int position, Rule rule) {
    static_assert(static_cast<unsigned>(Rule::ArgList) < 64, "the rules of a position fit one mask");
    const auto p = static_cast<std::size_t>(position);
    if (p >= chains_.size()) chains_.resize(p + 1);
    Chain& chain = chains_[p];
    const std::uint64_t bit = std::uint64_t{1} << static_cast<unsigned>(rule);
    if (chain.rules & bit) return *Walk(chain, rule);
    // A position is listed once, when it gets its first rule, so Clear can reset just the chains
    // that were touched.
    if (chain.rules == 0) usedPositions_.push_back(position);
    if (links_ == blocks_.size() * kBlockLinks) blocks_.push_back(std::make_unique<Link[]>(kBlockLinks));
    Link& link = LinkAt(links_++);
    link.rule = rule;
    link.next = chain.head;
    // links_ has already been raised, so it is now the 1-based number of the new link: the first
    // link sits at index 0 and is known as 1.
    chain.head = links_;
    chain.rules |= bit;
    return link.entry;
}

// One more chain than there are characters, because rules are also tried at the position just past
// the last character. The table is not shrunk here; Clear does that.
void LuaParser::MemoTable::Reserve(std::size_t textLength) {
    // Ordinary code makes a little over one entry per character; sized up front, a parse seldom
    // has to grow the tables.
    if (chains_.size() < textLength + 1) chains_.resize(textLength + 1);
    usedPositions_.reserve(std::min(textLength, kKeptPositions));
}

// The cost follows what the parse used, not the size of the tables. The used links are reset
// before blocks are dropped, and memory up to the kept limits stays for the next parse.
void LuaParser::MemoTable::Clear() noexcept {
    for (std::uint32_t i = 0; i < links_; ++i) LinkAt(i) = Link{};  // lets the nodes go
    links_ = 0;
    for (int p : usedPositions_) chains_[static_cast<std::size_t>(p)] = Chain{};
    usedPositions_.clear();
    if (blocks_.size() * kBlockLinks > kKeptLinks) blocks_.resize(kKeptLinks / kBlockLinks);
    if (chains_.size() > kKeptPositions) {
        // A huge text grew the tables: give their memory back rather than keep it for good.
        std::vector<Chain>().swap(chains_);
        std::vector<int>().swap(usedPositions_);
    }
}

// Different keys can share a slot, so both position and rule are compared. A mismatch is a plain
// miss, and the caller parses that piece again.
LuaParser::MemoEntry* LuaParser::LeanMemo::Find(int position, Rule rule) noexcept {
    Slot& slot = slots_[Index(position, rule)];
    return slot.position == position && slot.rule == rule ? &slot.entry : nullptr;
}

// Overwrites whatever the slot held for another key. Losing an entry costs time but not
// correctness, since a rule gives the same result when it is read again.
LuaParser::MemoEntry& LuaParser::LeanMemo::At(int position, Rule rule) {
    const std::size_t i = Index(position, rule);
    Slot& slot = slots_[i];
    // An empty slot has a negative position. Only then is its index noted, so a slot reused many
    // times is listed once for Clear.
    if (slot.position < 0) taken_.push_back(static_cast<std::uint32_t>(i));
    slot.entry = MemoEntry{};
    slot.position = position;
    slot.rule = rule;
    return slot.entry;
}

void LuaParser::LeanMemo::Reserve(std::size_t textLength) {
    // Backtracking goes back a short way: a few slots per character, at most 64K of them.
    std::size_t size = 256;
    while (size < textLength * 2 && size < (std::size_t{1} << 16)) size *= 2;
    // The size is a power of two, so that size - 1 works as a mask. A text of 1000 characters
    // needs 2000, and doubling goes 256, 512, 1024, 2048. If the size is unchanged the slots are
    // reused as they are, relying on Clear having emptied them.
    if (slots_.size() != size) {
        slots_.assign(size, Slot{});
        mask_ = size - 1;
    }
}

void LuaParser::LeanMemo::Clear() noexcept {
    for (std::uint32_t i : taken_) slots_[i] = Slot{};  // lets the nodes go
    taken_.clear();
}

// Looks for a result of this rule at the cursor. The return value tells whether there was one;
// success tells whether the remembered attempt matched. In the lean pass each call counts as one
// unit of work, even for rules that are not remembered there. A hit does not record again the
// errors of the first reading.
template <class T>
bool LuaParser::Recall(Rule rule, std::shared_ptr<T>& out, bool& success) {
    if (lean_) {
        if (++work_ > workLimit_) throw Abandoned{};
        if ((leanRules_ >> static_cast<unsigned>(rule) & 1u) == 0) return false;
    }
    MemoEntry* e = FindEntry(pos_, rule);
    if (!e) return false;
    pos_ = e->end;
    success = e->success;
    // The memo stores untyped pointers and this cast checks nothing, so a rule must be recalled
    // with exactly the pointer type it was remembered with. Storing a derived node pointer under a
    // rule that is recalled as its base type would break this.
    out = std::static_pointer_cast<T>(e->node);
    return true;
}

// To be called with pos_ at the end of the match, or after a failure. A failure is stored with its
// end equal to its start, so recalling it leaves the cursor where it was.
template <class T>
void LuaParser::Remember(Rule rule, int start, const std::shared_ptr<T>& result, bool success) {
    if (lean_ && (leanRules_ >> static_cast<unsigned>(rule) & 1u) == 0) return;
    MemoEntry& e = EntryAt(start, rule);
    e.node = std::static_pointer_cast<void>(std::const_pointer_cast<std::remove_const_t<T>>(result));
    e.end = success ? pos_ : start;
    e.success = success;
}

bool LuaParser::RecallText(Rule rule, std::string& out, bool& success) {
    if (lean_) {
        if (++work_ > workLimit_) throw Abandoned{};
        if ((leanRules_ >> static_cast<unsigned>(rule) & 1u) == 0) return false;
    }
    MemoEntry* e = FindEntry(pos_, rule);
    if (!e) return false;
    pos_ = e->end;
    success = e->success;
    // RememberText stores no node for empty text, so a missing node reads back as the empty
    // string. Quoted text between two adjacent quotes is such a case.
    out = e->node ? *static_cast<const std::string*>(e->node.get()) : std::string();
    return true;
}

void LuaParser::RememberText(Rule rule, int start, const std::string& text, bool success) {
    if (lean_ && (leanRules_ >> static_cast<unsigned>(rule) & 1u) == 0) return;
    MemoEntry& e = EntryAt(start, rule);
    e.node = text.empty() ? nullptr : std::make_shared<std::string>(text);  // the memo's own copy
    e.end = success ? pos_ : start;
    e.success = success;
}

// The rule template: memo lookup, then the body; a failing body returns to the start. Rules that
// end with a required element discard the errors recorded inside them when they succeed.
template <class T, class Body>
bool LuaParser::Sequence(Rule rule, std::shared_ptr<T>& out, bool clearsOnSuccess, Body&& body) {
    bool ok = false;
    if (Recall(rule, out, ok)) return ok;
    int start = pos_;
    std::size_t errors = errors_.size();
    std::shared_ptr<T> result;
    ok = body(result);
    if (ok) {
        if (clearsOnSuccess) ClearErrors(errors);
    } else {
        // The errors of a failed body are kept on purpose: they tell why this alternative did not
        // match, and an enclosing rule that succeeds may still clear them.
        pos_ = start;
        result = nullptr;
    }
    Remember(rule, start, result, ok);
    // Set on failure too, where it is null. A caller that reuses its variable for the next element
    // must check the result before using it.
    out = std::move(result);
    return ok;
}

template <class Body>
bool LuaParser::TextSequence(Rule rule, std::string& out, bool clearsOnSuccess, Body&& body) {
    bool ok = false;
    if (RecallText(rule, out, ok)) return ok;
    int start = pos_;
    std::size_t errors = errors_.size();
    std::string result;
    ok = body(result);
    if (ok) {
        if (clearsOnSuccess) ClearErrors(errors);
    } else {
        pos_ = start;
        result.clear();
    }
    RememberText(rule, start, result, ok);
    out = std::move(result);
    return ok;
}

// Moving from a list that the memo still holds would leave it empty there, and a later recall at
// the same position would hand out a match with no elements. The use count tells the two cases
// apart.
template <class List>
void LuaParser::TakeList(std::shared_ptr<List>& list, List& out) {
    // A list the memo does not hold too (none does in the lean pass) is moved, not copied.
    if (list.use_count() == 1)
        out = std::move(*list);
    else
        out = *list;
}

// ---- terminals ---------------------------------------------------------------------------------

bool LuaParser::MatchChar(char16_t c) {
    if (pos_ < static_cast<int>(text_.size()) && text_[static_cast<std::size_t>(pos_)] == c) {
        ++pos_;
        return true;
    }
    return false;
}

bool LuaParser::MatchCharRange(char16_t low, char16_t high) {
    if (pos_ < static_cast<int>(text_.size())) {
        char16_t c = text_[static_cast<std::size_t>(pos_)];
        if (c >= low && c <= high) {
            ++pos_;
            return true;
        }
    }
    return false;
}

// With negate set it takes one character that is not in the set. The end of the text fails either
// way.
bool LuaParser::MatchCharSet(std::u16string_view set, bool negate) {
    if (pos_ >= static_cast<int>(text_.size())) return false;
    bool in = set.find(text_[static_cast<std::size_t>(pos_)]) != std::u16string_view::npos;
    if (in == negate) return false;
    ++pos_;
    return true;
}

// Compares all characters before moving, so a partial match consumes nothing. It does not look at
// what follows: words need MatchWord, or "not" would match the start of "nothing". The subtraction
// relies on pos_ not being past the end.
bool LuaParser::MatchString(std::string_view text) {
    if (text.size() > text_.size() - static_cast<std::size_t>(pos_)) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text_[static_cast<std::size_t>(pos_) + i] != static_cast<char16_t>(text[i])) return false;
    pos_ += static_cast<int>(text.size());
    return true;
}

bool LuaParser::PeekChar(char16_t c, int position) const {
    return position >= 0 && position < static_cast<int>(text_.size()) && text_[static_cast<std::size_t>(position)] == c;
}

// A word counts only if no name character follows: "end" is found in "end)" but not in "ending" or
// "end_1". The cursor does not move.
bool LuaParser::LookAheadWord(std::string_view word) const {
    std::size_t p = static_cast<std::size_t>(pos_);
    if (word.size() > text_.size() - p) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (text_[p + i] != static_cast<char16_t>(word[i])) return false;
    std::size_t after = p + word.size();
    return after >= text_.size() || !isNameChar(text_[after]);
}

bool LuaParser::MatchWord(std::string_view word) {
    if (!LookAheadWord(word)) return false;
    pos_ += static_cast<int>(word.size());
    return true;
}

// ---- lexical rules -----------------------------------------------------------------------------

bool LuaParser::AtWhiteSpace() const noexcept {
    return pos_ < static_cast<int>(text_.size()) && isWhiteSpace(text_[static_cast<std::size_t>(pos_)]);
}

// Skips white space and comments in any mixture. A single '-' is left alone, because it may be an
// operator.
void LuaParser::SkipSpace() {
    for (;;) {
        if (AtWhiteSpace()) {
            ++pos_;
            continue;
        }
        // Only "--" can open a comment; anything else ends the space without touching the errors.
        if (!PeekChar(u'-') || !PeekChar(u'-', pos_ + 1)) return;
        // Trying a long bracket after "--" can record an error, as "--[x" does for its missing
        // second '['. That is still a good line comment, so the list is cut back to the length
        // noted here.
        errorCountStack_.push_back(errors_.size());
        bool comment = ParseComment();
        ClearErrors(errorCountStack_.back());
        errorCountStack_.pop_back();
        if (!comment) return;
    }
}

// Also takes the space after the word, so rules can go on directly with the next element.
bool LuaParser::MatchKeyword(std::string_view word) {
    if (!MatchWord(word)) return false;
    SkipSpace();
    return true;
}

// "\r\n" is tried first so that the pair counts as one line break. If '\r' came first, the '\n'
// would be left over and end up in the text of a long bracket.
bool LuaParser::ParseNewLine() { return MatchString("\r\n") || MatchChar(u'\n') || MatchChar(u'\r'); }

bool LuaParser::ParseComment() {
    if (!MatchString("--")) return false;
    std::string text;
    // Tried first, since "--[[" may run over several lines. When it fails the cursor is back just
    // after "--", and the rest of the line is skipped, with its line break if there is one.
    if (ParseLongBracket(text)) return true;
    while (pos_ < static_cast<int>(text_.size()) && text_[static_cast<std::size_t>(pos_)] != u'\r' &&
           text_[static_cast<std::size_t>(pos_)] != u'\n')
        ++pos_;
    ParseNewLine();
    return true;
}

// Reads [[...]] or [=[...]=] with any number of '='. A line break straight after the opening is
// dropped. The text is gathered as UTF-16 and converted once at the end, because a surrogate pair
// spans two units and cannot be converted one unit at a time.
bool LuaParser::ParseLongBracket(std::string& out) {
    return TextSequence(Rule::LongBracket, out, false, [&](std::string& r) {
        if (!MatchChar(u'[')) return false;
        int level = 0;
        while (MatchChar(u'=')) ++level;
        if (!MatchChar(u'[')) return Fail("'[' expected to open a long bracket");
        ParseNewLine();
        std::u16string collected;
        const int n = static_cast<int>(text_.size());
        while (pos_ < n) {
            if (text_[static_cast<std::size_t>(pos_)] == u']') {
                int p = pos_ + 1;
                int k = 0;
                while (k < level && p < n && text_[static_cast<std::size_t>(p)] == u'=') {
                    ++p;
                    ++k;
                }
                // Closes only on the same number of '=' as the opening. In "[=[a]]b]=]" the "]]"
                // has level 0, not 1, so the result is "a]]b".
                if (k == level && p < n && text_[static_cast<std::size_t>(p)] == u']') {
                    pos_ = p + 1;
                    r = Utf16ToUtf8(collected);
                    return true;
                }
            }
            // After a failed close just one character is taken, so the next ']' gets its own
            // chance: "[=[a]]=]" gives "a]".
            collected += text_[static_cast<std::size_t>(pos_++)];
        }
        r = Utf16ToUtf8(collected);  // unterminated: runs to the end of the text
        return true;
    });
}

// Compares the whole name, not a prefix: "endless" has length 7, so it is not taken for "end".
bool LuaParser::IsReservedWordAt(int position) const noexcept {
    std::size_t p = static_cast<std::size_t>(position);
    // Most names are settled by their first letter.
    if (p >= text_.size() || text_[p] < u'a' || text_[p] > u'z' || (kKeywordStarts >> (text_[p] - u'a') & 1u) == 0)
        return false;
    std::size_t e = p;
    while (e < text_.size() && isNameChar(text_[e])) ++e;
    std::size_t len = e - p;
    if (len < 2 || len > 8) return false;
    for (std::string_view k : kKeywords) {
        if (k.size() != len || text_[p] != static_cast<char16_t>(k[0])) continue;
        bool same = true;
        for (std::size_t i = 0; i < len && same; ++i) same = text_[p + i] == static_cast<char16_t>(k[i]);
        if (same) return true;
    }
    return false;
}

// Reads an ASCII letter or underscore followed by name characters.
bool LuaParser::ParseName(std::string& out) {
    return TextSequence(Rule::Name, out, false, [&](std::string& r) {
        // A reserved word fails without an error of its own. This is also what sends "local
        // function f" past the local assignment rule, where "function" would otherwise be read as
        // a variable name.
        if (IsReservedWordAt(pos_)) return false;
        if (pos_ >= static_cast<int>(text_.size()) || !isLetter(text_[static_cast<std::size_t>(pos_)]))
            return Fail("name expected");
        int start = pos_;
        while (pos_ < static_cast<int>(text_.size()) && isNameChar(text_[static_cast<std::size_t>(pos_)])) ++pos_;
        r = ascii(text_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(pos_ - start)));
        return true;
    });
}

// ---- chunks and statements ---------------------------------------------------------------------

bool LuaParser::ParseChunk(std::shared_ptr<Chunk>& out) {
    bool ok = false;
    if (Recall(Rule::Chunk, out, ok)) return ok;
    // Counted after the memo lookup, so recalled results cost no depth. Past the bound an empty
    // chunk comes back and nothing is consumed; the flag set by Nesting then makes ParsePass fail.
    Nesting nesting(*this);
    if (!nesting.ok()) {
        out = Make<Chunk>();
        return true;  // the parse as a whole fails
    }
    int start = pos_;
    auto chunk = Make<Chunk>();
    SkipSpace();
    for (;;) {
        // A quick way out that spares trying every statement rule at the end of a block. "elseif"
        // needs its own test, since LookAheadWord("else") refuses a word that goes on with 'i'.
        // The enclosing rule consumes the word.
        if (LookAheadWord("end") || LookAheadWord("else") || LookAheadWord("elseif")) {
            out = chunk;  // ends at a block-ending word: not remembered
            return true;
        }
        // Takes up to ten semicolons before a statement, each followed by plain spaces only. They
        // are not given back if no statement follows, so in "do ; end" the cursor stands at "end"
        // when the chunk is finished.
        for (int i = 0; i < 10 && MatchChar(u';'); ++i)
            while (MatchChar(u' ')) {
            }
        StmtPtr statement;
        // Not an error here: the chunk just ends, and the caller finds out whether the text at the
        // cursor is what it needs. This is how a repeat body stops at "until", which is not among
        // the words tested above.
        if (!ParseStatement(statement)) break;
        chunk->Statements.push_back(std::move(statement));
        if (MatchChar(u';')) SkipSpace();
    }
    Remember(Rule::Chunk, start, chunk, true);
    out = chunk;
    return true;
}

// Ordered choice: the first rule that matches wins, so the order is part of the grammar. "a.b()"
// fails as an assignment for lack of '=' and is read again at the end as an expression; "for k, v
// in" fails the numeric rule at ',' and goes on to the for-in rule. A failure is not remembered,
// and its errors stay.
bool LuaParser::ParseStatement(StmtPtr& out) {
    bool ok = false;
    if (Recall(Rule::Statement, out, ok)) return ok;
    int start = pos_;
    std::size_t errors = errors_.size();
    StmtPtr s;
    if (ParseAssignment(s) || ParseFunctionStatement(s) || ParseLocalAssignment(s) || ParseLocalFunction(s) ||
        ParseReturnStatement(s) || ParseBreakStatement(s) || ParseDoStatement(s) || ParseIfStatement(s) ||
        ParseForStatement(s) || ParseForInStatement(s) || ParseWhileStatement(s) || ParseRepeatStatement(s) ||
        ParseExpressionStatement(s)) {
        ClearErrors(errors);
        Remember(Rule::Statement, start, s, true);
        out = s;
        return true;
    }
    pos_ = start;
    return false;
}

bool LuaParser::ParseAssignment(StmtPtr& out) {
    return Sequence(Rule::Assignment, out, true, [&](StmtPtr& r) {
        auto n = Make<Assignment>();
        if (!ParseVarList(n->VarList)) return false;
        SkipSpace();
        // No test for "==" is needed. In "a == b" the first '=' matches, no expression can start
        // at the second one, and the rule fails back to its start.
        if (!MatchChar(u'=')) return Fail("'=' expected");
        SkipSpace();
        if (!ParseExprList(n->ExprList)) return Fail("expression expected after '='");
        r = n;
        return true;
    });
}

bool LuaParser::ParseFunctionStatement(StmtPtr& out) {
    return Sequence(Rule::FunctionStatement, out, true, [&](StmtPtr& r) {
        if (!MatchKeyword("function")) return false;
        auto n = Make<FunctionStatement>();
        if (!ParseFunctionName(n->Name)) return Fail("function name expected");
        SkipSpace();
        if (!ParseFunctionBody(n->Body)) return Fail("function body expected");
        // A body can come back from the memo after backtracking, and it is the same node as
        // before. Without the SelfAdded test a second reading of "function t:f(a)" would put
        // "self" into its parameters twice.
        if (n->Name->MethodName && !n->Body->SelfAdded) AddSelf(*n->Body);
        r = n;
        return true;
    });
}

bool LuaParser::ParseLocalAssignment(StmtPtr& out) {
    return Sequence(Rule::LocalAssignment, out, false, [&](StmtPtr& r) {
        if (!MatchKeyword("local")) return false;
        auto n = Make<LocalAssignment>();
        if (!ParseNameList(n->NameList)) return Fail("name expected after 'local'");
        SkipSpace();
        int optional = pos_;
        if (MatchChar(u'=')) {
            SkipSpace();
            if (!ParseExprList(n->ExprList)) {
                AddError("expression expected after '='");
                // Gives the '=' back, so "local x =" reads as "local x". No statement starts at
                // the '=', so the enclosing chunk ends there.
                pos_ = optional;
            }
        }
        r = n;
        return true;
    });
}

bool LuaParser::ParseLocalFunction(StmtPtr& out) {
    return Sequence(Rule::LocalFunction, out, true, [&](StmtPtr& r) {
        if (!MatchKeyword("local")) return false;
        if (!MatchKeyword("function")) return Fail("'function' expected");
        auto n = Make<LocalFunction>();
        if (!ParseName(n->Name)) return Fail("function name expected");
        SkipSpace();
        if (!ParseFunctionBody(n->Body)) return Fail("function body expected");
        r = n;
        return true;
    });
}

bool LuaParser::ParseReturnStatement(StmtPtr& out) {
    return Sequence(Rule::Return, out, false, [&](StmtPtr& r) {
        if (!MatchKeyword("return")) return false;
        auto n = Make<ReturnStatement>();
        // The values are optional: a failed list leaves the cursor after "return" and its space,
        // and the node's list stays empty.
        ParseExprList(n->ExprList);
        r = n;
        return true;
    });
}

bool LuaParser::ParseBreakStatement(StmtPtr& out) {
    return Sequence(Rule::Break, out, true, [&](StmtPtr& r) {
        if (!MatchWord("break")) return false;
        SkipSpace();
        r = Make<BreakStatement>();
        return true;
    });
}

bool LuaParser::ParseDoStatement(StmtPtr& out) {
    return Sequence(Rule::Do, out, true, [&](StmtPtr& r) {
        if (!MatchKeyword("do")) return false;
        auto n = Make<DoStatement>();
        ParseChunk(n->Body);
        if (!MatchKeyword("end")) return Fail("'end' expected");
        r = n;
        return true;
    });
}

bool LuaParser::ParseElseIfBlock(std::shared_ptr<ElseIfBlock>& out) {
    return Sequence(Rule::ElseIfBlock, out, true, [&](std::shared_ptr<ElseIfBlock>& r) {
        if (!MatchKeyword("elseif")) return false;
        auto n = Make<ElseIfBlock>();
        if (!ParseExpr(n->Condition)) return Fail("condition expected");
        if (!MatchKeyword("then")) return Fail("'then' expected");
        ParseChunk(n->ThenBlock);
        r = n;
        return true;
    });
}

bool LuaParser::ParseIfStatement(StmtPtr& out) {
    return Sequence(Rule::If, out, true, [&](StmtPtr& r) {
        if (!MatchKeyword("if")) return false;
        auto n = Make<IfStatement>();
        if (!ParseExpr(n->Condition)) return Fail("condition expected");
        if (!MatchKeyword("then")) return Fail("'then' expected");
        ParseChunk(n->ThenBlock);
        for (;;) {
            std::shared_ptr<ElseIfBlock> e;
            // Ends the loop both when there is no "elseif" and when one is malformed. In the
            // second case the cursor is back at that "elseif", and the check for "end" in the if
            // rule fails.
            if (!ParseElseIfBlock(e)) break;
            n->ElseIfs.push_back(std::move(e));
        }
        // Does not match the start of "elseif", as the word must end there.
        if (MatchKeyword("else")) {
            std::shared_ptr<Chunk> block;
            ParseChunk(block);
            n->ElseBlock = block;
        }
        if (!MatchKeyword("end")) return Fail("'end' expected");
        r = n;
        return true;
    });
}

bool LuaParser::ParseForStatement(StmtPtr& out) {
    return Sequence(Rule::For, out, true, [&](StmtPtr& r) {
        if (!MatchKeyword("for")) return false;
        auto n = Make<ForStatement>();
        if (!ParseName(n->VarName)) return Fail("name expected");
        SkipSpace();
        if (!MatchChar(u'=')) return Fail("'=' expected");
        SkipSpace();
        if (!ParseExpr(n->Start)) return Fail("start value expected");
        // No SkipSpace is needed before this, because an expression already takes the space behind
        // it in ParseOperation. The same holds for the checks right after ParseExpr in the other
        // rules.
        if (!MatchChar(u',')) return Fail("',' expected");
        SkipSpace();
        if (!ParseExpr(n->End)) return Fail("end value expected");
        int optional = pos_;
        if (MatchChar(u',')) {
            SkipSpace();
            if (!ParseExpr(n->Step)) {
                AddError("step value expected");
                // Restores the comma, which then makes the check for "do" fail. The third value
                // may be left out, but a comma without a value is not accepted.
                pos_ = optional;
                n->Step = nullptr;
            }
        }
        if (!MatchKeyword("do")) return Fail("'do' expected");
        ParseChunk(n->Body);
        if (!MatchKeyword("end")) return Fail("'end' expected");
        r = n;
        return true;
    });
}

// Shares its first word with the numeric loop and is tried after it. One name alone, as in "for k
// in", is fine too, since a name list may have one element.
bool LuaParser::ParseForInStatement(StmtPtr& out) {
    return Sequence(Rule::ForIn, out, true, [&](StmtPtr& r) {
        if (!MatchKeyword("for")) return false;
        auto n = Make<ForInStatement>();
        if (!ParseNameList(n->NameList)) return Fail("names expected");
        SkipSpace();
        if (!MatchKeyword("in")) return Fail("'in' expected");
        if (!ParseExprList(n->ExprList)) return Fail("expressions expected after 'in'");
        if (!MatchKeyword("do")) return Fail("'do' expected");
        ParseChunk(n->Body);
        if (!MatchKeyword("end")) return Fail("'end' expected");
        r = n;
        return true;
    });
}

bool LuaParser::ParseWhileStatement(StmtPtr& out) {
    return Sequence(Rule::While, out, true, [&](StmtPtr& r) {
        if (!MatchKeyword("while")) return false;
        auto n = Make<WhileStatement>();
        if (!ParseExpr(n->Condition)) return Fail("condition expected");
        if (!MatchKeyword("do")) return Fail("'do' expected");
        ParseChunk(n->Body);
        if (!MatchKeyword("end")) return Fail("'end' expected");
        r = n;
        return true;
    });
}

bool LuaParser::ParseRepeatStatement(StmtPtr& out) {
    return Sequence(Rule::Repeat, out, true, [&](StmtPtr& r) {
        if (!MatchKeyword("repeat")) return false;
        auto n = Make<RepeatStatement>();
        ParseChunk(n->Body);
        if (!MatchKeyword("until")) return Fail("'until' expected");
        if (!ParseExpr(n->Condition)) return Fail("condition expected");
        r = n;
        return true;
    });
}

bool LuaParser::ParseExpressionStatement(StmtPtr& out) {
    return Sequence(Rule::ExpressionStatement, out, true, [&](StmtPtr& r) {
        auto n = Make<ExpressionStatement>();
        if (!ParseExpr(n->Expr)) return Fail("statement expected");
        r = n;
        return true;
    });
}

// Puts "self" before the declared parameters of a method. The body must have its ParamList node,
// which ParseFunctionBody makes even for "()".
void LuaParser::AddSelf(FunctionBody& body) {
    lua::ParamList& params = *body.ParamList;
    // A lone "..." is stored in VarArg, but names followed by "..." are stored as NameList plus
    // HasVarArg. With "self" in front, the parameters of "function t:f(...)" change from the first
    // form to the second.
    if (params.HasVarArgOnly()) {
        params.VarArg.clear();
        params.HasVarArg = true;
    }
    params.NameList.insert(params.NameList.begin(), "self");
    body.SelfAdded = true;
}

// ---- lists and function parts ------------------------------------------------------------------

bool LuaParser::ParseVarList(std::vector<std::shared_ptr<Var>>& out) {
    using List = std::vector<std::shared_ptr<Var>>;
    std::shared_ptr<List> list;
    bool ok = Sequence(Rule::VarList, list, false, [&](std::shared_ptr<List>& r) {
        auto l = Transient<List>();
        std::shared_ptr<Var> v;
        if (!ParseVar(v)) return false;
        l->push_back(v);
        for (;;) {
            int iteration = pos_;
            SkipSpace();
            if (!MatchChar(u',')) {
                AddError("',' expected");
                // Gives back the space skipped while looking for a comma, so the list ends right
                // after its last variable. ParseAssignment therefore skips space itself before
                // '='.
                pos_ = iteration;
                break;
            }
            SkipSpace();
            if (!ParseVar(v)) {
                AddError("variable expected after ','");
                pos_ = iteration;
                break;
            }
            l->push_back(v);
        }
        r = l;
        return true;
    });
    if (ok) TakeList(list, out);
    return ok;
}

// Reads one or more expressions. A comma with nothing readable after it is given back: "a, b,"
// yields two elements with the cursor at the last comma. The list goes through a shared pointer so
// that the memo can hold it too.
bool LuaParser::ParseExprList(ExprList& out) {
    std::shared_ptr<ExprList> list;
    bool ok = Sequence(Rule::ExprList, list, false, [&](std::shared_ptr<ExprList>& r) {
        auto l = Transient<ExprList>();
        ExprPtr e;
        if (!ParseExpr(e)) return false;
        l->push_back(e);
        for (;;) {
            int iteration = pos_;
            SkipSpace();
            if (!MatchChar(u',')) {
                AddError("',' expected");
                pos_ = iteration;
                break;
            }
            SkipSpace();
            if (!ParseExpr(e)) {
                AddError("expression expected after ','");
                pos_ = iteration;
                break;
            }
            l->push_back(e);
        }
        r = l;
        return true;
    });
    if (ok) TakeList(list, out);
    return ok;
}

// One loop for "a, b" and "a.b". Each use has its own rule, as both kinds may be read at the same
// position with different results.
bool LuaParser::ParseNameListRule(Rule rule, const char* separator, std::vector<std::string>& out) {
    using List = std::vector<std::string>;
    std::shared_ptr<List> list;
    bool ok = Sequence(rule, list, false, [&](std::shared_ptr<List>& r) {
        auto l = Transient<List>();
        std::string name;
        if (!ParseName(name)) return false;
        l->push_back(name);
        for (;;) {
            int iteration = pos_;
            SkipSpace();
            if (!MatchString(separator)) {
                AddError(*separator == ',' ? "',' expected" : "'.' expected");
                pos_ = iteration;
                break;
            }
            SkipSpace();
            if (!ParseName(name)) {
                AddError("name expected");
                pos_ = iteration;
                break;
            }
            l->push_back(name);
        }
        r = l;
        return true;
    });
    if (ok) TakeList(list, out);
    return ok;
}

bool LuaParser::ParseNameList(std::vector<std::string>& out) { return ParseNameListRule(Rule::NameList, ",", out); }
bool LuaParser::ParseFullName(std::vector<std::string>& out) { return ParseNameListRule(Rule::FullName, ".", out); }

bool LuaParser::ParseFunctionName(std::shared_ptr<FunctionName>& out) {
    return Sequence(Rule::FunctionName, out, false, [&](std::shared_ptr<FunctionName>& r) {
        auto n = Make<FunctionName>();
        if (!ParseFullName(n->FullName)) return false;
        int optional = pos_;
        SkipSpace();
        if (!MatchChar(u':')) {
            AddError("':' expected");
            // Without ':' the space skipped to look for it is given back, and the name stands as
            // read: "a.b" gives two parts and no method.
            pos_ = optional;
        } else {
            SkipSpace();
            std::string method;
            if (ParseName(method)) {
                n->MethodName = method;
            } else {
                AddError("method name expected");
                pos_ = optional;
            }
        }
        r = n;
        return true;
    });
}

bool LuaParser::ParseFunctionBody(std::shared_ptr<FunctionBody>& out) {
    return Sequence(Rule::FunctionBody, out, true, [&](std::shared_ptr<FunctionBody>& r) {
        if (!MatchChar(u'(')) return false;
        SkipSpace();
        auto n = Make<FunctionBody>();
        int optional = pos_;
        if (ParseParamList(n->ParamList)) {
            SkipSpace();
        } else {
            pos_ = optional;
            // An empty list stands in when there are no parameters, so a finished body has a
            // ParamList node that can be used without a null test.
            n->ParamList = Make<lua::ParamList>();
        }
        if (!MatchChar(u')')) return Fail("')' expected");
        // The chunk skips the space after ')' itself.
        ParseChunk(n->Body);
        if (!MatchKeyword("end")) return Fail("'end' expected");
        r = n;
        return true;
    });
}

bool LuaParser::ParseParamList(std::shared_ptr<ParamList>& out) {
    bool ok = false;
    if (Recall(Rule::ParamList, out, ok)) return ok;
    int start = pos_;
    std::size_t errors = errors_.size();
    auto n = Make<lua::ParamList>();
    if (ParseNameList(n->NameList)) {
        // For "a, b, ..." the name list takes the second comma, finds no name and goes back to
        // position 4, just before that comma. The comma and the "..." are then read here. If no
        // "..." follows, the comma is given back and the function body fails at it for want of
        // ')'.
        int optional = pos_;
        SkipSpace();
        if (MatchChar(u',')) {
            SkipSpace();
            if (MatchString("...")) {
                n->HasVarArg = true;
            } else {
                AddError("'...' expected");
                pos_ = optional;
            }
        } else {
            pos_ = optional;
        }
    } else if (MatchString("...")) {
        n->VarArg = "...";
    } else {
        pos_ = start;
        return Fail("parameter expected");
    }
    ClearErrors(errors);
    Remember(Rule::ParamList, start, n, true);
    out = n;
    return true;
}

// ---- expressions -------------------------------------------------------------------------------

bool LuaParser::ParseExpr(ExprPtr& out) {
    bool ok = false;
    if (Recall(Rule::Expr, out, ok)) return ok;
    Nesting nesting(*this);
    // Failing here unwinds the current alternatives, but another alternative might still match;
    // the flag set by Nesting keeps such a result from counting as a success.
    if (!nesting.ok()) return Fail("the text is nested too deeply");
    int start = pos_;
    std::size_t errors = errors_.size();
    ExprPtr operation;
    if (ParseOperation(operation)) {
        // Not stored under Rule::Expr: ParseOperation has its own memo entry for the same
        // position, so a second one would only take space.
        out = std::move(operation);
        return true;
    }
    ExprPtr term;
    if (ParseTerm(term)) {
        ClearErrors(errors);
        Remember(Rule::Expr, start, term, true);
        out = term;
        return true;
    }
    pos_ = start;
    return false;
}

bool LuaParser::ParseOperation(ExprPtr& out) {
    // The operator tree, simplified; an operand alone makes no Operation.
    return Sequence(Rule::Operation, out, false, [&](ExprPtr& r) {
        std::shared_ptr<Operation> n;
        std::string op;
        // Unary operators before an operand go into the sequence before it, any number of them.
        std::vector<std::string> unary;
        // Collects operators such as the two in "- not a", in the order they are read. The vector
        // is cleared first, because the same one serves every operand.
        auto unaryOperators = [&]() {
            unary.clear();
            while (ParseUnaryOperator(op)) {
                unary.push_back(op);
                SkipSpace();
            }
        };
        unaryOperators();
        ExprPtr term;
        if (!ParseTerm(term)) return Fail("expression expected");
        if (!unary.empty()) {
            n = Transient<Operation>();
            for (std::string& u : unary) n->AddOperator(std::move(u));
            n->AddOperand(term);
        }
        // Kept apart because the loop overwrites term with each later operand, while the first is
        // still needed when the first binary operator turns up, or when none does.
        ExprPtr first = term;
        SkipSpace();
        for (;;) {
            int iteration = pos_;
            if (!ParseBinaryOperator(op)) break;
            // A copy is needed, as unaryOperators reads into op as well: in "a + -b" op holds "-"
            // by the time "+" is added.
            std::string binary = op;
            SkipSpace();
            unaryOperators();
            if (!ParseTerm(term)) {
                AddError("operand expected after the operator");
                // Goes back to before the operator, so "a +" yields just a and leaves the '+' for
                // the caller to stumble on.
                pos_ = iteration;
                break;
            }
            // The Operation is made only once there is an operator. "a + -b * c" is added as a, +,
            // -, b, *, c, in reading order; no precedence is applied in this loop, and the flat
            // sequence goes to Simplify.
            if (!n) {
                n = Transient<Operation>();
                n->AddOperand(first);
            }
            n->AddOperator(std::move(binary));
            for (std::string& u : unary) n->AddOperator(std::move(u));
            n->AddOperand(term);
            SkipSpace();
        }
        r = n ? n->Simplify() : first->Simplify();
        return true;
    });
}

// "not" must end as a word, so "nothing" stays a name. A miss is not remembered, since testing
// again is as cheap as a lookup.
bool LuaParser::ParseUnaryOperator(std::string& out) {
    bool ok = false;
    if (RecallText(Rule::UnaryOperator, out, ok)) return ok;
    int start = pos_;
    if (MatchChar(u'#'))
        out = "#";
    else if (MatchChar(u'-'))
        out = "-";
    else if (MatchWord("not"))
        out = "not";
    else
        return false;
    RememberText(Rule::UnaryOperator, start, out, true);
    return true;
}

bool LuaParser::ParseBinaryOperator(std::string& out) {
    // The two-character operators come before their one-character prefixes. With "<" ahead of
    // "<=", "a <= b" would match "<" and then find no operand at '='. An operator added here also
    // needs its first character in the filter string below.
    static constexpr std::string_view kOperators[] = {"+",  "-",  "*",  "/",  "%", "^", "..",
                                                      "==", "~=", "<=", ">=", "<", ">"};
    bool ok = false;
    if (RecallText(Rule::BinaryOperator, out, ok)) return ok;
    // Every operator starts with one of these; most calls end here, after the last operand.
    if (pos_ >= static_cast<int>(text_.size()) ||
        std::u16string_view(u"+-*/%^.=~<>ao").find(text_[static_cast<std::size_t>(pos_)]) == std::u16string_view::npos)
        return false;
    int start = pos_;
    for (std::string_view op : kOperators) {
        if (MatchString(op)) {
            out = std::string(op);
            RememberText(Rule::BinaryOperator, start, out, true);
            return true;
        }
    }
    for (std::string_view word : {std::string_view("and"), std::string_view("or")}) {
        if (MatchWord(word)) {
            out = std::string(word);
            RememberText(Rule::BinaryOperator, start, out, true);
            return true;
        }
    }
    return false;
}

// Tries the kinds of operand in order and returns the first that matches. Errors recorded by the
// kinds that failed on the way are dropped once one succeeds.
bool LuaParser::ParseTerm(ExprPtr& out) {
    bool ok = false;
    if (Recall(Rule::Term, out, ok)) return ok;
    int start = pos_;
    std::size_t errors = errors_.size();
    ExprPtr t;
    // Strings and tables are read into their own types, because their rules are shared with
    // ParseArguments and the memo hands back exactly the stored type.
    std::shared_ptr<StringLiteral> s;
    std::shared_ptr<TableConstructor> table;
    bool found = ParseNilLiteral(t) || ParseBooleanLiteral(t) || ParseNumberLiteral(t);
    if (!found && ParseStringLiteral(s)) {
        t = s;
        found = true;
    }
    if (!found) found = ParseFunctionExpression(t);
    if (!found && ParseTableConstructor(table)) {
        t = table;
        found = true;
    }
    if (!found) found = ParseVarargLiteral(t) || ParsePrimaryExpression(t);
    if (!found) {
        pos_ = start;
        return false;
    }
    ClearErrors(errors);
    Remember(Rule::Term, start, t, true);
    out = t;
    return true;
}

bool LuaParser::ParseNilLiteral(ExprPtr& out) {
    return Sequence(Rule::NilLiteral, out, true, [&](ExprPtr& r) {
        if (!MatchWord("nil")) return Fail("'nil' expected");
        r = Make<lua::NilLiteral>();
        return true;
    });
}

bool LuaParser::ParseBooleanLiteral(ExprPtr& out) {
    return Sequence(Rule::BooleanLiteral, out, true, [&](ExprPtr& r) {
        if (MatchWord("true"))
            r = Make<lua::BooleanLiteral>("true");
        else if (MatchWord("false"))
            r = Make<lua::BooleanLiteral>("false");
        else
            return Fail("'true' or 'false' expected");
        return true;
    });
}

bool LuaParser::ParseNumberLiteral(ExprPtr& out) {
    bool ok = false;
    if (Recall(Rule::NumberLiteral, out, ok)) return ok;
    int start = pos_;
    std::size_t errors = errors_.size();
    std::string text;
    ExprPtr n;
    // Hexadecimal goes first: the decimal rule would read "0x1F" as 0 and leave "x1F" behind. Hex
    // digits are passed as the first argument, decimal text as the second.
    if (ParseHexNumber(text))
        n = Make<lua::NumberLiteral>(text, std::string());
    else if (ParseDecimalNumber(text))
        n = Make<lua::NumberLiteral>(std::string(), text);
    else
        return false;
    ClearErrors(errors);
    Remember(Rule::NumberLiteral, start, n, true);
    out = n;
    return true;
}

// Returns the digits without the prefix: "0xFF" gives "FF". With no digit after "0x" the cursor
// goes back to the '0'.
bool LuaParser::ParseHexNumber(std::string& out) {
    return TextSequence(Rule::HexNumber, out, false, [&](std::string& r) {
        if (!MatchString("0x")) return false;
        int start = pos_;
        if (pos_ >= static_cast<int>(text_.size()) || !isHexDigit(text_[static_cast<std::size_t>(pos_)]))
            return Fail("hexadecimal digit expected");
        while (pos_ < static_cast<int>(text_.size()) && isHexDigit(text_[static_cast<std::size_t>(pos_)])) ++pos_;
        r = ascii(text_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(pos_ - start)));
        return true;
    });
}

bool LuaParser::ParseDecimalNumber(std::string& out) {
    return TextSequence(Rule::DecimalNumber, out, false, [&](std::string& r) {
        int start = pos_;
        const int n = static_cast<int>(text_.size());
        auto digitAt = [&](int p) { return p < n && isDigit(text_[static_cast<std::size_t>(p)]); };
        // A minus before a number is the unary operator, which ^ binds tighter than.
        if (!digitAt(pos_)) return Fail("digit expected");
        while (digitAt(pos_)) ++pos_;
        // The dot belongs to the number only if a digit follows. In "1..2" the number is "1" and
        // the ".." is left to be read as the concatenation operator.
        if (PeekChar(u'.')) {
            if (digitAt(pos_ + 1)) {
                ++pos_;
                while (digitAt(pos_)) ++pos_;
            } else {
                // The step forward and back only places the error after the dot; the dot itself is
                // not consumed.
                ++pos_;
                AddError("digit expected after '.'");
                --pos_;
            }
        }
        // The exponent is taken whole or not at all: "2e+" gives "2", with the cursor back at the
        // 'e'.
        if (PeekChar(u'e') || PeekChar(u'E')) {
            int optional = pos_;
            ++pos_;
            if (PeekChar(u'-') || PeekChar(u'+')) ++pos_;
            if (digitAt(pos_)) {
                while (digitAt(pos_)) ++pos_;
            } else {
                AddError("digit expected in the exponent");
                pos_ = optional;
            }
        }
        r = ascii(text_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(pos_ - start)));
        return true;
    });
}

bool LuaParser::ParseEscape(char16_t& out) {
    if (!MatchChar(u'\\')) return false;
    static constexpr std::pair<char16_t, char16_t> kEscapes[] = {
        {u'\\', u'\\'}, {u'\'', u'\''}, {u'"', u'"'}, {u'r', 13}, {u'n', 10}, {u't', 9},
        {u'v', 11},     {u'a', 7},      {u'b', 8},    {u'f', 12}, {u'0', 0}};
    for (auto [c, value] : kEscapes) {
        if (MatchChar(c)) {
            out = value;
            return true;
        }
    }
    // Puts the backslash back for an escape that is not in the table. Quoted text then ends at
    // that backslash, no closing quote is found there, and the string literal fails.
    --pos_;
    return false;
}

// Reads up to the closing quote but leaves it for ParseStringLiteral to check, and succeeds even
// with nothing to read. The two quote characters use separate rules, since the text from one
// position ends at different places for each.
bool LuaParser::ParseQuotedText(Rule rule, char16_t quote, std::string& out) {
    return TextSequence(rule, out, false, [&](std::string& r) {
        const int n = static_cast<int>(text_.size());
        // Plain ASCII up to the closing quote (the usual text) is taken as it stands.
        int end = pos_;
        while (end < n && text_[static_cast<std::size_t>(end)] < 0x80 &&
               text_[static_cast<std::size_t>(end)] != quote && text_[static_cast<std::size_t>(end)] != u'\\')
            ++end;
        if (end == n || text_[static_cast<std::size_t>(end)] == quote) {
            r = ascii(text_.substr(static_cast<std::size_t>(pos_), static_cast<std::size_t>(end - pos_)));
            pos_ = end;
            return true;
        }
        // Reached when a backslash or a non-ASCII unit stopped the quick scan. pos_ has not moved,
        // so the text is collected again from its beginning.
        std::u16string collected;
        for (;;) {
            if (pos_ < n) {
                char16_t c = text_[static_cast<std::size_t>(pos_)];
                if (c != quote && c != u'\\') {
                    collected += c;
                    ++pos_;
                    continue;
                }
            }
            char16_t escaped;
            // An escaped quote is consumed here as a pair and so does not end the text. A bare
            // quote and the end of the input are no escapes, and both leave the loop.
            if (ParseEscape(escaped)) {
                collected += escaped;
                continue;
            }
            break;
        }
        r = Utf16ToUtf8(collected);
        return true;
    });
}

// The opening character picks the form; a long bracket is tried when neither quote gave a complete
// string. A missing closing quote rewinds to the opening one, and its error stays unless a later
// form matches.
bool LuaParser::ParseStringLiteral(std::shared_ptr<StringLiteral>& out) {
    bool ok = false;
    if (Recall(Rule::StringLiteral, out, ok)) return ok;
    int start = pos_;
    std::size_t errors = errors_.size();
    std::string text;
    bool found = false;
    if (MatchChar(u'"')) {
        ParseQuotedText(Rule::DoubleQuotedText, u'"', text);
        if (MatchChar(u'"'))
            found = true;
        else {
            AddError("closing '\"' expected");
            pos_ = start;
        }
    }
    if (!found && MatchChar(u'\'')) {
        ParseQuotedText(Rule::SingleQuotedText, u'\'', text);
        if (MatchChar(u'\''))
            found = true;
        else {
            AddError("closing \"'\" expected");
            pos_ = start;
        }
    }
    if (!found) found = ParseLongBracket(text);
    if (!found) {
        pos_ = start;
        return false;
    }
    ClearErrors(errors);
    auto n = Make<StringLiteral>(text);
    Remember(Rule::StringLiteral, start, n, true);
    out = n;
    return true;
}

bool LuaParser::ParseVarargLiteral(ExprPtr& out) {
    return Sequence(Rule::VarargLiteral, out, true, [&](ExprPtr& r) {
        if (!MatchString("...")) return Fail("'...' expected");
        r = Make<VarargLiteral>();
        return true;
    });
}

bool LuaParser::ParseFunctionExpression(ExprPtr& out) {
    return Sequence(Rule::FunctionExpression, out, true, [&](ExprPtr& r) {
        if (!MatchKeyword("function")) return false;
        auto n = Make<FunctionExpression>();
        if (!ParseFunctionBody(n->Body)) return Fail("function body expected");
        r = n;
        return true;
    });
}

bool LuaParser::ParseTableConstructor(std::shared_ptr<TableConstructor>& out) {
    return Sequence(Rule::TableConstructor, out, true, [&](std::shared_ptr<TableConstructor>& r) {
        if (!MatchChar(u'{')) return false;
        SkipSpace();
        auto n = Make<TableConstructor>();
        // The result is ignored because "{}" is allowed; a malformed field shows up as a missing
        // '}'.
        ParseFieldList(n->FieldList);
        if (!MatchChar(u'}')) return Fail("'}' expected");
        r = n;
        return true;
    });
}

bool LuaParser::ParseFieldList(std::vector<FieldPtr>& out) {
    using List = std::vector<FieldPtr>;
    std::shared_ptr<List> list;
    bool ok = Sequence(Rule::FieldList, list, false, [&](std::shared_ptr<List>& r) {
        auto l = Transient<List>();
        FieldPtr f;
        if (!ParseField(f)) return false;
        l->push_back(f);
        for (;;) {
            int iteration = pos_;
            if (!MatchChar(u',') && !MatchChar(u';')) break;
            SkipSpace();
            if (!ParseField(f)) {
                AddError("field expected");
                // Gives back a separator with no field behind it, so that the optional trailing
                // separator can be read after the loop.
                pos_ = iteration;
                break;
            }
            l->push_back(f);
        }
        // For "{1, 2,}" the loop takes the comma at 5, finds no field at '}' and goes back to 5;
        // the comma is then taken here. One trailing separator is allowed, and none without a
        // field before it.
        if (MatchChar(u',') || MatchChar(u';')) SkipSpace();
        r = l;
        return true;
    });
    if (ok) TakeList(list, out);
    return ok;
}

// The positional form comes last because it would also accept the start of the others. "x == 1"
// passes the name and the first '=' of the named form, fails at the second '=', and is then read
// as a value; "[[text]]" fails as a key and becomes a long string.
bool LuaParser::ParseField(FieldPtr& out) {
    bool ok = false;
    if (Recall(Rule::Field, out, ok)) return ok;
    int start = pos_;
    std::size_t errors = errors_.size();
    FieldPtr f;
    if (!(ParseKeyedField(f) || ParseNamedField(f) || ParsePositionalField(f))) {
        pos_ = start;
        return false;
    }
    ClearErrors(errors);
    Remember(Rule::Field, start, f, true);
    out = f;
    return true;
}

bool LuaParser::ParseKeyedField(FieldPtr& out) {
    return Sequence(Rule::KeyedField, out, true, [&](FieldPtr& r) {
        if (!MatchChar(u'[')) return false;
        SkipSpace();
        auto n = Make<KeyedField>();
        if (!ParseExpr(n->Key)) return Fail("key expected");
        if (!MatchChar(u']')) return Fail("']' expected");
        SkipSpace();
        if (!MatchChar(u'=')) return Fail("'=' expected");
        SkipSpace();
        if (!ParseExpr(n->Value)) return Fail("value expected");
        r = n;
        return true;
    });
}

bool LuaParser::ParseNamedField(FieldPtr& out) {
    return Sequence(Rule::NamedField, out, true, [&](FieldPtr& r) {
        std::string name;
        if (!ParseName(name)) return false;
        SkipSpace();
        if (!MatchChar(u'=')) return Fail("'=' expected");
        SkipSpace();
        auto n = Make<NamedField>(name);
        if (!ParseExpr(n->Value)) return Fail("value expected");
        r = n;
        return true;
    });
}

bool LuaParser::ParsePositionalField(FieldPtr& out) {
    return Sequence(Rule::PositionalField, out, true, [&](FieldPtr& r) {
        auto n = Make<PositionalField>();
        if (!ParseExpr(n->Value)) return Fail("field expected");
        r = n;
        return true;
    });
}

// Reads a base and then accesses for as long as they follow: "a.b(1):c()" has base a and the
// accesses .b, (1) and :c(). With no access the base alone is a full match.
bool LuaParser::ParsePrimaryExpression(ExprPtr& out) {
    return Sequence(Rule::PrimaryExpression, out, false, [&](ExprPtr& r) {
        auto n = Transient<PrimaryExpression>();
        if (!ParseBaseExpr(n->Base)) return false;
        for (;;) {
            int iteration = pos_;
            // Line breaks are skipped too, so a '(' on the next line continues the expression: "f"
            // followed by "(g)" on a new line is one call. If no access follows, the space is
            // given back.
            SkipSpace();
            AccessPtr a;
            if (!ParseAccess(a)) {
                AddError("access expected");
                pos_ = iteration;
                break;
            }
            n->Accesses.push_back(std::move(a));
        }
        r = n;
        return true;
    });
}

// Like the primary expression but without calls, as an assignment target. For "a.b()" it stops
// before '(', the assignment fails at the missing '=', and the same base is read again as part of
// an expression.
bool LuaParser::ParseVar(std::shared_ptr<Var>& out) {
    return Sequence(Rule::Var, out, false, [&](std::shared_ptr<Var>& r) {
        auto n = Make<Var>();
        if (!ParseBaseExpr(n->Base)) return false;
        for (;;) {
            int iteration = pos_;
            SkipSpace();
            AccessPtr a;
            if (!ParseNameAccess(a) && !ParseKeyAccess(a)) {
                AddError("'.' or '[' expected");
                pos_ = iteration;
                break;
            }
            n->Accesses.push_back(std::move(a));
        }
        r = n;
        return true;
    });
}

bool LuaParser::ParseBaseExpr(ExprPtr& out) {
    bool ok = false;
    if (Recall(Rule::BaseExpr, out, ok)) return ok;
    int start = pos_;
    std::size_t errors = errors_.size();
    ExprPtr b;
    if (!(ParseParenthesizedExpression(b) || ParseVariableName(b))) {
        pos_ = start;
        return false;
    }
    ClearErrors(errors);
    Remember(Rule::BaseExpr, start, b, true);
    out = b;
    return true;
}

bool LuaParser::ParseParenthesizedExpression(ExprPtr& out) {
    return Sequence(Rule::ParenthesizedExpression, out, true, [&](ExprPtr& r) {
        if (!MatchChar(u'(')) return false;
        SkipSpace();
        auto n = Transient<ParenthesizedExpression>();
        if (!ParseExpr(n->Expr)) return Fail("expression expected after '('");
        if (!MatchChar(u')')) return Fail("')' expected");
        r = n;
        return true;
    });
}

bool LuaParser::ParseVariableName(ExprPtr& out) {
    return Sequence(Rule::VariableName, out, true, [&](ExprPtr& r) {
        std::string name;
        if (!ParseName(name)) return Fail("name expected");
        r = Make<lua::VariableName>(name);
        return true;
    });
}

bool LuaParser::ParseAccess(AccessPtr& out) {
    bool ok = false;
    if (Recall(Rule::Access, out, ok)) return ok;
    int start = pos_;
    std::size_t errors = errors_.size();
    AccessPtr a;
    if (!(ParseNameAccess(a) || ParseKeyAccess(a) || ParseMethodCallAccess(a) || ParseCallAccess(a))) {
        pos_ = start;
        return false;
    }
    ClearErrors(errors);
    Remember(Rule::Access, start, a, true);
    out = a;
    return true;
}

// For "a..b" the first dot matches but no name follows, so the rule gives the dot back and ".."
// can be read as an operator.
bool LuaParser::ParseNameAccess(AccessPtr& out) {
    return Sequence(Rule::NameAccess, out, true, [&](AccessPtr& r) {
        if (!MatchChar(u'.')) return false;
        SkipSpace();
        std::string name;
        if (!ParseName(name)) return Fail("name expected after '.'");
        r = Make<NameAccess>(name);
        return true;
    });
}

// For t[[x]] the first '[' matches, but "[x]]" starts no expression, so the rule fails and the
// text is read later as a call with a long string.
bool LuaParser::ParseKeyAccess(AccessPtr& out) {
    return Sequence(Rule::KeyAccess, out, true, [&](AccessPtr& r) {
        if (!MatchChar(u'[')) return false;
        SkipSpace();
        auto n = Make<KeyAccess>();
        if (!ParseExpr(n->Key)) return Fail("key expected after '['");
        if (!MatchChar(u']')) return Fail("']' expected");
        r = n;
        return true;
    });
}

// The arguments are required: "a:b" alone does not match, and the cursor returns to the ':'.
bool LuaParser::ParseMethodCallAccess(AccessPtr& out) {
    return Sequence(Rule::MethodCallAccess, out, true, [&](AccessPtr& r) {
        if (!MatchChar(u':')) return false;
        SkipSpace();
        std::string name;
        if (!ParseName(name)) return Fail("method name expected after ':'");
        SkipSpace();
        auto n = Make<MethodCallAccess>(name);
        if (!ParseArguments(n->Args)) return Fail("arguments expected");
        r = n;
        return true;
    });
}

bool LuaParser::ParseCallAccess(AccessPtr& out) {
    return Sequence(Rule::CallAccess, out, true, [&](AccessPtr& r) {
        auto n = Make<CallAccess>();
        if (!ParseArguments(n->Args)) return Fail("arguments expected");
        r = n;
        return true;
    });
}

// Accepts the three call forms f(x), f"x" and f{x}. Which member of the node is filled tells the
// form; the pointers for the other forms are not assigned.
bool LuaParser::ParseArguments(std::shared_ptr<Arguments>& out) {
    bool ok = false;
    if (Recall(Rule::Arguments, out, ok)) return ok;
    int start = pos_;
    std::size_t errors = errors_.size();
    auto n = Make<Arguments>();
    std::shared_ptr<StringLiteral> s;
    std::shared_ptr<TableConstructor> t;
    // Nothing more to do in this branch, because the list is written straight into the node. For
    // "f()" the match succeeds and the list stays empty.
    if (ParseArgList(n->ArgList)) {
    } else if (ParseStringLiteral(s)) {
        n->StringArg = s;
    } else if (ParseTableConstructor(t)) {
        n->TableArg = t;
    } else {
        pos_ = start;
        return false;
    }
    ClearErrors(errors);
    Remember(Rule::Arguments, start, n, true);
    out = n;
    return true;
}

bool LuaParser::ParseArgList(ExprList& out) {
    std::shared_ptr<ExprList> list;
    bool ok = Sequence(Rule::ArgList, list, true, [&](std::shared_ptr<ExprList>& r) {
        if (!MatchChar(u'(')) return false;
        SkipSpace();
        auto l = Transient<ExprList>();
        int optional = pos_;
        // The list may be missing, but a comma left behind by it, as in "f(a,)", makes the check
        // for ')' fail.
        if (ParseExprList(*l))
            SkipSpace();
        else
            pos_ = optional;
        if (!MatchChar(u')')) return Fail("')' expected");
        r = l;
        return true;
    });
    if (ok) TakeList(list, out);
    return ok;
}

}  // namespace lua
