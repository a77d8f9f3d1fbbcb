// The parser: which texts parse and which fail, the trees it builds, and where it reports errors.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "lua/LuaInterpreter.h"
#include "lua/parser/FastParser.h"
#include "lua/parser/LuaParser.h"
#include "lua/parser/NodeArena.h"
#include "lua/parser/SourceText.h"
#include "lua/syntax/Operators.h"
#include "lua/syntax/Statement.h"
#include "lua/tests/RunRecord.h"
#include "lua/values/LuaFunction.h"

namespace lua {
namespace {

using ParserTest = engine::testing::EngineTest;

// Every text any Lua test parses is also read by the full parser, and the run stops at the first
// tree or acceptance that differs.
const bool kBothParsersRead = [] {
    FastParser::SetChecked(true);
    return true;
}();

bool parses(const std::string& code) {
    LuaParser parser;
    SourceText source(code);
    bool ok = false;
    parser.Parse(source, ok);
    return ok;
}

std::shared_ptr<Chunk> parse(const std::string& code) { return LuaInterpreter::Parse(code); }

template <class T>
const T& statement(const Chunk& chunk, std::size_t i = 0) {
    const T* s = dynamic_cast<const T*>(chunk.Statements.at(i).get());
    if (!s) throw std::runtime_error("unexpected statement kind");
    return *s;
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fuzz corpus and the benchmark workloads.
std::vector<std::string> corpusTexts() {
    std::vector<std::string> texts;
    for (const char* dir : {LUA_CORPUS_DIR, LUA_BENCH_DIR})
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".lua") texts.push_back(fileText(entry.path()));
    return texts;
}

// The returned expression of "return <expr>".
ExprPtr returned(const std::string& expression) {
    auto chunk = parse("return " + expression);
    return statement<ReturnStatement>(*chunk).ExprList.at(0);
}

// The tree of an operator expression with full parentheses.
std::string shape(const ExprPtr& e) {
    if (auto* op = dynamic_cast<const OperatorExpression*>(e.get())) {
        if (!op->LeftOperand) return "(" + op->Operator + " " + shape(op->RightOperand) + ")";
        return "(" + shape(op->LeftOperand) + " " + op->Operator + " " + shape(op->RightOperand) + ")";
    }
    if (auto* v = dynamic_cast<const VariableName*>(e.get())) return v->Name;
    if (auto* n = dynamic_cast<const NumberLiteral*>(e.get())) return n->HexText.empty() ? n->Text : "0x" + n->HexText;
    return "?";
}

const char* const kParsingTexts[] = {
    "",
    "  \n\t -- only a comment\n",
    "--[==[ long comment that never closes ]]",
    "--[= not a long bracket\nx = 1",
    "x = 1;;;y = 2",
    ";;;;;;;;;;x = 1",
    "x = 1;;;;;;;;;;;y = 2",
    "x = 1 y = 2",
    "endTime = 1",
    "elsewhere = 1",
    "if x then return end",
    "local x",
    "local function f() end",
    "function a.b.c:m(x) end",
    "function f(a, ...) end",
    "function f(a , ...) end",
    "function f(...) end",
    "if a then b() end; c()",
    "function f() end;",
    "for i = 1, 10, 2 do end",
    "for i = 1, 10 do end",
    "for k, v in pairs(t) do end",
    "repeat x = x + 1 until x > 3",
    "return a == 1 and (not b)",
    "x",
    "x = nothing",
    "x = nilValue",
    "x = trueCount",
    "x = a..b",
    "x = 5..y",
    "x = 5e",
    "x = 1e10 + 1E-3 + 2.5",
    "x = {}",
    "x = {1, 2, 3,}",
    "x = {[1] = 2; x = 3, 4}",
    "x = {x == 1}",
    "f'text' f\"text\" f{1, 2} f(1, 2)",
    "x = [==[a]]b]==]",
    "x = 'say \"hi\"' .. \"it's\"",
    "x = \"a\\tb\\0\\\\\"",
    "return",
    "break",
    "(a) = 1",
    "x = a * -1",
    "while x do f() end",
    "x = -5",
    "do end",
    "t = {f = function() end, g = function(a) return a end}",
    "if a then elseif b then else end",
    // Keywords end at the word, so a parenthesis or a ; may follow at once.
    "if(x) then end",
    "while(x)do end",
    "return(x)",
    "return;",
    "if a then b() end;c()",
    "while x do f() end;",
    // Unary operators after binary ones, and several in a row.
    "return a == 1 and not b",
    "x = a + -b",
    "x = 1 + #t",
    "x = a == not b",
    "x = not not y",
    "x = - - y",
};

const char* const kFailingTexts[] = {
    "x = a + not",
    "x = - ",
    "f(0X1F)",
    "x = .5",
    "x = \"\\q\"",
    "x = 5.",
    "function f(a,) end",
    "x = {,}",
    "x = 1;\n;\ny = 2",
    ";;;;;;;;;;;x = 1",
    "f().x = 1",
    "a.b:c(d)(e)[f] = nil",
    "x = 'unterminated",
    "do x = 1",
    "x =",
    "local function end",
    "for i = 1 do end",
    "x = y z = ",
    "@",
};

TEST_F(ParserTest, TextsThatParse) {
    for (const char* t : kParsingTexts) EXPECT_TRUE(parses(t)) << t;
}

TEST_F(ParserTest, TextsThatFail) {
    for (const char* t : kFailingTexts) EXPECT_FALSE(parses(t)) << t;
}

TEST_F(ParserTest, OperatorsGroupByLevelAndDirection) {
    EXPECT_EQ(shape(returned("10 - 2 * 3 + 1")), "((10 - (2 * 3)) + 1)");
    EXPECT_EQ(shape(returned("a + b * c - d")), "((a + (b * c)) - d)");
    EXPECT_EQ(shape(returned("a == 1 and b == 2 or c == 3")), "(((a == 1) and (b == 2)) or (c == 3))");
    EXPECT_EQ(shape(returned("2 ^ 3 ^ 2")), "(2 ^ (3 ^ 2))");
    EXPECT_EQ(shape(returned("- 2 ^ 2")), "(- (2 ^ 2))");
    EXPECT_EQ(shape(returned("-x ^ 2")), "(- (x ^ 2))");
    EXPECT_EQ(shape(returned("not a == b")), "((not a) == b)");
    // A unary operator binds tighter than every binary one but ^, wherever it stands; a minus
    // over a decimal number is that negative number.
    EXPECT_EQ(shape(returned("1 + -2 ^ 2")), "(1 + (- (2 ^ 2)))");
    EXPECT_EQ(shape(returned("2 ^ -3 ^ 2")), "(2 ^ (- (3 ^ 2)))");
    EXPECT_EQ(shape(returned("2 ^ -3 * 4")), "((2 ^ -3) * 4)");
    EXPECT_EQ(shape(returned("-x % 3")), "((- x) % 3)");
    EXPECT_EQ(shape(returned("-5 % 3")), "(-5 % 3)");
    EXPECT_EQ(shape(returned("a - - b * c")), "(a - ((- b) * c))");
    EXPECT_EQ(shape(returned("a and not b == c")), "(a and ((not b) == c))");
    EXPECT_EQ(shape(returned("- - 5")), "(- -5)");
    EXPECT_EQ(shape(returned("-0x10")), "(- 0x10)");
    EXPECT_EQ(shape(returned("-(1)")), "-1");  // parentheses make no difference
    EXPECT_EQ(shape(returned("2 - -((3))")), "(2 - -3)");
    EXPECT_EQ(shape(returned("a .. b .. c")), "(a .. (b .. c))");
    EXPECT_EQ(shape(returned("a .. b + c .. d")), "(a .. ((b + c) .. d))");
    EXPECT_EQ(shape(returned("1 == 1 < 2")), "(1 == (1 < 2))");
    EXPECT_EQ(shape(returned("(a)")), "a");  // wrappers are removed
    EXPECT_EQ(shape(returned("0x1F")), "0x1F");
}

TEST_F(ParserTest, AccessesCallsAndFields) {
    auto chunk = parse("x = a.b:c(d)(e)[f]");
    const auto& assign = statement<Assignment>(*chunk);
    auto* primary = dynamic_cast<const PrimaryExpression*>(assign.ExprList.at(0).get());
    ASSERT_TRUE(primary);
    ASSERT_EQ(primary->Accesses.size(), 4u);
    EXPECT_TRUE(dynamic_cast<const NameAccess*>(primary->Accesses[0].get()));
    EXPECT_TRUE(dynamic_cast<const MethodCallAccess*>(primary->Accesses[1].get()));
    EXPECT_TRUE(dynamic_cast<const CallAccess*>(primary->Accesses[2].get()));
    EXPECT_TRUE(dynamic_cast<const KeyAccess*>(primary->Accesses[3].get()));

    auto calls = parse("f'x' f{1, 2} f(1, 2)");
    auto args = [&](std::size_t i) {
        auto& e = statement<ExpressionStatement>(*calls, i);
        auto* p = dynamic_cast<const PrimaryExpression*>(e.Expr.get());
        return dynamic_cast<const CallAccess*>(p->Accesses.at(0).get())->Args;
    };
    EXPECT_TRUE(args(0)->StringArg);
    EXPECT_TRUE(args(1)->TableArg);
    EXPECT_EQ(args(2)->ArgList.size(), 2u);

    auto table = std::dynamic_pointer_cast<TableConstructor>(returned("{[1] = 2; x = 3, 4}"));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->FieldList.size(), 3u);
    EXPECT_TRUE(dynamic_cast<const KeyedField*>(table->FieldList[0].get()));
    EXPECT_TRUE(dynamic_cast<const NamedField*>(table->FieldList[1].get()));
    EXPECT_TRUE(dynamic_cast<const PositionalField*>(table->FieldList[2].get()));
    auto positional = std::dynamic_pointer_cast<TableConstructor>(returned("{x == 1}"));
    EXPECT_TRUE(dynamic_cast<const PositionalField*>(positional->FieldList.at(0).get()));
}

TEST_F(ParserTest, StatementsGetTheirParts) {
    auto chunk = parse(
        "local a, b\nlocal function f() end\nfunction a.b.c:m(x) end\n"
        "for i = 1, 10, 2 do end\nfor i = 1, 10 do end\nfunction v(a, ...) end\nfunction w(...) end");
    EXPECT_EQ(statement<LocalAssignment>(*chunk, 0).NameList.size(), 2u);
    EXPECT_TRUE(statement<LocalAssignment>(*chunk, 0).ExprList.empty());
    EXPECT_EQ(statement<LocalFunction>(*chunk, 1).Name, "f");
    const auto& method = statement<FunctionStatement>(*chunk, 2);
    EXPECT_EQ(method.Name->FullName, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(method.Name->MethodName.value_or(""), "m");
    EXPECT_EQ(method.Body->ParamList->NameList, (std::vector<std::string>{"self", "x"}));
    EXPECT_TRUE(statement<ForStatement>(*chunk, 3).Step);
    EXPECT_FALSE(statement<ForStatement>(*chunk, 4).Step);
    EXPECT_TRUE(statement<FunctionStatement>(*chunk, 5).Body->ParamList->HasVarArg);
    EXPECT_EQ(statement<FunctionStatement>(*chunk, 6).Body->ParamList->VarArg, "...");
    EXPECT_TRUE(statement<FunctionStatement>(*chunk, 6).Body->ParamList->NameList.empty());
}

TEST_F(ParserTest, LiteralsAndComments) {
    auto text = [](const std::string& code) {
        auto s = std::dynamic_pointer_cast<StringLiteral>(returned(code));
        return s ? s->Text : std::string("<not a string>");
    };
    EXPECT_EQ(text("\"a\\tb\""), "a\tb");
    EXPECT_EQ(text("'\\r\\n\\v\\a\\b\\f\\'\\\"\\\\'"), "\r\n\v\a\b\f'\"\\");
    EXPECT_EQ(text("[==[a]]b]==]"), "a]]b");
    EXPECT_EQ(text("[[\nfirst\nsecond]]"), "first\nsecond");  // the line break after [[ is dropped
    EXPECT_EQ(text("[[\n\nx]]"), "\nx");
    EXPECT_EQ(text("[[runs to the end"), "runs to the end");
    EXPECT_EQ(text("'\\0'"), std::string(1, '\0'));
    auto number = std::dynamic_pointer_cast<NumberLiteral>(returned("0x1F"));
    ASSERT_TRUE(number);
    EXPECT_EQ(number->HexText, "1F");
}

TEST_F(ParserTest, LocationsCountLinesAndTabs) {
    SourceText abc("abc");
    EXPECT_EQ(abc.GetLocation(3), std::make_pair(1, 4));
    SourceText twoLines("ab\n");
    EXPECT_EQ(twoLines.GetLocation(3), std::make_pair(2, 1));
    SourceText tab("\tx");
    EXPECT_EQ(tab.GetLocation(1), std::make_pair(1, 5));
    EXPECT_EQ(twoLines.LineStarts(), (std::vector<int>{0, 3, 3}));
}

TEST_F(ParserTest, ReportsNameLineColumnAndOnlyTheirOwnErrors) {
    LuaParser parser;
    SourceText first("x = 1\ny = = 2");
    bool ok = true;
    parser.Parse(first, ok);
    EXPECT_FALSE(ok);
    std::string report = parser.ErrorReport();
    // "y" parses as a statement of its own; the text stops being readable at the second "=".
    EXPECT_NE(report.find("Line 2, column 3, at '='"), std::string::npos) << report;
    SourceText second("z = {");
    parser.Parse(second, ok);
    EXPECT_FALSE(ok);
    std::string again = parser.ErrorReport();
    EXPECT_EQ(again.find("Line 2"), std::string::npos) << again;
    EXPECT_NE(again.find("Line 1, column 3"), std::string::npos) << again;
}

TEST_F(ParserTest, NestingIsBoundedInsteadOfExhaustingTheStack) {
    std::string deep = "x = " + std::string(5000, '(') + "1" + std::string(5000, ')');
    EXPECT_FALSE(parses(deep));
    std::string blocks;
    for (int i = 0; i < 3000; ++i) blocks += "do ";
    EXPECT_FALSE(parses(blocks));
    std::string ok = "x = " + std::string(50, '(') + "1" + std::string(50, ')');
    EXPECT_TRUE(parses(ok));
    EXPECT_THROW(LuaInterpreter::Parse(deep), LuaError);
}

// The lean first pass builds the tree the full pass builds, and a text that fails reports what it
// always did: every text runs alike parsed by the full pass alone, by the lean one, and by a lean
// one whose budget runs out at once (so the full pass takes over half way).
TEST_F(ParserTest, TheLeanPassBuildsWhatTheFullPassBuilds) {
    std::vector<std::string> texts(std::begin(kParsingTexts), std::end(kParsingTexts));
    texts.insert(texts.end(), std::begin(kFailingTexts), std::end(kFailingTexts));
    for (const char* t :
         {"f(((((1)))))", "x = ((((((a))))))[1]", "a = {b = {c = {}}} a[a.b[\"c\"]] = 1 return a",
          "t = {} t[((1))] = 2; (print)(t[1])", "x = {[[s]], [2] = ((3)), f = function(...) return ... end}",
          "local s = 'a' return s:upper():lower()", "x = 1 + (2 * (3 - (4 / (5 % (6 ^ 7)))))",
          "return ((((((((((((((((((((((((((((((1))))))))))))))))))))))))))))))",
          "x = ((((((((((((((((((((((((((((((1)))))))))))))))))))))))))))))", "f(g(h(i(j(k())))))"})
        texts.emplace_back(t);
    // Targets read again as expressions, nested deep: a[a[...]]() and tables of calls.
    std::string index = "a", table = "1";
    for (int i = 0; i < 40; ++i) {
        index = "a[" + index + "]";
        table = "{" + table + ", f(x)[1]}";
    }
    texts.insert(texts.end(), {index + "()", index + " = 1", "x = " + table});
    for (const std::string& text : corpusTexts()) texts.push_back(text);
    LuaRuntime::SetStepLimit(20000);
    FastParser::SetEnabled(false);  // the two passes of the full parser alone
    // Longer than the texts the parse cache keeps (1 KiB), so that each run parses.
    const std::string pad = "\n--" + std::string(1100, '-');
    for (std::string text : texts) {
        text += pad;
        LuaParser::SetLeanWork(0);
        testing::RunRecord full = testing::RunRecord::Take(text, Env::Selected());
        LuaParser::SetLeanWork(LuaParser::kLeanWorkPerCharacter);
        testing::RunRecord lean = testing::RunRecord::Take(text, Env::Selected());
        LuaParser::SetLeanWork(1);
        testing::RunRecord cut = testing::RunRecord::Take(text, Env::Selected());
        LuaParser::SetLeanWork(LuaParser::kLeanWorkPerCharacter);
        EXPECT_EQ(full, lean) << text << "\n" << full.Describe() << "\n" << lean.Describe();
        EXPECT_EQ(full, cut) << text << "\n" << full.Describe() << "\n" << cut.Describe();
    }
    FastParser::SetEnabled(true);
    LuaRuntime::SetStepLimit(0);
}

// The single pass reads the usual texts, and builds for each the full parser's very tree; whatever
// it is unsure of it leaves to the full parser (false below), which then decides as ever.
TEST_F(ParserTest, TheSinglePassBuildsTheFullParsersTree) {
    struct Case {
        std::string text;
        bool read;  // by the single pass
    };
    std::vector<Case> cases = {
        {"return a b", true},
        {"x = a * -1 y = - -5 z = 2^-3 w = a - -5.5e2", true},
        {"x = 2--3\ny = 1..2 .. 3", true},
        {"x = not a == b or x ^ 2 < t and a .. b .. c ~= 1 + 2 * 3 - 4 / 5 % 6 y = #t + 1 z = -x ^ 2", true},
        {"x = - 2 ^ 2 >= 1 <= 2 > 3", true},
        {"if a then b() end; c() if a then elseif b then else end", true},
        {"if a then b() end; ; c()", false},
        {"if a then b() end ; ; c()", false},
        {"function a.b.c:m(x) end function o:m(...) end function f(a, ...) end function g(...) end", true},
        {"local function f() end local a, b local c, d = 1, ... f()", true},
        {"t = {[[s]], [2] = ((3)), f = function(...) return ... end; x == 1, y, z.w,}", true},
        {"x = t[ [[k]] ] f[[s]] g[=[s]=] y = [==[a]]b]==] z = [[\nline]]", true},
        {"x = 'a\\tb\\0c\\'\\\"' y = \"multi\nline\" z = '\xc3\xa9\xe2\x82\xac\xf0\x9f\x99\x82'", true},
        {"x = 0x1F + 0x10 + 1e10 + 1E-3 + 2.5", true},
        {"(a).b = 1 (a) = 2 a.b.c, a[b][c] = 1, 2 x = (f()) y = (a)", true},
        {"x = a.b:c(d)[e].f s:m'x' s:m{} f{1, 2} f'x' f\"x\" f()", true},
        {"x = a\n(f)(1)\n'y'", true},
        {"for i = 1, 10, 2 do end for k, v in pairs(t) do end for k--[[c]]in pairs(t) do end", true},
        {"while x do f() break end repeat x = x + 1 until x > 3 do local x end", true},
        {"--[==[ c ]==] x = 1 -- c \xc3\n y = 2 --", true},
        {"localx = 1 endTime = 1 returnx() nilValue = trueCount x = nothing", true},
        {"x = function() end y = {} z = {;}", false},
        // Read differently by the full parser, or accepted by it only through its quirks.
        {"x = t[[[k]]]", false},
        {"x = a...", false},
        {"x = 5e", false},
        {"x = 5.", false},
        {"x = 0X1F", false},
        {"x = 1;;y = 2", false},
        {";x = 1", false},
        {"--[[ never closes", false},
        {"x = [[ never closes", false},
        {"x = '\xc3'", false},
        {"x = '\xed\xa0\x80'", false},
        {"x = '\\q'", false},
        {"function (a) end", false},
        {"x = \v1", false},
        {"if a then b() end;c() while x do f() end; return;", true},
        {"x = a + -b y = 1 + #t z = a == not b w = not not y v = 1 + -2 ^ -3 ^ 2 u = - - -x", true},
        {"x = -(1) y = 2 - -(3) z = -((4)) ^ 2 w = -(f()) v = -(-1) u = a * -(0x10)", true},
        {"if(x) then end while(x)do end repeat until(x) for i = 1, 2 do end; local function f() return(x) end", true},
        {"f().x = 1", false},
        {"x = {,}", false},
        {"@", false},
    };
    for (const char* t : kParsingTexts) cases.push_back({t, false});
    for (const char* t : kFailingTexts) cases.push_back({t, false});
    // Nesting up to the full parser's bound and past it.
    for (int depth : {100, 180, 196, 200, 260}) {
        cases.push_back({"x = " + std::string(static_cast<std::size_t>(depth), '(') + "1" +
                             std::string(static_cast<std::size_t>(depth), ')'),
                         depth <= 180});
        std::string blocks;
        for (int i = 0; i < depth; ++i) blocks += "do ";
        for (int i = 0; i < depth; ++i) blocks += "end ";
        cases.push_back({blocks, depth <= 180});
    }
    // Every corpus text and workload the full parser reads is ordinary code, which the single pass
    // must read too.
    for (const std::string& text : corpusTexts()) cases.push_back({text, parses(text)});
    GcPtr<LuaTable> env = LuaInterpreter::CreateGlobalEnvironment();
    LuaInterpreter::Interpret(fileText(std::string(LUA_BENCH_DIR) + "/savegame_text.lua"), env);
    cases.push_back({env->GetValue("text").Text(), true});

    for (const Case& c : cases) {
        const bool read = FastParser::Parse(c.text) != nullptr;
        // The listed texts must be read as marked; the full parser's own texts need only agree.
        if (c.read) {
            EXPECT_TRUE(read) << c.text.substr(0, 200);
        }
        EXPECT_EQ(FastParser::Disagreement(c.text), "") << c.text.substr(0, 200);
    }
}

// A text the single pass leaves alone fails with the full parser's report, byte for byte.
TEST_F(ParserTest, ReportsStayTheFullParsersWithTheSinglePassOn) {
    auto errorOf = [](const std::string& text) {
        try {
            LuaInterpreter::Parse(text);
        } catch (const LuaError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    for (const char* t : kFailingTexts) {
        FastParser::SetEnabled(false);
        std::string alone = errorOf(t);
        FastParser::SetEnabled(true);
        EXPECT_FALSE(alone.empty()) << t;
        EXPECT_EQ(errorOf(t), alone) << t;
    }
}

// Nodes live in their parse's arena: a function kept after its chunk is gone still runs, and the
// arena hands out aligned, separate pieces of any size.
TEST_F(ParserTest, NodesOutliveTheirChunkInTheArena) {
    GcPtr<LuaTable> env = LuaInterpreter::CreateGlobalEnvironment();
    std::string text = "function add(a, b) return a + b .. '' end\n--" + std::string(2000, '-');
    LuaInterpreter::Interpret(text, env);
    LuaFunction* add = env->GetValue("add").AsFunction();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->Invoke({LuaValue::FromNumber(2), LuaValue::FromNumber(3)}).ToString(), "5");

    ArenaAllocator<std::byte> holder(NodeArena::Make());
    NodeArena& arena = *holder.arena();
    std::vector<std::pair<std::byte*, std::size_t>> pieces;
    for (std::size_t bytes : {1u, 24u, 7u, 4096u, 100000u, 16u, 3u}) {
        for (std::size_t alignment : {1u, 8u, 16u}) {
            auto* p = static_cast<std::byte*>(arena.Allocate(bytes, alignment));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignment, 0u);
            std::memset(p, 0xAB, bytes);
            for (auto [q, n] : pieces) EXPECT_TRUE(p + bytes <= q || q + n <= p);
            pieces.emplace_back(p, bytes);
        }
    }
}

}  // namespace
}  // namespace lua
