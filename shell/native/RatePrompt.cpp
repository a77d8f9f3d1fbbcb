/*
 * Moves the prompt's settings from the scene to the native controller and brings the player's
 * answer back. Start runs LaunchRoutine, which waits, converts the settings through LaunchOf and
 * passes them to AppRaterInit with the name of its own object. The answer returns as a message to
 * that name, reaches one of the three handlers and goes on to a static callback. Each native call
 * sits behind OnPhone, so other platforms keep the object but call nothing native.
 */
#include "shell/native/RatePrompt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/coroutines/Waits.h"
#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "shell/native/AppRater.h"

namespace game {

using namespace engine;

namespace {

bool OnPhone() { return Application::platform() == RuntimePlatform::IPhonePlayer; }

}  // namespace

void RatePrompt::Describe(reflection::ClassBuilder<RatePrompt, MonoBehaviour>& c) {
    // These names must equal the texts in native::rate_messages, because the answer is addressed
    // by method name.
    c.method("ReviewNowPressed", &RatePrompt::ReviewNowPressed);
    c.method("ReviewLaterPressed", &RatePrompt::ReviewLaterPressed);
    c.method("NeverRemindPressed", &RatePrompt::NeverRemindPressed);
}

RatePrompt& RatePrompt::Shared() {
    if (Instance) return *Instance;
    if (RatePrompt* found = Object::FindObjectOfType<RatePrompt>()) {
        Instance = found;
        // The name is the address of the native answers, so a prompt found under another name
        // takes the fixed one.
        found->gameObject()->setName(std::string(kObjectName));
        return *found;
    }
    GameObject* holder = GameObject::Create(std::string(kObjectName));
    RatePrompt* prompt = holder->AddComponent<RatePrompt>();
    Instance = prompt;
    return *prompt;
}

void RatePrompt::ShowReviewAlert() {
    if (OnPhone()) native::AppRaterShowReviewAlert();
}

void RatePrompt::OpenRatingPage() {
    if (OnPhone()) native::AppRaterOpenURLForced();
}

// A stored 0 gives 1 and 9 gives 10; -1 or 10 gives 0, which as a launch target is already met at
// every counted launch.
int RatePrompt::StepsOf(int stored) { return stored >= 0 && stored <= 9 ? stored + 1 : 0; }

RatePromptLaunch RatePrompt::LaunchOf(const RatePromptSettings& s) {
    // Filled by position: days and launches are both int, so swapping them would still compile.
    return {s.AppId,
            s.OfferNever ? s.NeverButtonText : std::string(),
            s.OfferNever,
            s.ShowEachTime == 0,
            StepsOf(s.DaysUntilPrompt),
            StepsOf(s.LaunchesUntilPrompt),
            s.AutoShow == 0};
}

void RatePrompt::Awake() {
    if (!Instance) {
        Instance = this;
        Object::DontDestroyOnLoad(gameObject());
    } else if (Instance.get() != this) {
        Object::Destroy(gameObject());
    }
}

void RatePrompt::Start() {
    if (OnPhone()) StartCoroutine(LaunchRoutine());
}

IEnumerator RatePrompt::LaunchRoutine() {
    co_await WaitForSeconds(kLaunchDelay);
    const RatePromptLaunch launch = LaunchOf(settings_);
    // Read after the wait, so a rename by Shared during the delay is picked up.
    const std::string target = gameObject()->name();
    native::AppRaterInit(launch.appId.c_str(), settings_.Title.c_str(), settings_.Message.c_str(),
                         settings_.RateButtonText.c_str(), settings_.LaterButtonText.c_str(),
                         launch.offerNever ? launch.neverTitle.c_str() : nullptr, launch.showEachTime, launch.days,
                         launch.launches, launch.autoShow, target.c_str());
}

void RatePrompt::ReviewNowPressed(const std::string&) {
    Debug::Log("App rating: the player chose to rate now");
    if (OnReviewNow) OnReviewNow();
}

void RatePrompt::ReviewLaterPressed(const std::string&) {
    Debug::Log("App rating: the player chose to be reminded later");
    if (OnReviewLater) OnReviewLater();
}

void RatePrompt::NeverRemindPressed(const std::string&) {
    Debug::Log("App rating: the player chose never to be reminded");
    if (OnNeverRemind) OnNeverRemind();
}

}  // namespace game
