/*
 * Checks input triggers, actor name overrides and UI overrides, with the dialogue manager
 * requested before each test. The three suites share one fixture through aliases, which keeps
 * their test names apart. Tests change a setting and then check again on the same objects, so the
 * order of the statements matters.
 */
#include <gtest/gtest.h>

#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/conversation/CharacterInfo.h"
#include "dialogue/quests/InputTrigger.h"
#include "dialogue/quests/OverrideActorName.h"
#include "dialogue/quests/OverrideUIBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

class QuestsFixture : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Captures the log while the manager is first asked for; it ends with SetUp, so output of
        // the test itself is not swallowed.
        engine::LogCapture quiet;
        DialogueManager::Instance();
    }
};

using InputTriggers = QuestsFixture;
using ActorNames = QuestsFixture;
using UIOverrides = QuestsFixture;

TEST_F(InputTriggers, KeysAndButtonsFireUnlessDialogueInputIsOff) {
    const InputTrigger key(engine::KeyCode::Escape);
    const InputTrigger button(std::string("Submit"));
    // Space is never pressed, so this trigger being down shows that the button alone is enough.
    const InputTrigger both(engine::KeyCode::Space, "Submit");
    EXPECT_FALSE(InputTrigger().IsDown());

    engine::InputInjection::PressKey(engine::KeyCode::Escape);
    engine::InputInjection::PressButton("Submit");
    // Injected input is seen once a frame has run, hence the step before the checks.
    engine::Runtime::step();
    EXPECT_TRUE(key.IsDown());
    EXPECT_TRUE(button.IsDown());
    EXPECT_TRUE(both.IsDown());

    DialogueManager::SetDialogueInput(false);
    EXPECT_FALSE(key.IsDown());
    EXPECT_FALSE(button.IsDown());
    DialogueManager::SetDialogueInput(true);

    // A new button query changes what buttons report, never keys.
    DialogueManager::setGetInputButtonDown(InputButtonDownDelegate::Lambda([](const std::string&) { return false; }));
    EXPECT_FALSE(button.IsDown());
    EXPECT_TRUE(key.IsDown());
    DialogueManager::setGetInputButtonDown(
        InputButtonDownDelegate::Lambda([](const std::string& name) { return name == "Submit"; }));
    // Nothing is pressed any more, so the button is down through the delegate alone, while the
    // key, which doesn't ask it, is up.
    engine::InputInjection::ReleaseAll();
    engine::Runtime::step();
    EXPECT_TRUE(button.IsDown());
    EXPECT_FALSE(key.IsDown());
}

TEST_F(ActorNames, AParentsOverrideNamesTheActor) {
    engine::GameObject* parent = engine::GameObject::Create("Rider");
    engine::GameObject* horse = engine::GameObject::Create("Horse");
    horse->transform()->SetParent(parent->transform());
    auto* name = parent->AddComponent<OverrideActorName>();
    name->overrideName = "Captain [var=Rank]";
    Lua::Run("Variable['Rank'] = 'One'");
    // The override is found on the parent. GetActorName returns its text with the tag as written;
    // GetOverrideName puts in the variable's value.
    EXPECT_EQ(OverrideActorName::GetOverrideActorName(horse->transform()), name);
    EXPECT_EQ(OverrideActorName::GetActorName(horse->transform()), "Captain [var=Rank]");
    EXPECT_EQ(name->GetOverrideName(), "Captain One");
    Lua::Run("Variable['Rank'] = 'Two'");
    EXPECT_EQ(name->GetInternalName(), "Captain Two");  // read on every call

    // With no override text left, the name falls back to that of the object carrying the
    // component.
    name->overrideName.clear();
    EXPECT_EQ(name->GetName(), "Rider");
    EXPECT_EQ(OverrideActorName::GetActorName(nullptr), "");
}

// Each step adds a source that outranks the ones before, which stay set and must lose: object
// name, then overrideName, then internalName.
TEST_F(ActorNames, DatabaseNamesPreferInternalThenOverrideThenObject) {
    engine::GameObject* guard = engine::GameObject::Create("Guard Object");
    EXPECT_EQ(OverrideActorName::GetDatabaseName(guard->transform()), "Guard Object");
    auto* name = guard->AddComponent<OverrideActorName>();
    name->overrideName = "Guard";
    EXPECT_EQ(OverrideActorName::GetDatabaseName(guard->transform()), "Guard");
    name->internalName = "Guard_7";
    EXPECT_EQ(OverrideActorName::GetDatabaseName(guard->transform()), "Guard_7");
    EXPECT_EQ(OverrideActorName::GetActorName(guard->transform()), "Guard");  // never the internal name
    EXPECT_EQ(OverrideActorName::GetDatabaseName(nullptr), "");
}

TEST_F(ActorNames, EnabledOverridesAreRegisteredUnderTheirName) {
    engine::GameObject* inactive = engine::GameObject::Create("Bob Body");
    // Registration happens on enabling, under the name held then, so overrideName must be set
    // before the object is activated.
    inactive->SetActive(false);
    auto* name = inactive->AddComponent<OverrideActorName>();
    name->overrideName = "Bob";
    EXPECT_EQ(CharacterInfo::GetRegisteredActorTransform("Bob"), nullptr);
    inactive->SetActive(true);
    EXPECT_EQ(CharacterInfo::GetRegisteredActorTransform("Bob"), inactive->transform());

    // Another object took the name over: disabling this one leaves that registration.
    engine::Transform* other = engine::GameObject::Create("Other")->transform();
    engine::LogCapture quiet;
    CharacterInfo::RegisterActorTransform("Bob", other);
    name->setEnabled(false);
    EXPECT_EQ(CharacterInfo::GetRegisteredActorTransform("Bob"), other);
    // Gives the name back to this object. The component is still disabled, so it must be enabled
    // first for the disabling to be a real change, which then removes its own registration.
    CharacterInfo::RegisterActorTransform("Bob", inactive->transform());
    name->setEnabled(true);
    name->setEnabled(false);
    EXPECT_EQ(CharacterInfo::GetRegisteredActorTransform("Bob"), nullptr);
}

TEST_F(UIOverrides, TheConversantWinsUnlessTheActorRanksHigher) {
    engine::GameObject* actor = engine::GameObject::Create("Actor");
    engine::GameObject* conversant = engine::GameObject::Create("Conversant");
    auto* actorSettings = actor->AddComponent<OverrideDisplaySettings>();
    auto* conversantUI = conversant->AddComponent<OverrideDialogueUI>();
    // A UI override without its UI does not count.
    EXPECT_EQ(OverrideUIBase::FindHighestPriorityOverride(actor->transform(), conversant->transform()), actorSettings);
    // At equal priority the conversant's override wins as soon as it counts, which takes a ui
    // object.
    conversantUI->ui = engine::GameObject::Create("Some UI");
    EXPECT_EQ(OverrideUIBase::FindHighestPriorityOverride(actor->transform(), conversant->transform()), conversantUI);
    // A higher priority beats the conversant's advantage, which is merely a tie-break.
    actorSettings->priority = 1;
    EXPECT_EQ(OverrideUIBase::FindHighestPriorityOverride(actor->transform(), conversant->transform()), actorSettings);
    actorSettings->setEnabled(false);  // a disabled override is ignored
    EXPECT_EQ(OverrideUIBase::FindHighestPriorityOverride(actor->transform(), conversant->transform()), conversantUI);
    EXPECT_EQ(OverrideUIBase::FindHighestPriorityOverride(nullptr, nullptr), nullptr);
}

}  // namespace
}  // namespace dialogue
