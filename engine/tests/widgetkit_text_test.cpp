// Text helpers of the widget kit: markup, the typewriter, the text list, hierarchy paths.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "engine/widgetkit/NGUIText.h"
#include "engine/widgetkit/NGUITools.h"
#include "engine/widgetkit/TypewriterEffect.h"
#include "engine/widgetkit/UIColorPicker.h"
#include "engine/widgetkit/UILabel.h"
#include "engine/widgetkit/UITextList.h"

namespace engine::testing {
namespace {

// Checks how the widget kit strips markup, types a label's text out over time, keeps a short text
// history, names objects by path and tracks the current colour picker. The typewriter and the text
// list both write their result into a UILabel, so the tests read it back from there. Time moves
// only through Runtime::step and Runtime::runFor, which makes the typed text predictable.
class WidgetKitTextTest : public EngineTest {};

TEST_F(WidgetKitTextTest, StripSymbolsKeepsOrdinaryBrackets) {
    struct Case {
        const char* text;
        const char* stripped;
    };
    // Only known symbols are removed. A colour needs six or eight hex digits, so the five and four
    // digits in brackets stay as text, and so do an unknown word and a bracket that is not closed.
    const Case cases[] = {
        {"[b]bold[/b] and [i]it[/i]", "bold and it"},
        {"[ff0000]red[-] [80ff00cc]x", "red x"},
        {"[url=http://a]link[/url]", "link"},
        {"[sub]2[/sub][sup]3[/sup][u]u[/u][s]s[/s][c]c[/c]", "23usc"},
        {"[note] [12345] [ffff] unclosed [b", "[note] [12345] [ffff] unclosed [b"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NGUIText::StripSymbols(c.text), c.stripped) << c.text;
}

TEST_F(WidgetKitTextTest, TypewriterRevealsAndRestartsFromTheBeginning) {
    GameObject* go = GameObject::Create("Line");
    UILabel* label = go->AddComponent<UILabel>();
    label->setText("Hi [b]you[/b]");
    TypewriterEffect* typewriter = go->AddComponent<TypewriterEffect>();
    // At ten characters a second one appears every 0.1 s. After the first, a further 0.25 s brings
    // two more, which gives "Hi ".
    typewriter->charsPerSecond = 10;
    int finished = 0;
    EventDelegate::Add(typewriter->onFinished, [&] {
        ++finished;
        EXPECT_EQ(TypewriterEffect::current(), typewriter);
    });

    Runtime::step();  // the first character shows at once
    EXPECT_EQ(label->text(), "H");
    Runtime::runFor(0.25f);
    EXPECT_EQ(label->text(), "Hi ");
    Runtime::runFor(0.1f);
    EXPECT_EQ(label->text(), "Hi [b]y");  // a symbol comes whole, with the character after it
    // The two characters left need about 0.2 s, so this reaches the end with time to spare. The
    // closing symbol is in place once the text is complete.
    Runtime::runFor(0.5f);
    EXPECT_EQ(label->text(), "Hi [b]you[/b]");
    EXPECT_FALSE(typewriter->isActive());
    EXPECT_EQ(finished, 1);

    label->setText("Again");
    // The restart takes effect in the call itself: the first character of the new text shows
    // without a frame in between.
    typewriter->ResetToBeginning();
    EXPECT_EQ(label->text(), "A");
    EXPECT_TRUE(typewriter->isActive());
    // Finish shows the rest at once and notifies just as a natural end does, hence the second
    // count.
    typewriter->Finish();
    EXPECT_EQ(label->text(), "Again");
    EXPECT_EQ(finished, 2);

    // A new line set while the effect is still typing the last one: the restart types the new one.
    typewriter->ResetToBeginning();
    Runtime::runFor(0.15f);
    label->setText("New line");
    // The effect must take its full text from the label again here. If it kept the one from the
    // last start, "Again" would overwrite the new line.
    typewriter->ResetToBeginning();
    EXPECT_EQ(label->text(), "N");
    Runtime::runFor(1.0f);
    EXPECT_EQ(label->text(), "New line");
}

TEST_F(WidgetKitTextTest, TextListHierarchyPathAndColourPicker) {
    GameObject* top = GameObject::Create("Top");
    GameObject* list = NGUITools::AddChild(top);
    list->setName("Chat");
    UILabel* label = NGUITools::AddChild(list)->AddComponent<UILabel>();
    UITextList* textList = list->AddComponent<UITextList>();
    // A third paragraph pushes out the oldest, so "one" is gone. The label is not assigned to the
    // list, which finds it among its children.
    textList->paragraphHistory = 2;
    textList->Add("one");
    textList->Add("two");
    textList->Add("three");
    EXPECT_EQ(label->text(), "two\nthree");
    textList->Clear();
    EXPECT_EQ(label->text(), "");

    // The path runs from the root down, joined by backslashes. The label's object was not given a
    // name, so it appears as "GameObject".
    EXPECT_EQ(NGUITools::GetHierarchy(label->gameObject()), "Top\\Chat\\GameObject");
    EXPECT_EQ(NGUITools::GetHierarchy(top), "Top");

    // The picker notifying is current during its callbacks; between them the active picker is,
    // so that per-frame code can follow its colour.
    UIColorPicker* picker = top->AddComponent<UIColorPicker>();
    UIColorPicker* other = NGUITools::AddChild(top)->AddComponent<UIColorPicker>();
    // The picker enabled last is the current one.
    EXPECT_EQ(UIColorPicker::current(), other);
    Color seen;
    UIColorPicker* seenCurrent = nullptr;
    EventDelegate::Add(picker->onChange, [&] {
        seenCurrent = UIColorPicker::current();
        seen = seenCurrent->value();
    });
    picker->setValue(Color::red);
    EXPECT_EQ(seen, Color::red);
    EXPECT_EQ(seenCurrent, picker);
    Runtime::step();
    // Setting a value also made this picker the active one, and it stays so after the callback and
    // across a frame.
    EXPECT_EQ(UIColorPicker::current(), picker);
    picker->setEnabled(false);
    // The other picker is still enabled but does not step in. It becomes current again only when
    // it is re-enabled below.
    EXPECT_EQ(UIColorPicker::current(), nullptr);
    other->setEnabled(false);
    other->setEnabled(true);
    EXPECT_EQ(UIColorPicker::current(), other);
    Object::DestroyImmediate(other->gameObject());
    // Destroying the current picker has to clear the pointer, or per-frame code would follow an
    // object that is gone.
    EXPECT_EQ(UIColorPicker::current(), nullptr);
}

}  // namespace
}  // namespace engine::testing
