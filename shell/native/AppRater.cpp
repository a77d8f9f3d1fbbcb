/*
 * Decides when to ask the player for a rating and carries the request out. AppRaterInit fills the
 * single shared controller and runs setUp, which counts plays and days and calls showReviewAlert
 * when one of them is due. That uses the system's review request where it is usable and otherwise
 * an alert, whose answer returns through AlertButtonClicked. Counters and answers live in the
 * RatePlatform's store, so they carry over from one setUp to the next. The platform must be set
 * before the entry points are called, or they log an error and do nothing.
 */
#include "shell/native/AppRater.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Debug.h"

namespace game::native {

using engine::Debug;
namespace flags = reachability_flags;

namespace {

constexpr double kReviewRequestVersion = 10.3;
constexpr double kStoreAppVersion = 8.0;
constexpr double kAppPageVersion = 7.0;
constexpr std::string_view kAppIdMarker = "APP_ID";

// The explicit test for empty text is needed because all_of is true for an empty range. The lambda
// takes unsigned char since isdigit is undefined for negative values.
bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Replaces every occurrence of marker, which must not be empty. The search resumes behind the
// inserted text, so a replacement that contains the marker is not expanded again.
std::string Replace(std::string text, std::string_view marker, std::string_view with) {
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + with.size()))
        text.replace(at, marker.size(), with);
    return text;
}

// Returns a reference to the pointer so that SetSharedPlatform can assign through it. The platform
// is not owned here.
RatePlatform*& SharedPlatform() {
    static RatePlatform* platform = nullptr;
    return platform;
}

std::unique_ptr<AppRater>& SharedSlot() {
    static std::unique_ptr<AppRater> shared;
    return shared;
}

}  // namespace

// Reads the leading digits and those after the first dot as one decimal number and stops at the
// next other character: "9.3.5" gives 9.3 and "8" gives 8.0. Text that begins with neither a digit
// nor a dot gives 0, which counts as older than every threshold above.
double VersionNumber(std::string_view version) {
    double value = 0.0;
    std::size_t i = 0;
    for (; i < version.size() && std::isdigit(static_cast<unsigned char>(version[i])); ++i)
        value = value * 10.0 + (version[i] - '0');
    if (i < version.size() && version[i] == '.') {
        double scale = 0.1;
        for (++i; i < version.size() && std::isdigit(static_cast<unsigned char>(version[i])); ++i, scale /= 10.0)
            value += (version[i] - '0') * scale;
    }
    return value;
}

// The order of the tests matters. Not reachable always means no, and reachable without a required
// connection means yes. If a connection is required, it counts when it can come up by itself:
// Reachable, ConnectionRequired and ConnectionOnDemand together give true, but adding
// InterventionRequired gives false unless IsWWAN is set too.
bool NetworkStatusForFlags(std::uint32_t f) {
    if ((f & flags::Reachable) == 0) return false;
    if ((f & flags::ConnectionRequired) == 0) return true;
    if ((f & (flags::ConnectionOnDemand | flags::ConnectionOnTraffic)) != 0 && (f & flags::InterventionRequired) == 0)
        return true;
    return (f & flags::IsWWAN) != 0;
}

bool LocalWiFiStatusForFlags(std::uint32_t f) {
    return (f & flags::Reachable) != 0 && (f & flags::IsDirect) != 0;
}

bool ConnectionRequiredForFlags(std::uint32_t f) { return (f & flags::ConnectionRequired) != 0; }

// ---- AppRaterReachability -----------------------------------------------------------------------

std::unique_ptr<AppRaterReachability> AppRaterReachability::ReachabilityForInternetConnection(RatePlatform* platform) {
    // Callers must check for null, which is returned both without a platform and when the platform
    // cannot create this target.
    if (!platform || !platform->CanCreateReachability(ReachabilityTarget::InternetConnection)) return nullptr;
    return std::make_unique<AppRaterReachability>(platform, ReachabilityTarget::InternetConnection, false);
}

std::unique_ptr<AppRaterReachability> AppRaterReachability::ReachabilityForLocalWiFi(RatePlatform* platform) {
    if (!platform || !platform->CanCreateReachability(ReachabilityTarget::LocalWiFi)) return nullptr;
    // The true makes CurrentReachabilityStatus judge the flags by the local rule, where IsDirect
    // is needed as well as Reachable.
    return std::make_unique<AppRaterReachability>(platform, ReachabilityTarget::LocalWiFi, true);
}

bool AppRaterReachability::CurrentReachabilityStatus() const {
    if (!platform_) {
        Debug::LogError("currentNetworkStatus called with NULL reachabilityRef");
        return false;
    }
    const std::optional<std::uint32_t> read = platform_->ReachabilityFlags(target_);
    // Flags that cannot be read count as not reachable, without a log entry.
    if (!read) return false;
    return localWiFi_ ? LocalWiFiStatusForFlags(*read) : NetworkStatusForFlags(*read);
}

// False can also mean that there is no platform or that the flags could not be read, so it does
// not prove that a connection is up.
bool AppRaterReachability::ConnectionRequired() const {
    if (!platform_) {
        Debug::LogError("connectionRequired called with NULL reachabilityRef");
        return false;
    }
    const std::optional<std::uint32_t> read = platform_->ReachabilityFlags(target_);
    return read && ConnectionRequiredForFlags(*read);
}

// ---- AppRater -----------------------------------------------------------------------------------

AppRater& AppRater::SharedController() {
    std::unique_ptr<AppRater>& shared = SharedSlot();
    // Built on first use with the platform known at that moment. SetSharedPlatform updates a
    // controller that already exists.
    if (!shared) shared = std::make_unique<AppRater>(SharedPlatform());
    return *shared;
}

void AppRater::SetSharedPlatform(RatePlatform* platform) {
    SharedPlatform() = platform;
    if (SharedSlot()) SharedSlot()->platform_ = platform;
}

// Destroys the controller but keeps the platform. References obtained from SharedController
// earlier become invalid, and the next call builds a new controller.
void AppRater::ResetShared() { SharedSlot().reset(); }

// Counts this play and asks for a rating if one is due. Without a platform the reachability object
// is null, so the first return also protects the uses of platform_ further down.
void AppRater::setUp() {
    const auto internet = AppRaterReachability::ReachabilityForInternetConnection(platform_);
    // Tested before anything is counted, so a start without a network neither adds a play nor
    // begins the day count.
    if (!internet || !internet->CurrentReachabilityStatus()) return;
    if (!shouldAutoShow) return;
    // A player who has rated or refused is asked again only with shouldShowEachTime, and the
    // counters are left as they are.
    if (getNeverRate() || getAppRate()) {
        if (shouldShowEachTime) showReviewAlert();
        return;
    }
    const double started = loadTimeFromKey(rate_keys::LastTime);
    const double now = platform_->Now();
    const double elapsed = now - started;
    // A stored 0 means that no period is running, so this start begins one. That is also why the
    // test below requires started to be non-zero: measured from 0, the elapsed time would exceed
    // nearly any period.
    if (started == 0.0) saveTime(now, rate_keys::LastTime);
    const std::int64_t plays = static_cast<std::int64_t>(loadGamePlayCountFromKey(rate_keys::GamePlayCount)) + 1;
    saveGamePlayCount(plays, rate_keys::GamePlayCount);
    // Widened to 64 bits before multiplying, so a large number of days cannot overflow int. Three
    // days give 259200 seconds.
    const double period = static_cast<double>(static_cast<std::int64_t>(numberOfDays) * 86400);
    // Any one condition is enough. With numberOfGamePlays at 5, the fifth counted start asks even
    // if the days are not over, because plays already includes this start.
    if (shouldShowEachTime || (started != 0.0 && elapsed > period) || plays >= numberOfGamePlays) showReviewAlert();
}

bool AppRater::ReviewRequestUsable() {
    return VersionNumber(platform_->SystemVersion()) >= kReviewRequestVersion && platform_->ReviewRequestAvailable();
}

// Asks right away, without looking at the network, the counters or earlier answers. Those checks
// belong to setUp.
void AppRater::showReviewAlert() {
    if (!platform_) return;
    // Restarts both counts before asking, so a player who answers "later" gets a full new period.
    if (shouldAutoShow) {
        saveGamePlayCount(0, rate_keys::GamePlayCount);
        saveTime(0.0, rate_keys::LastTime);
    }
    if (ReviewRequestUsable()) {
        platform_->RequestReview();
        // No answer to the system request is read here, so making the request already counts as
        // rated and setUp stops asking.
        saveAppRate();
        return;
    }
    RateAlert alert{reviewTitle, reviewMessage, {reviewNowTitle, reviewLaterTitle}, kAlertTag};
    // The order of the buttons is fixed by AlertButtonClicked, which expects now, later and never
    // at 0, 1 and 2. The third is added only for a count of 3, and a count other than 2 or 3 shows
    // no alert.
    if (buttonCount == 3)
        alert.buttons.push_back(neverRemindTitle);
    else if (buttonCount != 2)
        return;
    platform_->ShowAlert(alert, *this);
}

// Ignores alerts with another tag and unknown indexes. For the rest it stores the choice first and
// then sends the message, so the receiver finds the flags already updated.
void AppRater::AlertButtonClicked(int tag, int buttonIndex) {
    if (tag != kAlertTag) return;
    switch (buttonIndex) {
        case 0:
            reviewNowPressed();
            SendAnswer(rate_messages::ReviewNow);
            break;
        case 1:
            reviewLaterPressed();
            SendAnswer(rate_messages::ReviewLater);
            break;
        case 2:
            neverRemindMePressed();
            SendAnswer(rate_messages::NeverRemind);
            break;
        default:
            break;
    }
}

void AppRater::SendAnswer(std::string_view method) { platform_->SendMessage(objectName, method, ""); }

void AppRater::reviewNowPressed() {
    // Rated only when the page could be opened: a refused id leaves the player to be asked again.
    if (openURL()) saveAppRate();
}

// Gives no address unless the id is all digits. The form depends on the system version: 8.0 and
// later get the review page, 7.1 gets the app's page, and 6.1 gets the review page on the older
// host.
std::optional<std::string> AppRater::RatingAddress(double systemVersion) const {
    if (!AllDigits(appId)) return std::nullopt;
    std::string address;
    if (systemVersion >= kStoreAppVersion)
        address = "itms-apps://" + storeHost +
                  "/WebObjects/MZStore.woa/wa/viewContentsUserReviews"
                  "?id=APP_ID&onlyLatestVersion=true&pageNumber=0&sortOrdering=1&type=Purple+Software";
    else if (systemVersion >= kAppPageVersion)
        address = "itms-apps://" + storeHost + "/app/idAPP_ID";
    else
        address = "itms-apps://" + olderStoreHost +
                  "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=APP_ID";
    return Replace(std::move(address), kAppIdMarker, appId);
}

// True means that the address was handed to the platform. Whether a page really opened is not
// known here.
bool AppRater::openURL() {
    const std::optional<std::string> address = RatingAddress(VersionNumber(platform_->SystemVersion()));
    if (!address) {
        Debug::LogError("App rating: the app id \"" + appId + "\" is not all digits; the rating page is not opened");
        return false;
    }
    platform_->OpenURL(*address);
    return true;
}

// Leaves the counters and the rated flag untouched, unlike the "now" button of the alert, so the
// regular prompts continue afterwards.
void AppRater::openURLForced() {
    if (ReviewRequestUsable())
        platform_->RequestReview();
    else
        openURL();
}

void AppRater::neverRemindMePressed() { saveNeverRate(); }

// Like the other save methods, it synchronizes after each write, so a value does not wait for a
// later save.
void AppRater::saveTime(double time, std::string_view key) {
    platform_->SetDouble(key, time);
    platform_->Synchronize();
}

double AppRater::loadTimeFromKey(std::string_view key) { return platform_->DoubleForKey(key); }

void AppRater::saveGamePlayCount(std::int64_t count, std::string_view key) {
    platform_->SetInteger(key, count);
    platform_->Synchronize();
}

double AppRater::loadGamePlayCountFromKey(std::string_view key) {
    return static_cast<double>(platform_->IntegerForKey(key));
}

void AppRater::saveNeverRate() {
    platform_->SetBool(rate_keys::NeverRate, true);
    platform_->Synchronize();
}

bool AppRater::getNeverRate() { return platform_->BoolForKey(rate_keys::NeverRate); }

void AppRater::saveAppRate() {
    platform_->SetBool(rate_keys::AppRated, true);
    platform_->Synchronize();
}

bool AppRater::getAppRate() { return platform_->BoolForKey(rate_keys::AppRated); }

// ---- Entry points -------------------------------------------------------------------------------

namespace {

// Building a std::string from a null pointer is undefined, so null becomes empty text.
std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

// Run first by each entry point, because most controller methods use platform_ without a check.
// The name passed in tells the log which call was dropped.
bool HasPlatform(std::string_view entry) {
    if (SharedPlatform()) return true;
    Debug::LogError(std::string(entry) + ": no platform for the app-rating controller; nothing done");
    return false;
}

}  // namespace

void AppRaterInit(const char* appId, const char* title, const char* message, const char* nowTitle,
                  const char* laterTitle, const char* neverTitle, bool showEachTime, int days, int launches,
                  bool autoShow, const char* objectName) {
    if (!HasPlatform("AppRaterInit")) return;
    AppRater& rater = AppRater::SharedController();
    // Comes before the assignments, so nothing it sets can overwrite the arguments.
    rater.initialize();
    rater.objectName = Text(objectName);
    rater.shouldAutoShow = autoShow;
    rater.appId = Text(appId);
    rater.reviewTitle = Text(title);
    rater.reviewMessage = Text(message);
    rater.reviewNowTitle = Text(nowTitle);
    rater.reviewLaterTitle = Text(laterTitle);
    // Null, not empty text, selects the alert with two buttons. An empty title still adds a third.
    if (neverTitle) {
        rater.buttonCount = 3;
        rater.neverRemindTitle = neverTitle;
    } else {
        rater.buttonCount = 2;
    }
    rater.shouldShowEachTime = showEachTime;
    rater.numberOfDays = days;
    rater.numberOfGamePlays = launches;
    // Must stay last: it reads the fields set above and may show the alert at once, with these
    // titles.
    rater.setUp();
}

// Bypasses setUp's conditions, so the player can be asked even after having rated or refused.
void AppRaterShowReviewAlert() {
    if (HasPlatform("AppRaterShowReviewAlert")) AppRater::SharedController().showReviewAlert();
}

void AppRaterOpenURLForced() {
    if (HasPlatform("AppRaterOpenURLForced")) AppRater::SharedController().openURLForced();
}

}  // namespace game::native
