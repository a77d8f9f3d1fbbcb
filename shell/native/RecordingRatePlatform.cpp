/*
 * Answers the rating controller from the engine's user defaults and from plain fields, and keeps a
 * record of what it was asked to do. ShowAlert stores the alert and its delegate; PressAlertButton
 * later sends a press back to that delegate, so an alert has to be shown first.
 */
#include "shell/native/RecordingRatePlatform.h"

#include "engine/prefs/UserDefaults.h"
#include "engine/runtime/NativeMessages.h"
#include "shell/native/AppRater.h"

namespace game::native {

using engine::UserDefaults;

bool RecordingRatePlatform::PressAlertButton(int index) {
    // Clearing `alerts` makes this false again, even though the delegate is still remembered.
    if (alerts.empty() || !delegate_) return false;
    delegate_->AlertButtonClicked(alerts.back().tag, index);
    return true;
}

double RecordingRatePlatform::DoubleForKey(std::string_view key) { return UserDefaults::DoubleForKey(key); }
void RecordingRatePlatform::SetDouble(std::string_view key, double value) { UserDefaults::SetDouble(key, value); }
std::int64_t RecordingRatePlatform::IntegerForKey(std::string_view key) { return UserDefaults::IntegerForKey(key); }
void RecordingRatePlatform::SetInteger(std::string_view key, std::int64_t value) { UserDefaults::SetInteger(key, value); }
bool RecordingRatePlatform::BoolForKey(std::string_view key) { return UserDefaults::BoolForKey(key); }
void RecordingRatePlatform::SetBool(std::string_view key, bool value) { UserDefaults::SetBool(key, value); }

void RecordingRatePlatform::Synchronize() {
    ++synchronizeCount;
    UserDefaults::Synchronize();
}

std::optional<std::uint32_t> RecordingRatePlatform::ReachabilityFlags(ReachabilityTarget target) {
    // Returns the set word as it is; canCreateReachability is not consulted here.
    return target == ReachabilityTarget::LocalWiFi ? localWiFiFlags : internetFlags;
}

void RecordingRatePlatform::ShowAlert(const RateAlert& alert, AppRater& delegate) {
    alerts.push_back(alert);
    // Borrowed, not owned: the controller must still be alive when a button is pressed.
    delegate_ = &delegate;
}

void RecordingRatePlatform::SendMessage(std::string_view objectName, std::string_view methodName, std::string_view text) {
    // Recorded before forwarding, so the record is complete by the time a receiver runs.
    messages.push_back({std::string(objectName), std::string(methodName), std::string(text)});
    if (forwardMessages) engine::NativeMessages::Send(objectName, methodName, text);
}

}  // namespace game::native
