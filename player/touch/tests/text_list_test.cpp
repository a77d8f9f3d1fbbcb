// The touch drop-down text list: the items made from the options, opening with the selection
// greyed, choosing an item, and a list set up without its parts.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "player/touch/fp_TouchTextList.h"
#include "player/touch/tests/TouchFixture.h"

namespace fp {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Runs the UI first and then builds lists into it, each kept inactive until its parts are
// assigned. The tests drive a list through its own methods instead of injected touches, and check
// its items, its label and the changes it raised.
class TextListTest : public testing::TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        engine::reflection::Register<fp_TouchTextList, fp_TouchControl>();
        Start();
    }
    // Builds a list whose options are separated by "|" and returns it with its items already made,
    // so no frame has to be stepped. Passing false for complete leaves out the item font and
    // nothing else.
    fp_TouchTextList* MakeList(const std::string& options, bool complete = true) {
        GameObject* go = Child(ui, "List", Vector3::zero);
        // The UI root is already active, so the list would wake as soon as it was added, before
        // its options, header, label and font were set. Activating it at the end lets it build
        // from finished fields.
        go->SetActive(false);
        GameObject* header = Child(go, "Header", Vector3::zero);
        header->transform()->setLocalScale(Vector3(0.5f, 0.1f, 1));
        header->AddComponent<engine::MeshFilter>();
        header->AddComponent<engine::MeshRenderer>()->setSharedMaterial(engine::DefaultMaterial());
        GameObject* label = Child(go, "Label", Vector3::zero);
        label->AddComponent<engine::MeshRenderer>();
        go->AddComponent<engine::BoxCollider>()->setSize(Vector3(0.5f, 0.1f, 0.1f));
        auto* list = go->AddComponent<fp_TouchTextList>();
        list->OptionsText = options;
        list->Header = header->transform();
        list->Label = label->AddComponent<engine::TextMesh>();
        if (complete) list->ItemFont = engine::Font::Create();
        // Subscribed before activation, so a change raised while the list sets itself up would be
        // recorded too. The record is shared by all lists of one test.
        list->OnValueChange += fp_TouchControl::ValueCallback::Lambda([this](fp_TouchControl* c) { changes.push_back(c); });
        go->SetActive(true);
        return list;
    }
    // The option must be one of the list's items, as the entry is used without a check.
    static Color BackgroundColor(fp_TouchTextList* list, const char* option) {
        return list->Items[option]->GetComponent<engine::Renderer>()->sharedMaterial()->color();
    }
    std::vector<fp_TouchControl*> changes;
};

TEST_F(TextListTest, OptionsStackDownwardsAndTheHeaderShowsTheFirst) {
    fp_TouchTextList* list = MakeList("a|b|c");
    ASSERT_EQ(list->Items.size(), 3u);
    const char* names[] = {"a", "b", "c"};
    // The local heights are 0, -20 and -40. For the first item the product is -0.0, which compares
    // equal to 0.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list->Items[names[i]]->transform()->localPosition().y, -20.0f * i) << names[i];
    EXPECT_EQ(list->Label->text(), "a");
    EXPECT_EQ(list->SelectedText, "a");
    EXPECT_FALSE(list->Open());
    EXPECT_FALSE(list->ItemContainer->activeSelf());
    EXPECT_EQ(MakeList("")->Items.size(), 1u);  // an empty text is one empty option
}

// The single entry in changes also shows that preselecting "a" raised nothing. Colours are read
// only after the list is opened again, which is when the new choice is greyed.
TEST_F(TextListTest, AChoiceRaisesOneChangeClosesAndIsGreyedWhenOpenedAgain) {
    fp_TouchTextList* list = MakeList("a|b|c");
    list->OnTouchRelease();
    EXPECT_TRUE(list->Open());
    list->Select("b");
    EXPECT_EQ(changes, std::vector<fp_TouchControl*>{list});
    EXPECT_FALSE(list->Open());
    EXPECT_EQ(list->Label->text(), "b");
    list->OnTouchRelease();
    EXPECT_TRUE(BackgroundColor(list, "b") == Color(0.8f, 0.8f, 0.8f, 1));
    EXPECT_TRUE(BackgroundColor(list, "a") == Color(0.9f, 0.9f, 0.9f, 1));
    EXPECT_TRUE(BackgroundColor(list, "c") == Color(0.9f, 0.9f, 0.9f, 1));

    // The item's own control selects on release.
    auto* item = list->Items["c"]->transform()->parent()->GetComponent<fp_TouchControl>();
    // The control sits on the parent of the object kept in Items, hence the step up before looking
    // for it.
    ASSERT_TRUE(item);
    item->OnRelease();
    EXPECT_EQ(list->SelectedText, "c");
    // One change for "b" and one for "c"; opening the list in between added none.
    EXPECT_EQ(changes.size(), 2u);
}

// One capture serves both lists because errors and warnings are counted apart. The missing font
// gives one error for the whole list, not one for each option, and "a|b|a" gives one warning and
// keeps two items.
TEST_F(TextListTest, AListWithoutItsFontMakesNoItemsAndARepeatedOptionIsLeftOut) {
    engine::LogCapture log;
    EXPECT_TRUE(MakeList("a|b", false)->Items.empty());
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    EXPECT_EQ(MakeList("a|b|a")->Items.size(), 2u);
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
}

}  // namespace
}  // namespace fp
