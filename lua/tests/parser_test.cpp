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
};

const char* const kFailingTexts[] = {
    "if(x) then end",
    "while(x)do end",
    "return(x)",
    "return;",
    "return a == 1 and not b",
    "x = a + -b",
    "x = 1 + #t",
    "x = a == not b",
    "x = not not y",
    "f(0X1F)",
    "x = .5",
    "x = \"\\q\"",
    "x = 5.",
    "if a then b() end;c()",
    "while x do f() end;",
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
    EXPECT_EQ(shape(returned("a .. b .. c")), "((a .. b) .. c)");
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
    for (const char* dir : {LUA_CORPUS_DIR, LUA_BENCH_DIR}) {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() != ".lua") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            texts.push_back(text.str());
        }
    }
    LuaRuntime::SetStepLimit(20000);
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
    LuaRuntime::SetStepLimit(0);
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
