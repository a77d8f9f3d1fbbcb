#pragma once
// The app-rating prompt's game side: carries the prompt's settings in the scene, hands them to
// the native controller once per launch on the phone (platform IPhonePlayer), shows the prompt or
// the rating page on demand, and receives the player's answer as messages to its object by
// name. Elsewhere it does nothing native. One prompt lives at a time, kept across scene loads.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

struct RatePromptSettings {
    std::string AppId = "1000000000";
    std::string Title = "Enjoying the game?";
    std::string Message = "If you like it, would you rate it? It only takes a moment.";
    std::string RateButtonText = "Rate now";
    std::string LaterButtonText = "Remind me later";
    std::string NeverButtonText = "No, thanks";
    int ShowEachTime = 0;  // 0: yes, anything else: no
    bool OfferNever = false;
    int AutoShow = 0;             // 0: yes, anything else: no
    int DaysUntilPrompt = 0;      // 0..9 for 1..10 days
    int LaunchesUntilPrompt = 0;  // 0..9 for 1..10 launches
};

// What the launch hands the native side, computed from the settings.
struct RatePromptLaunch {
    std::string appId;
    std::string neverTitle;
    bool offerNever = false;  // false: the never caption crosses as null
    bool showEachTime = false;
    int days = 0;
    int launches = 0;
    bool autoShow = false;
    bool operator==(const RatePromptLaunch&) const = default;
};

class RatePrompt : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kObjectName = "AppRatingPrompt";
    static constexpr float kLaunchDelay = 0.3f;

    static void Describe(engine::reflection::ClassBuilder<RatePrompt, engine::MonoBehaviour>& c);

    // The one live prompt, and the answers' notifications (any script may set them).
    static inline engine::Ref<RatePrompt> Instance;
    static inline std::function<void()> OnReviewNow;
    static inline std::function<void()> OnReviewLater;
    static inline std::function<void()> OnNeverRemind;

    // The live prompt: found in the loaded scenes or made with the fixed name.
    static RatePrompt& Shared();
    // On the phone: the prompt now, or the rating page (the native side's own settings).
    static void ShowReviewAlert();
    static void OpenRatingPage();
    // A ten-step option as it crosses: stored v in 0..9 is v + 1, anything else 0.
    static int StepsOf(int stored);
    static RatePromptLaunch LaunchOf(const RatePromptSettings& settings);

    const RatePromptSettings& Settings() const noexcept { return settings_; }
    void setSettings(RatePromptSettings settings) { settings_ = std::move(settings); }
    const std::string& AppId() const noexcept { return settings_.AppId; }
    void setAppId(std::string id) { settings_.AppId = std::move(id); }

    void Awake() override;
    void Start() override;

    // Answers from the native side; the text is empty and ignored.
    void ReviewNowPressed(const std::string& text);
    void ReviewLaterPressed(const std::string& text);
    void NeverRemindPressed(const std::string& text);

private:
    engine::IEnumerator LaunchRoutine();

    RatePromptSettings settings_;
};

}  // namespace game
