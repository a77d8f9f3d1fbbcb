// The rating prompt's game side: one prompt across scenes, the launch's hand-over on the phone
// only, the settings as they cross, and an answer coming back through the engine's message
// entry on the next frame.

#include <string>

#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/input/InputInjection.h"
#include "engine/scene/SceneManager.h"
#include "shell/native/AppRater.h"
#include "shell/native/RatePrompt.h"
#include "shell/native/RecordingRatePlatform.h"
#include "shell/scene/SmallGameScripts.h"
#include "shell/tests/ShellFixture.h"

namespace game::testing {
namespace {

using namespace engine;
using native::AppRater;

// Each test starts with a fresh shared rater wired to a recording platform, the three answer
// handlers cleared and the application posing as an iPhone. All of these are static state, so what
// one test leaves behind would otherwise reach the next.
class RatePromptTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        AppRater::ResetShared();
        AppRater::SetSharedPlatform(&phone);
        RatePrompt::OnReviewNow = nullptr;
        RatePrompt::OnReviewLater = nullptr;
        RatePrompt::OnNeverRemind = nullptr;
        Application::setPlatform(RuntimePlatform::IPhonePlayer);
    }
    void TearDown() override {
        // The shared platform is a bare pointer to the fixture's own member, so it is taken back
        // before phone is destroyed.
        AppRater::SetSharedPlatform(nullptr);
        AppRater::ResetShared();
        ShellTest::TearDown();
    }
    static RatePrompt* Prompt(const std::string& name, RatePromptSettings settings = {}) {
        auto* prompt = GameObject::Create(name)->AddComponent<RatePrompt>();
        // The settings arrive after AddComponent, so the tests count on the prompt reading them
        // later, when it hands over to the native side.
        prompt->setSettings(std::move(settings));
        return prompt;
    }
    native::RecordingRatePlatform phone;
};

TEST_F(RatePromptTest, TwoScenesWithAPromptKeepTheFirst) {
    RatePrompt* first = Prompt("First");
    // The second prompt is made by the scene's own builder, under another name, so the prompt that
    // stays is picked by being first and not by its name.
    SceneManager::RegisterScene("Second", [] { Prompt("Other"); });
    SceneManager::LoadScene("Second");
    Runtime::step(2);
    const auto prompts = Object::FindObjectsOfType<RatePrompt>();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], first);
    EXPECT_EQ(RatePrompt::Instance.get(), first);
}

TEST_F(RatePromptTest, SharedFindsOrCreatesOnceUnderTheFixedName) {
    RatePrompt& made = RatePrompt::Shared();
    EXPECT_EQ(made.gameObject()->name(), RatePrompt::kObjectName);
    EXPECT_EQ(&RatePrompt::Shared(), &made);
    EXPECT_EQ(Object::FindObjectsOfType<RatePrompt>().size(), 1u);
}

TEST_F(RatePromptTest, TheSettingsCrossAsTheNativeSideReadsThem) {
    const struct {
        int stored;
        // A stored value is a zero-based choice: 0 crosses as 1 and 9 as 10, while 12 and -1 lie
        // outside the choices and cross as 0.
        int steps;
    } steps[] = {{0, 1}, {9, 10}, {12, 0}, {-1, 0}};
    for (const auto& s : steps) EXPECT_EQ(RatePrompt::StepsOf(s.stored), s.steps) << s.stored;
    RatePromptSettings settings;
    // The two flags cross inverted, with 0 standing for yes: ShowEachTime at 1 becomes false and
    // AutoShow at 0 becomes true.
    settings.ShowEachTime = 1;
    settings.AutoShow = 0;
    settings.DaysUntilPrompt = 9;
    settings.LaunchesUntilPrompt = 12;
    const RatePromptLaunch launch = RatePrompt::LaunchOf(settings);
    EXPECT_FALSE(launch.showEachTime);
    EXPECT_TRUE(launch.autoShow);
    EXPECT_EQ(launch.days, 10);
    EXPECT_EQ(launch.launches, 0);
    EXPECT_FALSE(launch.offerNever);
}

TEST_F(RatePromptTest, OfferNeverDecidesTheButtonsTheNativeSideShows) {
    for (const bool offerNever : {false, true}) {
        // The second pass needs an empty scene, a new rater and no recorded alerts, or it would
        // count the first pass's prompt as its own.
        Reset();
        AppRater::ResetShared();
        phone.alerts.clear();
        RatePromptSettings settings;
        settings.AppId = "42";
        settings.OfferNever = offerNever;
        // An empty caption must not drop the button: with OfferNever set, a third button is still
        // expected, with empty text.
        settings.NeverButtonText = "";
        Prompt("Scene prompt", settings);
        // Five frames of 0.05 s end at 0.25 s, short of the 0.3 s delay; the two frames run below
        // reach 0.35 s and pass it.
        RunFor(0.25f, 0.05f);
        EXPECT_EQ(AppRater::SharedController().buttonCount, 0) << "nothing crosses before 0.3 s";
        RunFor(0.1f, 0.05f);
        const AppRater& rater = AppRater::SharedController();
        EXPECT_EQ(rater.buttonCount, offerNever ? 3 : 2);
        EXPECT_EQ(rater.objectName, "Scene prompt");
        EXPECT_EQ(rater.numberOfDays, 1);
        ASSERT_EQ(phone.alerts.size(), 1u) << "a first launch at one launch asks";
        EXPECT_EQ(phone.alerts[0].buttons.size(), offerNever ? 3u : 2u);
        if (offerNever) {
            EXPECT_EQ(phone.alerts[0].buttons[2], "");
        }
    }
}

TEST_F(RatePromptTest, OffThePhoneNothingNativeIsCalled) {
    Application::setPlatform(RuntimePlatform::Android);
    Prompt("Prompt");
    // A full second is well past the 0.3 s delay, so an untouched rater means the hand-over was
    // left out and not merely late.
    RunFor(1.0f, 0.05f);
    RatePrompt::ShowReviewAlert();
    RatePrompt::OpenRatingPage();
    EXPECT_EQ(AppRater::SharedController().buttonCount, 0);
    EXPECT_EQ(phone.synchronizeCount, 0);
    EXPECT_TRUE(phone.alerts.empty());
    EXPECT_TRUE(phone.openedURLs.empty());
}

TEST_F(RatePromptTest, AnAnswerReachesTheHandlerThroughTheMessageEntryOnTheNextFrame) {
    int now = 0, later = 0;
    RatePrompt::OnReviewNow = [&] { ++now; };
    RatePrompt::OnReviewLater = [&] { ++later; };
    RatePromptSettings settings;
    settings.AppId = "42";
    Prompt("Prompt", settings);
    RunFor(0.35f, 0.05f);
    // Button 0 is the answer that reaches OnReviewNow and opens the rating page; button 1, pressed
    // further down, is the one for later.
    ASSERT_TRUE(phone.PressAlertButton(0));
    EXPECT_EQ(now, 0) << "delivered on the main loop, not at once";
    Runtime::step();
    EXPECT_EQ(now, 1);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(phone.openedURLs.size(), 1u);
    RatePrompt::ShowReviewAlert();
    // The recorder keeps earlier alerts, so the second prompt shows as a count of two.
    ASSERT_EQ(phone.alerts.size(), 2u);
    phone.PressAlertButton(1);
    Runtime::step();
    EXPECT_EQ(later, 1);
}

TEST_F(RatePromptTest, TheTestButtonShowsThePromptWhenPressed) {
    RatePromptSettings settings;
    settings.ShowEachTime = 1;
    // A stored 9 crosses as ten launches, so the first launch stays below the limit and no prompt
    // appears by itself.
    settings.LaunchesUntilPrompt = 9;
    settings.DaysUntilPrompt = 9;
    Prompt("Prompt", settings);
    GameObject::Create("Test button")->AddComponent<RatePromptTestButton>();
    RunFor(0.4f, 0.05f);
    EXPECT_TRUE(phone.alerts.empty()) << "one launch of ten asks nothing";
    // The settings above give no AppId, so the id found here comes from the test button component.
    EXPECT_EQ(AppRater::SharedController().appId, RatePromptTestButton::kStoreId);
    // A press inside the button at (10, 70), 100 x 60, in GUI coordinates (y down).
    InputInjection::SetMousePosition({60.0f, static_cast<float>(Screen::height()) - 100.0f, 0.0f});
    // Mouse y counts up from the bottom, so height - 100 is 100 from the top, within the button's
    // 70 to 130; x 60 is within 10 to 110.
    InputInjection::PressMouseButton(0);
    Runtime::step();
    InputInjection::ReleaseMouseButton(0);
    Runtime::step();
    EXPECT_EQ(phone.alerts.size(), 1u);
}

}  // namespace
}  // namespace game::testing
