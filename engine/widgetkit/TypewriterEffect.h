#pragma once
// TypewriterEffect: reveals the text of the label on its object a few characters at a time
// (charsPerSecond, with extra pauses after sentence ends and line breaks), markup symbols in one
// step. It takes the label's text when it (re)starts; at the end it runs onFinished with
// `current` pointing at it. Runs on real time.

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/widgetkit/EventDelegate.h"

namespace engine {

class UILabel;

class TypewriterEffect : public MonoBehaviour {
public:
    static void Describe(reflection::ClassBuilder<TypewriterEffect, MonoBehaviour>& c);
    TypewriterEffect() = default;
    TypewriterEffect(const TypewriterEffect&) = default;

    static TypewriterEffect* current();

    int charsPerSecond = 20;
    // Extra wait after '.', '!' or '?' and after a line break, in seconds.
    float delayOnPeriod = 0.0f;
    float delayOnNewLine = 0.0f;
    std::vector<EventDelegate> onFinished;

    // Still revealing.
    bool isActive() const noexcept { return active_; }
    // Starts again from nothing, with the label's text as it is now.
    void ResetToBeginning();
    // Shows the whole text at once and finishes.
    void Finish();

    void OnEnable() override;
    void Update() override;

private:
    void finished();
    std::string fullText_;
    std::size_t offset_ = 0;  // bytes of fullText_ shown
    float nextChar_ = 0.0f;
    bool reset_ = true;
    bool active_ = false;
};

}  // namespace engine
