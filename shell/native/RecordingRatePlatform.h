#pragma once
// A stand-in for the phone under the app-rating controller: the user defaults are the engine's
// (engine::UserDefaults), the other answers are fields a test sets, and every request is
// recorded. Messages also go to the engine's message entry unless `forwardMessages` is off.
// PressAlertButton answers the last alert as the player would.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/native/RatePlatform.h"

namespace game::native {

class RecordingRatePlatform final : public RatePlatform {
public:
    struct Message {
        std::string objectName;
        std::string methodName;
        std::string text;
        bool operator==(const Message&) const = default;
    };

    // Answers.
    double now = 1.0e9;
    bool canCreateReachability = true;
    std::optional<std::uint32_t> internetFlags = reachability_flags::Reachable;
    std::optional<std::uint32_t> localWiFiFlags = reachability_flags::Reachable | reachability_flags::IsDirect;
    std::string systemVersion = "9.3";
    bool reviewRequestAvailable = false;
    bool forwardMessages = true;

    // Records.
    int synchronizeCount = 0;
    int reviewRequests = 0;
    std::vector<RateAlert> alerts;
    std::vector<std::string> openedURLs;
    std::vector<Message> messages;

    // The button `index` of the last alert shown; false when none was shown.
    bool PressAlertButton(int index);

    double DoubleForKey(std::string_view key) override;
    void SetDouble(std::string_view key, double value) override;
    std::int64_t IntegerForKey(std::string_view key) override;
    void SetInteger(std::string_view key, std::int64_t value) override;
    bool BoolForKey(std::string_view key) override;
    void SetBool(std::string_view key, bool value) override;
    void Synchronize() override;
    double Now() override { return now; }
    bool CanCreateReachability(ReachabilityTarget) override { return canCreateReachability; }
    std::optional<std::uint32_t> ReachabilityFlags(ReachabilityTarget target) override;
    std::string SystemVersion() override { return systemVersion; }
    bool ReviewRequestAvailable() override { return reviewRequestAvailable; }
    void RequestReview() override { ++reviewRequests; }
    void ShowAlert(const RateAlert& alert, AppRater& delegate) override;
    void OpenURL(std::string_view url) override { openedURLs.emplace_back(url); }
    void SendMessage(std::string_view objectName, std::string_view methodName, std::string_view text) override;

private:
    AppRater* delegate_ = nullptr;
};

}  // namespace game::native
