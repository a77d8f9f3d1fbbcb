/*
 * Runs the selector displays on the shared stage and checks what a player would see: draw commands
 * for the floating labels, and texts, colours and active flags for the two panel displays. A
 * typical test puts a display on the player, places a box on the view axis, steps the engine so
 * that the selector finds it, then moves or destroys the box and steps again. Distances are read
 * against the box's maximum use distance, 5 unless given. Assertions follow a step wherever the
 * change has to pass through the selector first.
 */
#include <gtest/gtest.h>

#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/selection/NGUISelectorDisplay.h"
#include "dialogue/integration/selection/ProximitySelector.h"
#include "dialogue/integration/selection/Selector.h"
#include "dialogue/integration/selection/SelectorFollowTarget.h"
#include "dialogue/integration/selection/UnityUISelectorDisplay.h"
#include "dialogue/integration/selection/tests/SelectionFixture.h"
#include "dialogue/ui/engineui/UsableUnityUI.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/widgetkit/UILabel.h"
#include "engine/widgetkit/UISprite.h"

namespace dialogue {
namespace {

using engine::Vector3;

// Matches the whole text and keeps the order of drawing. Outlined or shadowed text is drawn more
// than once, so a single label can give several entries.
std::vector<const engine::GUIDrawCommand*> Drawn(const std::string& text) {
    std::vector<const engine::GUIDrawCommand*> found;
    for (const auto* c : engine::GUIDrawList::FindAll(engine::GUIDrawKind::Label))
        if (c->text == text) found.push_back(c);
    return found;
}

// --- Follow target ---

class FollowTargetTest : public testing::SelectionFixture {};

// The box stands on the view axis, so on the 800 x 600 screen its middle projects to (400, 300).
// The expected positions follow from that point.
TEST_F(FollowTargetTest, LabelsFloatAboveTheTargetWithTheReticleOverItsMiddleAndNothingBehindTheCamera) {
    auto* selector = player->AddComponent<Selector>();
    selector->reticle.inRange = engine::Ref<engine::Texture2D>(engine::Texture2D::Create(4, 4));
    auto* follow = player->AddComponent<SelectorFollowTarget>();
    follow->offset = Vector3(10, 0, 0);
    engine::GameObject* chest = Box("Chest", 4, true);
    engine::Runtime::step(2);
    const auto heading = Drawn("Chest");
    ASSERT_EQ(heading.size(), 2u) << "shadow and text, once";
    // Entry 0 is the shadow and entry 1 the text over it, so only the second carries the range
    // colour.
    EXPECT_EQ(heading[1]->textColor, selector->inRangeColor);
    // The projection at 400 plus the offset of 10 gives 410.
    EXPECT_NEAR(heading[1]->screenRect.center().x, 410.0f, 0.5f) << "centred on the projection plus the offset";
    const auto hint = Drawn(std::string(SelectorTexts::DefaultUseMessage));
    ASSERT_EQ(hint.size(), 2u);
    EXPECT_LT(heading[1]->screenRect.y, hint[1]->screenRect.y) << "the name above the hint";
    // Screen y grows downwards and the target's middle lies at 300, so a smaller value means
    // higher up.
    EXPECT_LT(hint[1]->screenRect.y, 300.0f) << "both above the target's top";
    const engine::GUIDrawCommand* reticle = nullptr;
    // The reticle is also drawn as a label, and having a texture is what tells it from the texts.
    for (const auto* c : engine::GUIDrawList::FindAll(engine::GUIDrawKind::Label))
        if (c->texture) reticle = c;
    ASSERT_NE(reticle, nullptr);
    EXPECT_NEAR(reticle->screenRect.center().x, 400.0f, 0.5f) << "no offset";
    // The size drawn does not come from the texture, which is only 4 pixels wide.
    EXPECT_EQ(reticle->screenRect.width, 64.0f);

    // A proximity target behind the camera: nothing.
    engine::Object::DestroyImmediate(follow);
    // The Selector has to go, as it would win over the ProximitySelector added next. The follower
    // is destroyed before it, while the selector whose setting it gives back still exists.
    engine::Object::DestroyImmediate(selector);
    auto* proximity = player->AddComponent<ProximitySelector>();
    player->AddComponent<SelectorFollowTarget>();
    engine::Runtime::step();
    chest->transform()->setPosition(Vector3(0, 0, -4));
    // The trigger is entered by hand, so the box can be a target at z = -4, where no view ray
    // would find it.
    proximity->OnTriggerEnter(chest->GetComponent<engine::Collider>());
    engine::Runtime::step();
    EXPECT_TRUE(engine::GUIDrawList::texts().empty());
    chest->transform()->setPosition(Vector3(0, 0, 4));
    engine::Runtime::step();
    // The box is still the proximity target after the move, so bringing it in front of the camera
    // is enough for the labels to appear.
    ASSERT_EQ(Drawn("Chest").size(), 2u);
    EXPECT_EQ(Drawn("Chest")[1]->textColor, proximity->color) << "the proximity selector's one colour";
    // No label has a texture here: a proximity target gets its texts but no reticle.
    for (const auto* c : engine::GUIDrawList::FindAll(engine::GUIDrawKind::Label)) EXPECT_FALSE(c->texture);
}

TEST_F(FollowTargetTest, DisablingGivesEachSelectorItsOwnEarlierBuiltInGui) {
    auto* selector = player->AddComponent<Selector>();
    auto* proximity = player->AddComponent<ProximitySelector>();
    // The two selectors start with different settings, so a follower that restored one value to
    // both would fail below.
    proximity->useDefaultGUI = false;
    auto* follow = player->AddComponent<SelectorFollowTarget>();
    EXPECT_FALSE(selector->useDefaultGUI);
    EXPECT_FALSE(proximity->useDefaultGUI);
    follow->setEnabled(false);
    EXPECT_TRUE(selector->useDefaultGUI);
    EXPECT_FALSE(proximity->useDefaultGUI);
}

// --- Engine-UI display ---

class UnityUIDisplayTest : public testing::SelectionFixture {
protected:
    // The base set-up must run first, because it creates the player that receives the Selector.
    void SetUp() override {
        SelectionFixture::SetUp();
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        selector = player->AddComponent<Selector>();
    }
    // Makes an object with one component under the canvas. Passing false to SetParent keeps the
    // local placement instead of the world one.
    template <class T>
    T* Widget(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(canvas->transform(), false);
        return go->AddComponent<T>();
    }
    // The scene's shared controls, with colours and triggers of their own.
    UnityUISelectorElements* Elements() {
        auto* e = engine::GameObject::Create("Elements")->AddComponent<UnityUISelectorElements>();
        e->mainGraphic = engine::Ref<engine::Graphic>(Widget<engine::Image>("Panel"));
        e->nameText = engine::Ref<engine::Text>(Widget<engine::Text>("Name"));
        e->useMessageText = engine::Ref<engine::Text>(Widget<engine::Text>("Hint"));
        e->reticleInRange = engine::Ref<engine::Graphic>(Widget<engine::Image>("Near"));
        e->reticleOutOfRange = engine::Ref<engine::Graphic>(Widget<engine::Image>("Far"));
        // Green and red let a test tell these colours from those set on a display, such as blue.
        e->inRangeColor = engine::Color::green;
        e->outOfRangeColor = engine::Color::red;
        e->animationTransitions = AnimationTransitions("In", "Out");
        return e;
    }
    // The widget-kit display on the player, with a panel, name, hint and both reticles of its own.
    NGUISelectorDisplay* WidgetKitDisplay() {
        auto* display = player->AddComponent<NGUISelectorDisplay>();
        const auto child = [](const std::string& name) { return engine::GameObject::Create(name); };
        display->mainGraphic = engine::Ref<engine::UIWidget>(child("Panel")->AddComponent<engine::UISprite>());
        display->nameLabel = engine::Ref<engine::UILabel>(child("Name")->AddComponent<engine::UILabel>());
        display->useMessageLabel = engine::Ref<engine::UILabel>(child("Hint")->AddComponent<engine::UILabel>());
        display->reticleInRange = engine::Ref<engine::UIWidget>(child("Near")->AddComponent<engine::UISprite>());
        display->reticleOutOfRange = engine::Ref<engine::UIWidget>(child("Far")->AddComponent<engine::UISprite>());
        return display;
    }
    // Looks at the object's own flag, the one the displays switch, and not at whether its parents
    // are active.
    static bool Active(const engine::Ref<engine::Graphic>& g) { return g->gameObject()->activeSelf(); }
    static bool Active(const engine::Ref<engine::Text>& t) { return t->gameObject()->activeSelf(); }

    engine::Canvas* canvas = nullptr;
    Selector* selector = nullptr;
};

TEST_F(UnityUIDisplayTest, WithoutControlsItAdoptsTheElementsWithTheirColoursAndTriggersOrWarnsWithNone) {
    {
        engine::LogCapture warnings;
        // Created before Elements() is called, so the scene has nothing for it to adopt and Start
        // logs the warning.
        auto* lonely = engine::GameObject::Create("Lonely")->AddComponent<UnityUISelectorDisplay>();
        engine::Runtime::step();
        EXPECT_TRUE(warnings.contains(engine::LogType::Warning, "Selector display on Lonely"));
        EXPECT_FALSE(lonely->mainGraphic);
    }
    UnityUISelectorElements* elements = Elements();
    auto* display = player->AddComponent<UnityUISelectorDisplay>();
    display->inRangeColor = engine::Color::blue;
    display->animationTransitions = AnimationTransitions("Mine", "Mine");
    // Setting just this reticle makes FindControls skip the lookup, although the scene now has
    // elements to offer.
    display->reticleInRange = elements->reticleOutOfRange;  // a control of its own
    engine::Runtime::step();
    EXPECT_EQ(display->nameText.get(), nullptr) << "one control of its own: no lookup";

    auto* fresh = engine::GameObject::Create("Fresh")->AddComponent<UnityUISelectorDisplay>();
    fresh->inRangeColor = engine::Color::blue;
    fresh->animationTransitions = AnimationTransitions("Mine", "Mine");
    engine::Runtime::step();
    // The fresh display has no controls of its own, so it shares the very objects of the elements
    // instead of copies.
    EXPECT_EQ(fresh->mainGraphic.get(), elements->mainGraphic.get());
    EXPECT_EQ(fresh->nameText.get(), elements->nameText.get());
    EXPECT_EQ(fresh->reticleOutOfRange.get(), elements->reticleOutOfRange.get());
    EXPECT_EQ(fresh->inRangeColor, engine::Color::green) << "colours always replaced";
    EXPECT_EQ(fresh->outOfRangeColor, engine::Color::red);
    EXPECT_EQ(fresh->animationTransitions.showTrigger, "In");
    EXPECT_EQ(fresh->animationTransitions.hideTrigger, "Out");
    // The flag is off right after Start, without waiting for the "Out" trigger adopted above.
    EXPECT_FALSE(Active(fresh->mainGraphic)) << "starts hidden";
}

// There is no Animator on the player, so the adopted triggers are not used and hiding switches the
// objects off, which is what Active can see.
TEST_F(UnityUIDisplayTest, ATargetIsShownRecolouredOncePerRangeChangeAndHiddenWhenDeselected) {
    Elements();
    auto* display = player->AddComponent<UnityUISelectorDisplay>();
    engine::GameObject* chest = Box("Chest", 3, true, 5.0f);
    // The target's own message must win over the selector's default in the hint.
    chest->GetComponent<Usable>()->overrideUseMessage = "Open";
    engine::Runtime::step(2);
    EXPECT_FALSE(selector->useDefaultGUI);
    ASSERT_EQ(display->usable(), chest->GetComponent<Usable>());
    EXPECT_TRUE(Active(display->mainGraphic));
    EXPECT_EQ(display->nameText->text(), "Chest");
    EXPECT_EQ(display->useMessageText->text(), "Open");
    EXPECT_EQ(display->nameText->color(), engine::Color::green);
    EXPECT_TRUE(Active(display->reticleInRange));
    EXPECT_FALSE(Active(display->reticleOutOfRange));

    // Unchanged range: no refresh, so a colour set meanwhile stays.
    display->nameText->setColor(engine::Color::white);
    // White is neither range colour, so if it survives three frames, nothing was redrawn.
    engine::Runtime::step(3);
    EXPECT_EQ(display->nameText->color(), engine::Color::white);
    // At depth 8 the box is still on the view axis and stays selected, but lies beyond its limit
    // of 5.
    chest->transform()->setPosition(Vector3(0, 0, 8));
    engine::Runtime::step(2);
    EXPECT_EQ(display->nameText->color(), engine::Color::red);
    EXPECT_EQ(display->useMessageText->color(), engine::Color::red);
    EXPECT_FALSE(Active(display->reticleInRange));
    EXPECT_TRUE(Active(display->reticleOutOfRange));

    // The box is 1 wide, so at x = 5 it is off the axis altogether: this is a deselection, not a
    // range change.
    chest->transform()->setPosition(Vector3(5, 0, 8));
    engine::Runtime::step(2);
    EXPECT_EQ(display->usable(), nullptr);
    EXPECT_FALSE(Active(display->mainGraphic));
    EXPECT_FALSE(Active(display->nameText));
    EXPECT_FALSE(Active(display->reticleOutOfRange));
}

// The target goes while the ray is still on it: the selector deselects it (as none, for it is
// gone), and the widget-kit display, which keeps what it shows until told, drops the name, hint
// and reticle.
TEST_F(UnityUIDisplayTest, ATargetWhoseUsableIsDestroyedIsDeselectedAndItsDisplayHidden) {
    NGUISelectorDisplay* display = WidgetKitDisplay();
    testing::EventLog events;
    events.Listen(*selector);
    const auto shown = [](const auto& w) { return w->gameObject()->activeSelf(); };
    // The four cases pair both ways of losing the Usable with both settings of raycastAll, as the
    // selector must notice the loss with either.
    struct Case {
        const char* how;
        bool raycastAll;
        bool wholeObject;
    } cases[] = {{"the object destroyed", false, true},
                 {"only its Usable removed", false, false},
                 {"the object destroyed, every hit looked at", true, true},
                 {"only its Usable removed, every hit looked at", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        selector->raycastAll = c.raycastAll;
        // The selector and the log are shared by the cases, so earlier events must not count
        // towards this one.
        events.events.clear();
        engine::GameObject* chest = Box("Chest", 3, true);
        engine::Runtime::step(2);
        ASSERT_EQ(display->nameLabel->text(), "Chest");
        ASSERT_TRUE(shown(display->reticleInRange));
        if (c.wholeObject)
            engine::Object::Destroy(chest);
        else
            engine::Object::Destroy(chest->GetComponent<Usable>());
        engine::Runtime::step(2);
        // The whole list is compared, so a second deselection or a repeated selection would fail
        // too. The name is "none" because the event passes null once the Usable is gone.
        EXPECT_EQ(events.events, (std::vector<std::string>{"+Chest", "-none"}));
        EXPECT_EQ(selector->CurrentUsable(), nullptr);
        EXPECT_EQ(selector->selection(), nullptr);
        EXPECT_FALSE(shown(display->mainGraphic));
        EXPECT_FALSE(shown(display->nameLabel));
        EXPECT_FALSE(shown(display->useMessageLabel));
        EXPECT_FALSE(shown(display->reticleInRange));
        // When only the Usable was removed the box still stands on the axis, where the next case
        // puts its own. The step after this lets the destruction take effect before that box is
        // made.
        if (!c.wholeObject) engine::Object::Destroy(chest);
        engine::Runtime::step();
    }
}

TEST_F(UnityUIDisplayTest, ATargetsOwnDisplayShowsInsteadOfThePanel) {
    Elements();
    auto* display = player->AddComponent<UnityUISelectorDisplay>();
    engine::GameObject* chest = Box("Chest", 3, true);
    engine::GameObject* own = engine::GameObject::Create("Own Display");
    // The display sits on a child of the target, which is enough because the selection searches
    // the target's children for it.
    own->transform()->SetParent(chest->transform(), false);
    auto* ownCanvas = own->AddComponent<engine::Canvas>();
    auto* perTarget = own->AddComponent<UsableUnityUI>();
    auto* ownHint = engine::GameObject::Create("Own Hint")->AddComponent<engine::Text>();
    ownHint->transform()->SetParent(own->transform(), false);
    perTarget->useMessageText = engine::Ref<engine::Text>(ownHint);
    engine::Runtime::step(2);
    EXPECT_EQ(display->usableUnityUI(), perTarget);
    EXPECT_TRUE(ownCanvas->enabled());
    // The chest has no message of its own, so the default taken from the selector is handed to its
    // display.
    EXPECT_EQ(ownHint->text(), SelectorTexts::DefaultUseMessage);
    EXPECT_FALSE(Active(display->mainGraphic)) << "the player's panel stays hidden";
    chest->transform()->setPosition(Vector3(5, 0, 3));
    engine::Runtime::step(2);
    // Deselecting hides the target's display by disabling its canvas; the reference is dropped as
    // well, so the next target starts without it.
    EXPECT_FALSE(ownCanvas->enabled());
    EXPECT_EQ(display->usableUnityUI(), nullptr);
}

TEST_F(UnityUIDisplayTest, AConversationHidesThePanelWhichComesBackOnlyWithATarget) {
    Elements();
    LoadFixtureDatabase();
    auto* display = player->AddComponent<UnityUISelectorDisplay>();
    engine::GameObject* guard = Box("Guard", 3, true);
    engine::Runtime::step(2);
    ASSERT_TRUE(Active(display->mainGraphic));
    // The player is the actor here and carries the display, so the conversation messages reach it.
    DialogueManager::StartConversation("Greeting", player->transform(), guard->transform());
    engine::Runtime::step();
    EXPECT_FALSE(Active(display->mainGraphic));
    DialogueManager::StopConversation();
    engine::Runtime::step();
    // The guard remained the target throughout, so ShowControls still has something to show when
    // the conversation ends.
    EXPECT_TRUE(Active(display->mainGraphic));

    DialogueManager::StartConversation("Greeting", player->transform(), guard->transform());
    engine::Runtime::step();
    // Moving the guard off the axis during the conversation clears the stored target. The end
    // message then finds none, and ShowControls returns before it activates anything.
    guard->transform()->setPosition(Vector3(5, 0, 3));
    engine::Runtime::step(2);
    DialogueManager::StopConversation();
    engine::Runtime::step();
    EXPECT_FALSE(Active(display->mainGraphic)) << "no target left";
}

TEST_F(UnityUIDisplayTest, DisablingTurnsTheBuiltInGuiOnEvenIfItWasOffAndReEnablingSubscribesOnce) {
    Elements();
    // Off before the display arrives, so the check after disabling shows that the earlier value is
    // not restored, in contrast to SelectorFollowTarget.
    selector->useDefaultGUI = false;
    auto* display = player->AddComponent<UnityUISelectorDisplay>();
    engine::Runtime::step();
    display->setEnabled(false);
    EXPECT_TRUE(selector->useDefaultGUI);
    // A count of 0 shows that the delegates built for the removal match those that were added.
    EXPECT_EQ(selector->SelectedUsableObject.count(), 0);
    // Connecting again after each disable must not pile up handlers; otherwise one selection would
    // be handled several times.
    display->setEnabled(true);
    display->setEnabled(false);
    display->setEnabled(true);
    EXPECT_FALSE(selector->useDefaultGUI);
    EXPECT_EQ(selector->SelectedUsableObject.count(), 1);
    EXPECT_EQ(selector->DeselectedUsableObject.count(), 1);
}

// --- Widget-kit display ---

TEST_F(UnityUIDisplayTest, TheWidgetKitDisplayShowsNameAndHintAndSwapsReticlesEveryFrame) {
    // This display gets its controls directly, so the scene needs no shared elements.
    NGUISelectorDisplay* display = WidgetKitDisplay();
    engine::GameObject* chest = Box("Chest", 3, true, 5.0f);
    engine::Runtime::step(2);
    EXPECT_EQ(display->nameLabel->text(), "Chest");
    EXPECT_EQ(display->useMessageLabel->text(), SelectorTexts::DefaultUseMessage);
    EXPECT_TRUE(display->reticleInRange->gameObject()->activeSelf());
    EXPECT_FALSE(display->reticleOutOfRange->gameObject()->activeSelf());
    // Beyond the limit of 5 but still on the axis, so the target stays selected and only the
    // reticles change places.
    chest->transform()->setPosition(Vector3(0, 0, 8));
    engine::Runtime::step(2);
    EXPECT_FALSE(display->reticleInRange->gameObject()->activeSelf());
    EXPECT_TRUE(display->reticleOutOfRange->gameObject()->activeSelf());
    chest->transform()->setPosition(Vector3(5, 0, 8));
    engine::Runtime::step(2);
    EXPECT_FALSE(display->mainGraphic->gameObject()->activeSelf());
    EXPECT_FALSE(display->nameLabel->gameObject()->activeSelf());
    EXPECT_FALSE(display->reticleOutOfRange->gameObject()->activeSelf());
    // The target is already gone here, so this checks only that the built-in GUI is given back.
    display->setEnabled(false);
    EXPECT_TRUE(selector->useDefaultGUI);
}

}  // namespace
}  // namespace dialogue
