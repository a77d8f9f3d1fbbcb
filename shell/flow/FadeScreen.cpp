#include "shell/flow/FadeScreen.h"

#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"
#include "shell/flow/FadeTransition.h"
#include "shell/flow/ShellStatics.h"
#include "shell/rules/ProgressFlags.h"

namespace game {

using namespace engine;

void ResetShellStatics() {
    FadeScreen::ResetStatics();
    CountedFadeTransition::RemainingCount = CountedFadeTransition::kInitialCount;
    CountdownHider::Count = CountdownHider::kInitialCount;
    CountdownReveal::Count = CountdownReveal::kInitialCount;
}

namespace {
// Every writer of these values pulls this file in, so the stand-in's reset always covers them.
const bool joinedReset = (detail::FrameHooks::AddReset(&ResetShellStatics), true);
}  // namespace

void FadeScreen::ResetStatics() {
    FadeSpeed = kInitialFadeSpeed;
    Alpha = kInitialAlpha;
    FadeDirection = kInitialFadeDirection;
}

void FadeScreen::FadeOutNow() {
    FadeDirection = 1;
    FadeSpeed = kTransitionSpeed;
}

void FadeScreen::FadeInNow() {
    FadeDirection = -1;
    FadeSpeed = kTransitionSpeed;
}

void FadeScreen::Describe(reflection::ClassBuilder<FadeScreen, MonoBehaviour>& c) {
    c.staticField("FadeSpeed", &FadeScreen::FadeSpeed);
    c.staticField("Alpha", &FadeScreen::Alpha);
    c.staticField("FadeDirection", &FadeScreen::FadeDirection);
    c.field("FadeTexture", &FadeScreen::FadeTexture);
    c.field("DrawDepth", &FadeScreen::DrawDepth);
    c.method("FadeIn", &FadeScreen::FadeIn);
    c.method("FadeOut", &FadeScreen::FadeOut);
}

void FadeScreen::FadeIn() { FadeDirection = -1; }

void FadeScreen::FadeOut() { FadeDirection = 1; }

void FadeScreen::Start() {
    Alpha = 1.0f;
    FadeIn();
}

void FadeScreen::OnGUI() {
    // The product in the engine's order: speed x direction first, then the frame's scaled time.
    Alpha += (FadeSpeed * static_cast<float>(FadeDirection)) * Time::deltaTime();
    Alpha = Mathf::Clamp01(Alpha);
    Color color = GUI::color();
    color.a = Alpha;
    GUI::setColor(color);
    GUI::setDepth(DrawDepth);
    // Without a texture there is nothing to draw; the opacity has moved all the same.
    if (Texture* texture = FadeTexture.get())
        GUI::DrawTexture(Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())),
                         texture);
}

}  // namespace game
