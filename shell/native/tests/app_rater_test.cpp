// The rating controller on the recording platform: the launch count and the waiting period, the
// never and rated memories, reachability, the system review request, the alert's buttons and
// answers, the rating-page addresses and a refused id.

#include <string>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/prefs/UserDefaults.h"
#include "engine/testing/EngineTest.h"
#include "shell/native/AppRater.h"
#include "shell/native/RecordingRatePlatform.h"

namespace game::native {
namespace {

using engine::UserDefaults;
namespace flags = reachability_flags;
using Message = RecordingRatePlatform::Message;

// Each test gets its own controller and platform, while the memories under test live in the
// engine's user defaults, which every RecordingRatePlatform shares.
class AppRaterTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tests read the recorded messages instead of delivering them to a game object.
        platform.forwardMessages = false;
    }
    // Set up as the game side does at launch.
    void Launch(int days, int launches, bool autoShow = true, bool showEachTime = false, int buttons = 2) {
        rater.appId = "123456";
        rater.reviewTitle = "Rate";
        rater.reviewMessage = "Please";
        rater.reviewNowTitle = "Now";
        rater.reviewLaterTitle = "Later";
        rater.neverRemindTitle = "Never";
        rater.objectName = "Prompt";
        rater.buttonCount = buttons;
        rater.numberOfDays = days;
        rater.numberOfGamePlays = launches;
        rater.shouldAutoShow = autoShow;
        rater.shouldShowEachTime = showEachTime;
        // Runs last, once the properties it decides by are in place. Calling Launch again on the
        // same controller plays the next start of the app.
        rater.setUp();
    }
    // Declared before `rater`, which holds its address: members are built in this order and
    // destroyed in reverse, so the pointer stays valid for the controller's whole life.
    RecordingRatePlatform platform;
    AppRater rater{&platform};
};

TEST_F(AppRaterTest, TheFirstLaunchStoresTheTimeCountsOnePromptsAndResetsBoth) {
    // No time has passed, so the one-day period cannot ask; the count going from 0 to 1 meets the
    // target of 1.
    Launch(1, 1);
    ASSERT_EQ(platform.alerts.size(), 1u);
    EXPECT_EQ(platform.alerts[0].title, "Rate");
    EXPECT_EQ(platform.alerts[0].buttons, (std::vector<std::string>{"Now", "Later"}));
    EXPECT_EQ(platform.alerts[0].tag, 10);
    // Stored, counted, then reset by the prompt; every write synchronised.
    EXPECT_EQ(UserDefaults::DoubleForKey(rate_keys::LastTime), 0.0);
    EXPECT_EQ(UserDefaults::IntegerForKey(rate_keys::GamePlayCount), 0);
    // Two writes store the time and the count of 1, two more put both back to 0.
    EXPECT_EQ(platform.synchronizeCount, 4);
}

// The clock stands still, so the 30 days never pass and only the count can ask: launches one and
// two leave it at 1 and 2, and the third reaches 3.
TEST_F(AppRaterTest, LaunchesAreCountedUntilTheTargetAndAPeriodRunsFromTheFirst) {
    Launch(30, 3);
    Launch(30, 3);
    EXPECT_TRUE(platform.alerts.empty());
    EXPECT_EQ(UserDefaults::IntegerForKey(rate_keys::GamePlayCount), 2);
    EXPECT_EQ(UserDefaults::DoubleForKey(rate_keys::LastTime), platform.now);
    Launch(30, 3);
    EXPECT_EQ(platform.alerts.size(), 1u);
    // Emptied so that the next check sees only the alert of the launch with target 0.
    platform.alerts.clear();
    Launch(30, 0);
    EXPECT_EQ(platform.alerts.size(), 1u) << "zero launches asks every time";
}

// The target of 100 launches keeps the count out of the way. Two days are 172800 seconds: at
// exactly that age nothing is asked, at 172801 the alert appears, so the comparison is strict.
TEST_F(AppRaterTest, ExactlyTheDaysDoNotAskByTimeOneSecondMoreDoes) {
    Launch(2, 100);
    const double started = UserDefaults::DoubleForKey(rate_keys::LastTime);
    platform.now = started + 2 * 86400.0;
    Launch(2, 100);
    EXPECT_TRUE(platform.alerts.empty());
    platform.now += 1.0;
    Launch(2, 100);
    EXPECT_EQ(platform.alerts.size(), 1u);
}

TEST_F(AppRaterTest, AfterNeverOnlyShowEachTimeAsksAndNothingIsCounted) {
    UserDefaults::SetBool(rate_keys::NeverRate, true);
    Launch(1, 1);
    EXPECT_TRUE(platform.alerts.empty());
    // HasKey is used because a missing key also reads as 0; only this tells "never written" from
    // "written and reset".
    EXPECT_FALSE(UserDefaults::HasKey(rate_keys::LastTime));
    EXPECT_FALSE(UserDefaults::HasKey(rate_keys::GamePlayCount));
    Launch(1, 1, true, true);
    EXPECT_EQ(platform.alerts.size(), 1u);
    EXPECT_EQ(UserDefaults::IntegerForKey(rate_keys::GamePlayCount), 0) << "not counted, only reset by the prompt";
    // The two memories are swapped so that the rated one is tested alone. The expected size stays
    // 1 because the earlier alert is still in the list.
    UserDefaults::SetBool(rate_keys::NeverRate, false);
    UserDefaults::SetBool(rate_keys::AppRated, true);
    Launch(1, 1);
    EXPECT_EQ(platform.alerts.size(), 1u) << "a rated app is not asked again";
}

// Days and launches stay at 0, a setting that would otherwise ask at once, so a missing alert
// comes from the condition in the row. As writes are synchronised, a synchronize count of 0 shows
// that nothing was stored either.
TEST_F(AppRaterTest, WithoutNetworkOrAutoShowNothingIsCountedOrAsked) {
    const struct {
        const char* what;
        bool canCreate;
        std::optional<std::uint32_t> flags;
        bool autoShow;
    } cases[] = {
        {"no reference", false, flags::Reachable, true},
        {"flags unreadable", true, std::nullopt, true},
        {"not reachable", true, flags::IsWWAN, true},
        {"needs a connection", true, flags::Reachable | flags::ConnectionRequired, true},
        {"auto-show off", true, flags::Reachable, false},
    };
    for (const auto& c : cases) {
        // A new platform for each row starts its records empty.
        RecordingRatePlatform quiet;
        quiet.canCreateReachability = c.canCreate;
        quiet.internetFlags = c.flags;
        AppRater local(&quiet);
        local.buttonCount = 2;
        local.shouldAutoShow = c.autoShow;
        local.setUp();
        EXPECT_TRUE(quiet.alerts.empty()) << c.what;
        EXPECT_EQ(quiet.synchronizeCount, 0) << c.what;
    }
}

// Without Reachable the other bits do not help. ConnectionRequired turns the answer to false
// unless the connection can come up by itself (on traffic or on demand, with no intervention
// required) or the link is IsWWAN. The local WiFi answer is true only in the row with both
// Reachable and IsDirect.
TEST_F(AppRaterTest, TheFlagWordsStatus) {
    const struct {
        std::uint32_t word;
        bool network;
        bool localWiFi;
    } cases[] = {
        {0, false, false},
        {flags::Reachable, true, false},
        {flags::Reachable | flags::IsDirect, true, true},
        {flags::Reachable | flags::ConnectionRequired, false, false},
        {flags::Reachable | flags::ConnectionRequired | flags::ConnectionOnTraffic, true, false},
        {flags::Reachable | flags::ConnectionRequired | flags::ConnectionOnDemand | flags::InterventionRequired, false,
         false},
        {flags::Reachable | flags::ConnectionRequired | flags::IsWWAN, true, false},
        {flags::IsDirect | flags::IsWWAN, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NetworkStatusForFlags(c.word), c.network) << c.word;
        EXPECT_EQ(LocalWiFiStatusForFlags(c.word), c.localWiFi) << c.word;
    }
    // The platform's default word also has IsDirect; without it the local WiFi query says no
    // although Reachable is set.
    platform.localWiFiFlags = flags::Reachable;
    EXPECT_FALSE(AppRaterReachability::ReachabilityForLocalWiFi(&platform)->CurrentReachabilityStatus());
    platform.internetFlags = flags::Reachable | flags::ConnectionRequired;
    EXPECT_TRUE(AppRaterReachability::ReachabilityForInternetConnection(&platform)->ConnectionRequired());
    engine::LogCapture log;
    // With a null platform there is no reference to ask, so the two queries log one error each,
    // which makes the 2 expected below.
    const AppRaterReachability unbound(nullptr, ReachabilityTarget::InternetConnection, false);
    EXPECT_FALSE(unbound.CurrentReachabilityStatus());
    EXPECT_FALSE(unbound.ConnectionRequired());
    EXPECT_EQ(log.count(engine::LogType::Error), 2);
}

// "10.3.1" reads as 10.3 and so meets the limit. At "10.2" the page is opened even though the
// review request is still marked available, so both the version and the availability have to
// agree.
TEST_F(AppRaterTest, FromTenThreeWithTheReviewRequestTheRatedKeyIsSetAndNoAlertShown) {
    platform.systemVersion = "10.3.1";
    platform.reviewRequestAvailable = true;
    Launch(1, 1);
    EXPECT_EQ(platform.reviewRequests, 1);
    EXPECT_TRUE(platform.alerts.empty());
    EXPECT_TRUE(UserDefaults::BoolForKey(rate_keys::AppRated));
    platform.systemVersion = "10.2";
    // The launch above has already set the rated key; the forced call acts regardless of it.
    rater.openURLForced();
    EXPECT_EQ(platform.openedURLs.size(), 1u) << "below 10.3 the rating page is opened";
    platform.systemVersion = "11.0";
    rater.openURLForced();
    // One request from the launch and one from this call.
    EXPECT_EQ(platform.reviewRequests, 2);
}

TEST_F(AppRaterTest, TheButtonsSendTheirAnswersAndKeepTheirMemories) {
    const struct {
        int index;
        const char* answer;  // none: nothing sent
        bool opened;
        bool rated;
        bool never;
    } cases[] = {
        {0, "ReviewNowPressed", true, true, false},
        {1, "ReviewLaterPressed", false, false, false},
        {2, "NeverRemindPressed", false, false, true},
        {3, nullptr, false, false, false},
    };
    for (const auto& c : cases) {
        // The user defaults outlast the loop's local platform and controller, so a memory left by
        // the row before would spoil this one.
        UserDefaults::RemoveObjectForKey(rate_keys::AppRated);
        UserDefaults::RemoveObjectForKey(rate_keys::NeverRate);
        RecordingRatePlatform phone;
        phone.forwardMessages = false;
        AppRater local(&phone);
        local.appId = "42";
        local.objectName = "Prompt";
        local.buttonCount = 3;
        // Called without setUp: the button count is enough to build the alert. Three buttons have
        // indices 0 to 2, so index 3 in the last row matches none of them and must change nothing.
        local.showReviewAlert();
        ASSERT_EQ(phone.alerts.at(0).buttons.size(), 3u);
        ASSERT_TRUE(phone.PressAlertButton(c.index));
        if (c.answer)
            EXPECT_EQ(phone.messages, (std::vector<Message>{{"Prompt", c.answer, ""}})) << c.index;
        else
            EXPECT_TRUE(phone.messages.empty());
        // The default version, 9.3, has no review request, so rating now opens the page.
        EXPECT_EQ(phone.openedURLs.size(), c.opened ? 1u : 0u) << c.index;
        EXPECT_EQ(UserDefaults::BoolForKey(rate_keys::AppRated), c.rated) << c.index;
        EXPECT_EQ(UserDefaults::BoolForKey(rate_keys::NeverRate), c.never) << c.index;
        // Button 0 with the alert's own tag, 10, would open the page, so an unchanged number of
        // addresses shows that tag 9 was turned away.
        local.AlertButtonClicked(9, 0);
        EXPECT_EQ(phone.openedURLs.size(), c.opened ? 1u : 0u) << "another tag is ignored";
    }
}

TEST_F(AppRaterTest, APromptBeforeSetUpOrWithAnOddButtonCountShowsNoAlert) {
    // 0 is the count a new controller holds; 1 and 4 lie just outside the two and three buttons
    // that do give an alert.
    for (const int buttons : {0, 1, 4}) {
        rater.buttonCount = buttons;
        rater.showReviewAlert();
    }
    EXPECT_TRUE(platform.alerts.empty());
}

// The version is passed in, so the platform's own plays no part. 8.0 and 7.1 use storeHost with
// different paths, and 6.9 uses olderStoreHost. The hosts are replaced to show that the address
// takes them from the properties.
TEST_F(AppRaterTest, TheThreeAddressTemplates) {
    rater.appId = "987";
    rater.storeHost = "store.test";
    rater.olderStoreHost = "old.test";
    EXPECT_EQ(rater.RatingAddress(8.0),
              "itms-apps://store.test/WebObjects/MZStore.woa/wa/viewContentsUserReviews"
              "?id=987&onlyLatestVersion=true&pageNumber=0&sortOrdering=1&type=Purple+Software");
    EXPECT_EQ(rater.RatingAddress(7.1), "itms-apps://store.test/app/id987");
    EXPECT_EQ(rater.RatingAddress(6.9),
              "itms-apps://old.test/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=987");
    EXPECT_DOUBLE_EQ(VersionNumber("10.3.1"), 10.3);
    EXPECT_DOUBLE_EQ(VersionNumber("7"), 7.0);
    EXPECT_DOUBLE_EQ(VersionNumber("beta"), 0.0);
}

TEST_F(AppRaterTest, AnIdThatIsNotAllDigitsIsRefusedAndNothingOpened) {
    // The id goes into the address as it is, so "12&x=1" would add a parameter of its own. The
    // empty id has no wrong character but is refused as well.
    for (const char* id : {"12&x=1", "", "12 34", "../app"}) {
        // A new capture for each id, so the error found belongs to this id and not to the one
        // before.
        engine::LogCapture log;
        rater.appId = id;
        rater.buttonCount = 2;
        rater.objectName = "Prompt";
        rater.showReviewAlert();
        platform.PressAlertButton(0);
        EXPECT_TRUE(platform.openedURLs.empty()) << id;
        EXPECT_TRUE(log.contains(engine::LogType::Error, "not all digits")) << id;
        EXPECT_FALSE(UserDefaults::BoolForKey(rate_keys::AppRated)) << "not opened, not rated: " << id;
    }
    // The platform is shared by the whole loop: four ids, one answer each.
    EXPECT_EQ(platform.messages.size(), 4u) << "the answer still reaches the game";
}

}  // namespace
}  // namespace game::native
