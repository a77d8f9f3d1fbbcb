/*
 * Checks the name a usable object reports and the display that shows it. The name tests follow the
 * order in which a name is chosen: the usable's own override, one copied from a child at start,
 * then the object's name. The display tests build a usable with a child canvas, then show, update
 * and hide it with and without an animator. Frames are stepped by hand because start-up work, such
 * as copying the override or hiding the canvas, waits for them.
 */
#include <gtest/gtest.h>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/quests/OverrideActorName.h"
#include "dialogue/ui/engineui/Usable.h"
#include "dialogue/ui/engineui/UsableUnityUI.h"
#include "dialogue/ui/engineui/tests/EngineUIFixture.h"
#include "engine/runtime/Runtime.h"

namespace dialogue {
namespace {

using engine::Runtime;

using UsableName = testing::EngineUIFixture;

TEST_F(UsableName, TheObjectsNameWithoutOverrideElseTheOverrideWithItsVariableReadOnEveryCall) {
    DialogueLua::SetVariable("PlayerTitle", std::string("stranger"));
    struct Case {
        const char* overrideName;
        const char* shown;
    };
    for (const Case& c : {Case{"", "Chest"}, Case{"Old Chest", "Old Chest"}, Case{"[var=PlayerTitle]", "stranger"}}) {
        auto* usable = engine::GameObject::Create("Chest")->AddComponent<Usable>();
        usable->overrideName = c.overrideName;
        Runtime::step();
        EXPECT_EQ(usable->GetName(), c.shown) << "override '" << c.overrideName << "'";
        // Only the variable case goes on: the value changes after the first read, so a name kept
        // from that read would still be "stranger".
        if (std::string(c.overrideName).find("[var=") != std::string::npos) {
            DialogueLua::SetVariable("PlayerTitle", std::string("captain"));
            EXPECT_EQ(usable->GetName(), "captain");
        }
    }
}

TEST_F(UsableName, AChildsActorNameOverrideIsTakenAtStartOnlyWhenTheUsableHasNoNameOfItsOwn) {
    engine::GameObject* guard = engine::GameObject::Create("Guard");
    auto* usable = guard->AddComponent<Usable>();
    engine::GameObject* head = engine::GameObject::Create("Head");
    head->transform()->SetParent(guard->transform(), false);
    head->AddComponent<OverrideActorName>()->overrideName = "[var=PlayerTitle] guard";
    // No frame has run yet, so the child's override has not been copied and the object's name is
    // used.
    EXPECT_EQ(usable->GetName(), "Guard") << "not before Start";
    Runtime::step();
    // The tag is copied unresolved, so later calls to GetName can still follow the variable.
    EXPECT_EQ(usable->overrideName, "[var=PlayerTitle] guard") << "copied as typed";

    engine::GameObject* named = engine::GameObject::Create("Named");
    auto* own = named->AddComponent<Usable>();
    own->overrideName = "Door";
    engine::GameObject* child = engine::GameObject::Create("Child");
    child->transform()->SetParent(named->transform(), false);
    child->AddComponent<OverrideActorName>()->overrideName = "Other";
    // The child's "Other" is present when Start runs, but the name "Door" was set first and stays.
    Runtime::step();
    EXPECT_EQ(own->GetName(), "Door");
}

// Holds the parts of the display built last. A second Build in one test points these members at
// the new display, so the first must be checked before it.
class UsableDisplay : public testing::EngineUIFixture {
protected:
    // A usable with a world-space style canvas of its own holding the display.
    UsableUnityUI* Build(bool withAnimator) {
        engine::GameObject* chest = engine::GameObject::Create("Chest");
        chest->AddComponent<Usable>();
        engine::GameObject* go = engine::GameObject::Create("Display");
        // The display finds its usable through this parent, which is why its name text reads
        // "Chest" and not "Display".
        go->transform()->SetParent(chest->transform(), false);
        ownCanvas = go->AddComponent<engine::Canvas>();
        if (withAnimator) {
            animator = go->AddComponent<engine::Animator>();
            // The controller has to offer the states "Shown" and "Hidden", which the animator test
            // looks up by name.
            animator->setRuntimeAnimatorController(ShowHideAnimatorController("Display"));
        }
        auto* ui = go->AddComponent<UsableUnityUI>();
        name = Label("", go->transform());
        message = Label("", go->transform());
        inRange = Label("+", go->transform());
        outOfRange = Label("o", go->transform());
        ui->nameText = engine::Ref<engine::Text>(name);
        ui->useMessageText = engine::Ref<engine::Text>(message);
        ui->reticleInRange = engine::Ref<engine::Graphic>(inRange);
        ui->reticleOutOfRange = engine::Ref<engine::Graphic>(outOfRange);
        // The references are all set before this frame, since start-up fills in the name and hides
        // the canvas.
        Runtime::step();
        return ui;
    }
    engine::Canvas* ownCanvas = nullptr;
    engine::Animator* animator = nullptr;
    engine::Text* name = nullptr;
    engine::Text* message = nullptr;
    engine::Text* inRange = nullptr;
    engine::Text* outOfRange = nullptr;
};

TEST_F(UsableDisplay, StartsHiddenWithTheNameShowsTheMessageAndColoursByRange) {
    UsableUnityUI* ui = Build(false);
    EXPECT_EQ(name->text(), "Chest");
    EXPECT_FALSE(ownCanvas->enabled());
    ui->Show("Open");
    EXPECT_TRUE(ownCanvas->enabled());
    EXPECT_EQ(message->text(), "Open");
    // Both ranges run on the same display, so the second pass also proves that colours and
    // reticles switch over from the first.
    for (bool near : {true, false}) {
        ui->UpdateDisplay(near);
        const engine::Color expected = near ? engine::Color(1.0f, 0.9215686f, 0.01568627f, 1.0f) : engine::Color::gray;
        EXPECT_EQ(name->color(), expected);
        EXPECT_EQ(message->color(), expected);
        // Exactly one of the two reticles is active at a time.
        EXPECT_EQ(inRange->gameObject()->activeSelf(), near);
        EXPECT_EQ(outOfRange->gameObject()->activeSelf(), !near);
    }
}

TEST_F(UsableDisplay, WithoutAnAnimatorHideDisablesTheCanvasWithOneItOnlySetsTheHideTrigger) {
    UsableUnityUI* plain = Build(false);
    plain->Show("Open");
    plain->Hide();
    // Checked before the next Build, which replaces `ownCanvas`.
    EXPECT_FALSE(ownCanvas->enabled());

    UsableUnityUI* animated = Build(true);
    animated->Show("Open");
    // The trigger takes effect as the animator updates, so frames must pass before its state is
    // read.
    Runtime::step(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    animated->Hide();
    Runtime::step(2);
    EXPECT_TRUE(ownCanvas->enabled()) << "the animation does the hiding";
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
}

}  // namespace
}  // namespace dialogue
