#pragma once
// FadeScreen: the game's one full-screen fader. Its state is three class-wide values that the
// shell and the level scripts write directly; every GUI call of every enabled fader moves the
// shared opacity by speed x direction x scaled delta time, clamps it to 0..1 and draws the
// texture over the whole screen at that opacity. Nothing stops a fade: at 0 or 1 the clamp holds
// it while the direction stays.
//
// The usual writers' pattern: fade out = FadeDirection +1 with FadeSpeed 0.5, fade in =
// FadeDirection -1 with FadeSpeed 0.5 (FadeOutNow, FadeInNow); the opacity is left alone.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture.h"

namespace game {

class FadeScreen : public engine::MonoBehaviour {
public:
    static constexpr float kInitialFadeSpeed = 0.3f;
    static constexpr float kInitialAlpha = 1.0f;
    static constexpr int kInitialFadeDirection = -1;
    // The speed every transition and menu uses to darken and to brighten.
    static constexpr float kTransitionSpeed = 0.5f;

    // Opacity change per second, before the sign of the direction.
    static inline float FadeSpeed = kInitialFadeSpeed;
    // 0 invisible, 1 fully covering; kept in 0..1 by the GUI step.
    static inline float Alpha = kInitialAlpha;
    // -1 fading in (overlay disappearing), +1 fading out, 0 hold.
    static inline int FadeDirection = kInitialFadeDirection;

    // The three values as at application start (tests; Runtime::reset runs it too).
    static void ResetStatics();
    // The writers' pattern: direction first, then speed.
    static void FadeOutNow();
    static void FadeInNow();

    static void Describe(engine::reflection::ClassBuilder<FadeScreen, engine::MonoBehaviour>& c);

    engine::Ref<engine::Texture> FadeTexture;
    // -1000 draws the overlay in front of every other GUI of the game.
    int DrawDepth = -1000;

    virtual void FadeIn();
    virtual void FadeOut();

    // Opens the scene black, fading in at the current speed (a speed the previous scene set
    // carries over).
    void Start() override;
    void OnGUI() override;
};

}  // namespace game
