#pragma once
// What the app-rating controller needs of the phone, as one interface: the user defaults, the
// clock, the network reachability flags, the system version and review request, the alert, the
// address opener and the engine's message entry. The phone's own binding implements it there;
// RecordingRatePlatform stands in for it here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::native {

class AppRater;

// The system's reachability flag bits, as the flag word reports them.
namespace reachability_flags {
inline constexpr std::uint32_t TransientConnection = 1u << 0;
inline constexpr std::uint32_t Reachable = 1u << 1;
inline constexpr std::uint32_t ConnectionRequired = 1u << 2;
inline constexpr std::uint32_t ConnectionOnTraffic = 1u << 3;
inline constexpr std::uint32_t InterventionRequired = 1u << 4;
inline constexpr std::uint32_t ConnectionOnDemand = 1u << 5;
inline constexpr std::uint32_t IsLocalAddress = 1u << 16;
inline constexpr std::uint32_t IsDirect = 1u << 17;
inline constexpr std::uint32_t IsWWAN = 1u << 18;
}  // namespace reachability_flags

// The address a reachability reference watches.
enum class ReachabilityTarget {
    InternetConnection,  // the all-zero IPv4 address
    LocalWiFi,           // the link-local network 169.254.0.0
};

struct RateAlert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;  // index 0 is the cancel button
    int tag = 0;
};

class RatePlatform {
public:
    virtual ~RatePlatform() = default;

    // User defaults; a missing key reads as 0 or false.
    virtual double DoubleForKey(std::string_view key) = 0;
    virtual void SetDouble(std::string_view key, double value) = 0;
    virtual std::int64_t IntegerForKey(std::string_view key) = 0;
    virtual void SetInteger(std::string_view key, std::int64_t value) = 0;
    virtual bool BoolForKey(std::string_view key) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual void Synchronize() = 0;

    // Seconds since 1970.
    virtual double Now() = 0;
    // False when the system cannot make a reference for the target.
    virtual bool CanCreateReachability(ReachabilityTarget target) = 0;
    // The target's flag word; none when it cannot be read.
    virtual std::optional<std::uint32_t> ReachabilityFlags(ReachabilityTarget target) = 0;

    // The system version as the system writes it ("10.3.1").
    virtual std::string SystemVersion() = 0;
    // Whether the system's in-app review request exists.
    virtual bool ReviewRequestAvailable() = 0;
    virtual void RequestReview() = 0;
    // Shows the alert; the platform reports the pressed button to `delegate`
    // (AlertButtonClicked with the alert's tag).
    virtual void ShowAlert(const RateAlert& alert, AppRater& delegate) = 0;
    virtual void OpenURL(std::string_view url) = 0;
    // The engine's message entry: (object name, method name, text).
    virtual void SendMessage(std::string_view objectName, std::string_view methodName, std::string_view text) = 0;
};

}  // namespace game::native
