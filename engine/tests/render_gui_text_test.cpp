// The legacy screen text keeps its text and the order of what it showed.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/GUIText.h"
#include "engine/testing/EngineTest.h"

namespace engine::testing {
namespace {

class GUITextTest : public EngineTest {};

TEST_F(GUITextTest, RecordsEveryTextInOrderAndCopiesKeepTheText) {
    auto* label = GameObject::Create("Label")->AddComponent<GUIText>();
    EXPECT_EQ(label->text(), "");
    EXPECT_TRUE(label->shownTexts().empty());
    label->setText("first");
    label->setText("second");
    EXPECT_EQ(label->text(), "second");
    EXPECT_EQ(label->shownTexts(), (std::vector<std::string>{"first", "second"}));

    const GameObject* copy = Object::Instantiate(label->gameObject());
    EXPECT_EQ(copy->GetComponent<GUIText>()->text(), "second");
}

}  // namespace
}  // namespace engine::testing
