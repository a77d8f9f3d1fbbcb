#pragma once
// The app-rating prompt's native controller, portable: it keeps its memory in the user defaults
// (when the waiting period began, the launches counted in it, whether the player refused for
// good or went to rate), decides at each set-up whether to ask, asks through the system's review
// request or its own alert, opens the store's rating page, and tells the game which button was
// pressed by a message to the object the game named. Everything reaches the phone through
// RatePlatform, on the main thread.
//
// The three entry points at the end are what the game side calls.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/native/RatePlatform.h"

namespace game::native {

namespace rate_keys {
inline constexpr std::string_view LastTime = "LastTime";            // double, 0: no period running
inline constexpr std::string_view GamePlayCount = "GamePlayCount";  // integer
inline constexpr std::string_view NeverRate = "NeverRate";          // bool
inline constexpr std::string_view AppRated = "AppRated_1";          // bool
}  // namespace rate_keys

namespace rate_messages {
inline constexpr std::string_view ReviewNow = "ReviewNowPressed";
inline constexpr std::string_view ReviewLater = "ReviewLaterPressed";
inline constexpr std::string_view NeverRemind = "NeverRemindPressed";
}  // namespace rate_messages

// A version text read as a number, as the system's float reading does: "10.3.1" is 10.3; text
// that does not start with a number is 0.
double VersionNumber(std::string_view version);

// The network status of a reachability flag word.
bool NetworkStatusForFlags(std::uint32_t flags);
bool LocalWiFiStatusForFlags(std::uint32_t flags);
bool ConnectionRequiredForFlags(std::uint32_t flags);

// One reachability reference. A reachability made without a platform has no reference: its
// queries log an error and answer "not reachable".
class AppRaterReachability {
public:
    // None when the system cannot make the reference.
    static std::unique_ptr<AppRaterReachability> ReachabilityForInternetConnection(RatePlatform* platform);
    static std::unique_ptr<AppRaterReachability> ReachabilityForLocalWiFi(RatePlatform* platform);

    AppRaterReachability(RatePlatform* platform, ReachabilityTarget target, bool localWiFi)
        : platform_(platform), target_(target), localWiFi_(localWiFi) {}

    bool CurrentReachabilityStatus() const;
    bool ConnectionRequired() const;

private:
    RatePlatform* platform_;
    ReachabilityTarget target_;
    bool localWiFi_;
};

class AppRater {
public:
    static constexpr int kAlertTag = 10;
    static constexpr double kSecondsPerDay = 86400.0;

    // The shared controller, made on first use; it answers through the shared platform.
    static AppRater& SharedController();
    // The platform the shared controller uses (none: the entry points log an error and do nothing).
    static void SetSharedPlatform(RatePlatform* platform);
    // A fresh shared controller, as at process start (tests).
    static void ResetShared();

    explicit AppRater(RatePlatform* platform) : platform_(platform) {}

    // Properties, set once per launch by AppRaterInit.
    std::string appId;
    std::string reviewTitle;
    std::string reviewMessage;
    std::string reviewNowTitle;
    std::string reviewLaterTitle;
    std::string neverRemindTitle;
    std::string objectName;
    int buttonCount = 0;
    int numberOfDays = 0;
    int numberOfGamePlays = 0;
    bool shouldShowEachTime = false;
    double lastTime = 0.0;
    bool shouldAutoShow = false;
    // The store's hosts in the rating-page addresses (configuration).
    std::string storeHost = "apps.store.invalid";
    std::string olderStoreHost = "legacy.store.invalid";

    void initialize() {}
    // Once per launch: counts the launch and asks when the period or the count is reached.
    void setUp();
    void showReviewAlert();
    // The alert's delegate callback: alerts of another tag are ignored.
    void AlertButtonClicked(int tag, int buttonIndex);
    void reviewNowPressed();
    // Opens the rating page; false, with an error logged, when the id is not all digits.
    bool openURL();
    void openURLForced();
    void reviewLaterPressed() {}
    void neverRemindMePressed();
    // The rating-page address for a system version; none for an id that is not all digits.
    std::optional<std::string> RatingAddress(double systemVersion) const;

    void saveTime(double time, std::string_view key);
    double loadTimeFromKey(std::string_view key);
    void saveGamePlayCount(std::int64_t count, std::string_view key);
    double loadGamePlayCountFromKey(std::string_view key);
    void saveNeverRate();
    bool getNeverRate();
    void saveAppRate();
    bool getAppRate();

private:
    bool ReviewRequestUsable();
    void SendAnswer(std::string_view method);

    RatePlatform* platform_;
};

// The game side's entry points. Strings are zero-terminated UTF-8; `neverTitle` may be null
// (two buttons). Without a shared platform they log an error and do nothing.
void AppRaterInit(const char* appId, const char* title, const char* message, const char* nowTitle,
                  const char* laterTitle, const char* neverTitle, bool showEachTime, int days, int launches,
                  bool autoShow, const char* objectName);
void AppRaterShowReviewAlert();
void AppRaterOpenURLForced();

}  // namespace game::native
