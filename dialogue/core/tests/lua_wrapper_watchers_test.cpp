/*
 * Checks two ways in which C++ code follows Lua data: LuaTableWrapper, which reads a Lua table in
 * place, and LuaWatchers, which rerun expressions and call back when the text of the result has
 * changed. Adding a watch evaluates it at once and stores that text as the starting value.
 * NotifyObservers then checks the one list that belongs to the given frequency, from its last item
 * to its first. The watch tests write each callback into a list of strings, so that number, order
 * and values are compared together.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/lua/LuaTableWrapper.h"
#include "dialogue/core/lua/LuaWatchers.h"
#include "engine/log/Debug.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

using engine::LogType;

class LuaTableWrappers : public engine::testing::EngineTest {
protected:
    // The added "return" turns a bare table constructor into a chunk whose result is that table.
    LuaTableWrapper Wrap(const char* constructor) { return Lua::Run(std::string("return ") + constructor).luaTable; }
    // As a member, the capture covers the whole test body, so a test can also check that nothing
    // was logged.
    engine::LogCapture log;
};

std::vector<float> Floats(const std::vector<lua::HostObject>& values) {
    std::vector<float> out;
    // any_cast throws if the value holds another type, so this also checks that Lua numbers arrive
    // as float and not as double or int.
    for (const auto& v : values) out.push_back(std::any_cast<float>(v));
    return out;
}

TEST_F(LuaTableWrappers, AListReadsByPositionAndADictionaryByKey) {
    const LuaTableWrapper list = Wrap("{10, 20, 30}");
    EXPECT_TRUE(list.IsValid());
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Keys(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Floats(list.Values()), (std::vector<float>{10, 20, 30}));
    EXPECT_EQ(std::any_cast<float>(list["2"]), 20);
    EXPECT_EQ(std::any_cast<float>(list[3]), 30);
    EXPECT_FALSE(list["two"].has_value());  // reads index 0
    EXPECT_FALSE(list[4].has_value());

    const LuaTableWrapper dictionary = Wrap("{name = 'Bob'}");
    EXPECT_EQ(dictionary.Count(), 1);
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"name"}));
    EXPECT_EQ(std::any_cast<std::string>(dictionary["name"]), "Bob");
    EXPECT_FALSE(dictionary["age"].has_value());
    // Reading a missing key or position in a valid table is an ordinary read: it gives an empty
    // object and logs nothing.
    EXPECT_EQ(log.count(), 0);
}

TEST_F(LuaTableWrappers, BothPartsCountTheLargerAndValuesShowOnlyTheList) {
    const LuaTableWrapper both = Wrap("{5, name = 'x'}");
    // One list element and one named entry count as max(1, 1) = 1, not 2. Keys returns both, the
    // list position first, so Count is no bound for a loop over Keys.
    EXPECT_EQ(both.Count(), 1);
    EXPECT_EQ(both.Keys(), (std::vector<std::string>{"1", "name"}));
    EXPECT_EQ(Floats(both.Values()), (std::vector<float>{5}));

    const LuaTableWrapper numbered = Wrap("{[7] = 'seven'}");  // a number key in the hash part
    EXPECT_EQ(std::any_cast<std::string>(numbered[7]), "seven");
    EXPECT_EQ(std::any_cast<std::string>(numbered["7"]), "seven");
}

TEST_F(LuaTableWrappers, NestedTablesComeBackWrappedAndChangesShowThrough) {
    Lua::Run("t = {inner = {1, 2}, flag = true}");
    const LuaTableWrapper outer = Lua::Run("return t").luaTable;
    // The object needs a name of its own: the any_cast below returns a pointer into it, which
    // would dangle if the cast were made on a temporary. The pointer form also gives null for a
    // wrong type instead of throwing, which the ASSERT then catches.
    const lua::HostObject innerValue = outer["inner"];
    const auto* inner = std::any_cast<LuaTableWrapper>(&innerValue);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Count(), 2);
    EXPECT_TRUE(std::any_cast<bool>(outer["flag"]));
    // Both wrappers were taken before this runs. They refer to the Lua table and hold no copy, so
    // the third element and the removed flag are seen at once.
    Lua::Run("t.inner[3] = 3; t.flag = nil");
    EXPECT_EQ(inner->Count(), 3);
    EXPECT_FALSE(outer["flag"].has_value());
}

TEST_F(LuaTableWrappers, AWrapperWithoutTableReadsEmptyAndLogsIndexing) {
    const LuaTableWrapper none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.Count(), 0);
    EXPECT_TRUE(none.Keys().empty());
    EXPECT_TRUE(none.Values().empty());
    // Count, Keys and Values stay quiet without a table. Only indexing logs, one error for the
    // text key and one for the number.
    EXPECT_EQ(log.count(), 0);
    EXPECT_FALSE(none["key"].has_value());
    EXPECT_FALSE(none[1].has_value());
    EXPECT_EQ(log.count(LogType::Error), 2);
    EXPECT_TRUE(log.contains(LogType::Error, "[key]"));
}

class LuaWatches : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        callback = LuaChangedDelegate::Lambda([this](LuaWatchItem& item, const Lua::Result& result) {
            calls.push_back(item.LuaExpression() + " -> " + result.AsString());
        });
    }
    std::vector<std::string> calls;
    LuaChangedDelegate callback;
    // Declared last and so destroyed first, while the callback and the list it writes to still
    // exist.
    LuaWatchers watchers;
};

TEST_F(LuaWatches, AWatchCallsBackOnceForAChangeOfTextOnly) {
    Lua::Run("x = 1");
    watchers.AddObserver("x", LuaWatchFrequency::EveryUpdate, callback);
    ASSERT_EQ(watchers.everyUpdateList.items.size(), 1u);
    EXPECT_EQ(watchers.everyUpdateList.items[0]->LuaExpression(), "return x");
    // The value at the time of adding is stored without a callback, so the first pass reports only
    // what changed since then.
    EXPECT_EQ(watchers.everyUpdateList.items[0]->currentValue, "1");

    Lua::Run("x = '1'");  // another kind, the same text
    watchers.NotifyObservers(LuaWatchFrequency::EveryUpdate);
    EXPECT_TRUE(calls.empty());
    Lua::Run("x = 2");
    watchers.NotifyObservers(LuaWatchFrequency::EveryUpdate);
    // The pass before this one stored "2" as the current value, so this one finds no difference
    // and stays silent.
    watchers.NotifyObservers(LuaWatchFrequency::EveryUpdate);
    EXPECT_EQ(calls, (std::vector<std::string>{"return x -> 2"}));
    watchers.NotifyObservers(LuaWatchFrequency::EndOfConversation);  // other lists are not checked
    EXPECT_EQ(calls.size(), 1u);

    // A run that starts failing reads as "" and is a change.
    engine::LogCapture log;
    Lua::Run("x = nil");
    // x.y cannot be evaluated while x is nil, so this watch starts from "", and the later 1 counts
    // as a change.
    watchers.AddObserver("x.y", LuaWatchFrequency::EveryDialogueEntry, callback);
    Lua::Run("x = {y = 1}");
    watchers.NotifyObservers(LuaWatchFrequency::EveryDialogueEntry);
    EXPECT_EQ(calls.back(), "return x.y -> 1");
}

TEST_F(LuaWatches, RemovalMatchesTheStoredExpressionAndTheCallback) {
    watchers.AddObserver("return a", LuaWatchFrequency::EndOfConversation, callback);
    watchers.AddObserver("b", LuaWatchFrequency::EndOfConversation, callback);
    watchers.AddObserver("b", LuaWatchFrequency::EndOfConversation, callback);
    EXPECT_EQ(watchers.endOfConversationList.items.size(), 3u);
    watchers.RemoveObserver("b", LuaWatchFrequency::EndOfConversation, callback);  // lacks the prefix
    EXPECT_EQ(watchers.endOfConversationList.items.size(), 3u);
    const auto other = LuaChangedDelegate::Lambda([](LuaWatchItem&, const Lua::Result&) {});
    // The expression matches here but the callback does not, so nothing is removed.
    watchers.RemoveObserver("return b", LuaWatchFrequency::EndOfConversation, other);
    EXPECT_EQ(watchers.endOfConversationList.items.size(), 3u);
    // One call removes every watch that matches in both expression and callback, so both "b" items
    // go and the count drops from 3 to 1.
    watchers.RemoveObserver("return b", LuaWatchFrequency::EndOfConversation, callback);
    EXPECT_EQ(watchers.endOfConversationList.items.size(), 1u);
    watchers.AddObserver("c", LuaWatchFrequency::EveryUpdate, callback);
    watchers.RemoveAllObservers();
    EXPECT_TRUE(watchers.endOfConversationList.items.empty());
    EXPECT_TRUE(watchers.everyUpdateList.items.empty());
}

TEST_F(LuaWatches, ACallbackMayRemoveItsOwnWatchDuringAPass) {
    Lua::Run("a = 1; b = 1; c = 1");
    LuaWatchList& list = watchers.everyUpdateList;
    // Captured by reference because the lambda uses the very delegate it is being stored in; a
    // copy made here would be taken before that delegate exists.
    LuaChangedDelegate selfRemoving = LuaChangedDelegate::Lambda([&](LuaWatchItem& item, const Lua::Result&) {
        calls.push_back(item.LuaExpression());
        list.RemoveObserver(item.LuaExpression(), selfRemoving);
    });
    list.AddObserver("a", callback);
    list.AddObserver("b", selfRemoving);
    list.AddObserver("c", callback);
    Lua::Run("a = 2; b = 2; c = 2");
    // c at index 2 is called first, then b at index 1, which removes itself. c moves down to index
    // 1, already visited, and a at index 0 is still next. A forward pass would need an index
    // correction here.
    list.NotifyObservers();
    // Last to first; the removal did not skip or repeat anyone.
    EXPECT_EQ(calls, (std::vector<std::string>{"return c -> 2", "return b", "return a -> 2"}));
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0]->LuaExpression(), "return a");
    EXPECT_EQ(list.items[1]->LuaExpression(), "return c");

    // Removing everything from inside a callback ends the pass safely.
    calls.clear();
    LuaChangedDelegate clearing = LuaChangedDelegate::Lambda([&](LuaWatchItem&, const Lua::Result&) {
        calls.push_back("clear");
        list.RemoveAllObservers();
    });
    list.AddObserver("c", clearing);
    Lua::Run("a = 3; c = 3");
    // The list is now a, c and the clearing watch, which is last and so runs first. It empties the
    // list, and the other two are not called although their values changed to 3.
    list.NotifyObservers();
    EXPECT_EQ(calls, (std::vector<std::string>{"clear"}));
    EXPECT_TRUE(list.items.empty());
}

TEST_F(LuaWatches, AnUnknownFrequencyLogsOneErrorAndChecksNothing) {
    engine::LogCapture log;
    // x is unset now and 5 at the time of the pass, so a pass that fell back to this list would
    // show up in calls.
    watchers.AddObserver("x", LuaWatchFrequency::EveryUpdate, callback);
    Lua::Run("x = 5");
    watchers.NotifyObservers(static_cast<LuaWatchFrequency>(7));
    EXPECT_EQ(log.count(LogType::Error), 1);
    EXPECT_TRUE(log.contains(LogType::Error, "7"));
    EXPECT_TRUE(calls.empty());
    // Adding with an unknown frequency is reported like notifying. The capture is still running,
    // so its count goes from 1 to 2.
    watchers.AddObserver("y", static_cast<LuaWatchFrequency>(-1), callback);
    EXPECT_EQ(log.count(LogType::Error), 2);
}

}  // namespace
}  // namespace dialogue
