// The game's small scripts: the relay, the antialiasing buttons, the delayed load, the slider on
// the children's animation speed, the rotation keeper, the event that removes its object, and
// the rating prompt's test button.

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/device/QualitySettings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgetkit/EventDelegate.h"
#include "engine/widgetkit/UIProgressBar.h"
#include "shell/native/RatePrompt.h"
#include "shell/scene/SmallGameScripts.h"
#include "shell/settings/PreferenceKeys.h"
#include "shell/tests/ShellFixture.h"

namespace game::testing {
namespace {

using namespace engine;
namespace keys = PreferenceKeys;

// Lives outside the fixture, so entries outlast a single test; SetUp empties it, or a size check
// would also count messages heard in earlier tests.
std::vector<std::string> heard;

class Hearer : public MonoBehaviour {
public:
    // Registers the handler under the same string the relay test puts in MessageName, which is the
    // only link between the two.
    static void Describe(reflection::ClassBuilder<Hearer, MonoBehaviour>& c) { c.method("Wake", &Hearer::Wake); }
    // The object's name goes in front, so an entry shows who received the message as well as that
    // it arrived: "Door.Wake".
    void Wake() { heard.push_back(name() + ".Wake"); }
};

// The count is static so that it can still be read once the component and its object are gone.
struct DestroyCounter : MonoBehaviour {
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class SmallGameScripts : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        heard.clear();
        DestroyCounter::destroyed = 0;
    }
};

TEST_F(SmallGameScripts, TheRelaySendsItsMessageAndAnEmptyNameReachesNobodyQuietly) {
    GameObject* target = GameObject::Create("Door");
    target->AddComponent<Hearer>();
    auto* relay = GameObject::Create("Relay")->AddComponent<MessageRelay>();
    relay->Target = target;
    relay->MessageName = "Wake";
    relay->Relay();
    EXPECT_EQ(heard, std::vector<std::string>{"Door.Wake"});
    LogCapture log;
    // The size stays at the 1 left by the first call, and the capture, opened after that call,
    // must stay empty: an empty name is neither delivered nor logged.
    relay->MessageName = "";
    relay->Relay();
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(log.count(), 0);
}

TEST_F(SmallGameScripts, TheAntialiasingButtonsSwitchTheSameObjectsAndStoreTheirValue) {
    // One digit per object, 1 for active. Starting at "01" means the first press has to change
    // both objects.
    auto objects = Objects("01");
    auto* buttons = GameObject::Create("Buttons")->AddComponent<AntialiasingButtons>();
    buttons->ShowObject = objects[0].get();
    buttons->HideObject = objects[1].get();
    buttons->AntialiasingOn();
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Antialiasing), 1);
    EXPECT_EQ(States(objects), "10");
    // The states stay "10" rather than returning to "01": both buttons show and hide the same
    // pair, and only the quality setting and the stored value tell them apart. The repeated press
    // changes nothing more.
    buttons->AntialiasingOff();
    buttons->AntialiasingOff();
    EXPECT_EQ(QualitySettings::antiAliasing(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Antialiasing), 0);
    EXPECT_EQ(States(objects), "10");
}

TEST_F(SmallGameScripts, TheDelayedLoaderLoadsAfterTwoSecondsOfGameTime) {
    int loads = 0;
    SceneManager::RegisterScene(std::string(DelayedSceneLoader::kScene), [&] { ++loads; });
    GameObject::Create("Loader")->AddComponent<DelayedSceneLoader>();
    // At half speed 3.9 s of frames is 1.95 s of game time, just short of the two seconds; the
    // further 0.2 s brings it to 2.05 s. A loader counting unscaled time would already have loaded
    // at the first check.
    Time::setTimeScale(0.5f);
    RunFor(3.9f, 0.1f);
    EXPECT_EQ(loads, 0) << "1.95 s of game time";
    RunFor(0.2f, 0.1f);
    EXPECT_EQ(loads, 1);
}

TEST_F(SmallGameScripts, TheSliderSetsTheActiveChildrensSpeedFromTheNotifyingBar) {
    GameObject* root = GameObject::Create("Herd");
    auto* driver = root->AddComponent<SliderToChildren>();
    std::vector<Animator*> animators;
    for (const char* name : {"A", "B", "Off"}) {
        GameObject* child = GameObject::Create(name);
        child->transform()->SetParent(root->transform());
        animators.push_back(child->AddComponent<Animator>());
    }
    animators[2]->setEnabled(false);
    auto* bar = GameObject::Create("Slider")->AddComponent<UIProgressBar>();
    // The driver is given no reference to the bar, so the handler has to take the value from
    // whichever bar is notifying.
    bar->onChange.emplace_back(driver, "ApplySlider");
    bar->setValue(0.25f);
    // Both expected speeds lie on 2 - 1.5 * value: 0.25 gives 1.625 and 1.0 gives 0.5, so a higher
    // slider means slower animation.
    EXPECT_FLOAT_EQ(animators[0]->speed(), 1.625f);
    EXPECT_FLOAT_EQ(animators[1]->speed(), 1.625f);
    EXPECT_FLOAT_EQ(animators[2]->speed(), 1.0f) << "a disabled one is left";
    bar->setValue(1.0f);
    EXPECT_FLOAT_EQ(animators[0]->speed(), 0.5f);
}

TEST_F(SmallGameScripts, TheRotationKeeperHoldsItsWorldRotationUnderATurningParent) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    // Set before the keeper's first frame, because this is the world rotation it is expected to
    // hold.
    child->transform()->setRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    child->AddComponent<RotationKeeper>();
    Runtime::step();
    parent->transform()->Rotate(0.0f, 90.0f, 0.0f);
    // Until the next step the child has turned with its parent, which proves that the keeper has
    // something to undo.
    EXPECT_FALSE(child->transform()->rotation() == Quaternion::Euler(0.0f, 30.0f, 0.0f));
    Runtime::step();
    EXPECT_TRUE(child->transform()->rotation() == Quaternion::Euler(0.0f, 30.0f, 0.0f));
}

TEST_F(SmallGameScripts, EventThenDestroyFiredTwiceInvokesTwiceAndDestroysOnce) {
    GameObject* host = GameObject::Create("Bomb");
    auto* fire = host->AddComponent<EventThenDestroy>();
    int invoked = 0;
    fire->Action.AddListener(UnityEvent<>::Action::Lambda([&] { ++invoked; }));
    host->AddComponent<DestroyCounter>();
    // Turns false once the object is destroyed, so it can be tested after the raw pointer is no
    // longer usable.
    Ref<GameObject> watched = host;
    fire->Fire();
    RunFor(0.2f, 0.05f);
    // Comes 0.2 s after the first call. At 0.55 s the object must be gone; had this call restarted
    // the half second, it would live until 0.7 s.
    fire->Fire();
    EXPECT_EQ(invoked, 2);
    EXPECT_TRUE(watched);
    RunFor(0.35f, 0.05f);
    EXPECT_FALSE(watched) << "gone 0.5 s after the first call";
    // Runs well past 0.7 s, when a second removal started by the second call would fall due.
    RunFor(0.5f, 0.05f);
    EXPECT_EQ(DestroyCounter::destroyed, 1);
}

TEST_F(SmallGameScripts, TheRatingTestButtonGivesTheSharedPromptItsStoreId) {
    Application::setPlatform(RuntimePlatform::Android);
    GameObject::Create("Test button")->AddComponent<RatePromptTestButton>();
    Runtime::step();
    // Stops the test when there is no prompt, since the checks below go through the pointer.
    ASSERT_TRUE(RatePrompt::Instance);
    EXPECT_EQ(RatePrompt::Instance->AppId(), RatePromptTestButton::kStoreId);
    EXPECT_EQ(RatePrompt::Instance->gameObject()->name(), RatePrompt::kObjectName);
}

}  // namespace
}  // namespace game::testing
