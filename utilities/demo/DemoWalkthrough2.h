#pragma once
// The physics tour: eight movement and physics examples, each placing the player at a spot and
// scripting what follows there on the timer (slides, an automatic run with jumps while the
// camera follows a path of points, free walking, timed jumps, blasts, fixed views), then a
// closing page whose next arrow loads build index 0. A hard landing plays a landing sound.
//
// Every example start cancels all nine timers, so no step of an earlier example fires later.

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture.h"
#include "framework/time/fp_Timer.h"
#include "utilities/demo/DemoPlayerControl.h"

namespace fp {
class fp_FirstPersonCamera;
}

namespace utilities {

class DemoWalkthrough2 : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DemoWalkthrough2, engine::MonoBehaviour>& c);

    static constexpr int kExampleCount = 8;

    void Start() override;
    void Update() override;
    void OnGUI() override;
    // Bound to the player's FallImpact message.
    void PlayLandingSound(float impact);

    engine::Ref<engine::GameObject> player;
    std::unique_ptr<DemoPlayerControl> demo;
    engine::Ref<fp::fp_FirstPersonCamera> sceneCamera;
    engine::Ref<engine::Texture> previousArrow, nextArrow;
    engine::Ref<engine::Texture> selectionArrowLeft, selectionArrowRight;
    engine::Ref<engine::Texture> finalNextArrow;
    engine::Ref<engine::Texture> closingPicture;
    int lastExample = 0;
    float replayAlpha = 0.0f;
    float exampleStartTime = 0.0f;
    std::array<engine::Vector3, kExampleCount> examplePositions{
        engine::Vector3(115.3f, 113.3f, -94.5f),         engine::Vector3(115.3f, 113.3f, -86.5f),
        engine::Vector3(127.0f, 122.18f, -97.6f),        engine::Vector3(134.0023f, 102.6426f, -109.5f),
        engine::Vector3(106.4f, 102.4f, -99.89f),        engine::Vector3(114.2f, 104.6f, -91.9f),
        engine::Vector3(106.6f, 116.8f, -97.1f),         engine::Vector3(132.0f, 122.18f, -100.6f)};
    std::array<engine::Vector2, kExampleCount> exampleRotations{
        engine::Vector2(0, 180), engine::Vector2(30, 230), engine::Vector2(0, 180), engine::Vector2(30, 40),
        engine::Vector2(0, 180), engine::Vector2(0, 130),  engine::Vector2(25, 180), engine::Vector2(0, -90)};
    engine::Vector3 closingPosition{135.0f, 205.8f, -70.7f};
    engine::Vector2 closingRotation{-19.3f, 241.7f};
    fp::fp_Timer::Handle exampleTimer, busyTimer;
    fp::fp_Timer::Handle stepTimer1, stepTimer2, stepTimer3, stepTimer4, stepTimer5, stepTimer6, stepTimer7;
    float closingStartTime = 0.0f;
    bool walkForward = false;
    bool jumpHeld = false;
    int lookIndex = 0;
    std::vector<engine::Vector3> lookPoints = std::vector<engine::Vector3>(9);
    engine::Ref<engine::AudioClip> blastSound;
    std::vector<engine::AudioClip*> landingSounds;
    engine::Ref<engine::GameObject> blastPrefab;

    static const std::vector<std::string>& ExampleLabels();

private:
    void ExamplesPage();
    void StartExample(int example);
    void ExampleFrame(int example);
    void ClosingPage();
    void CancelAllTimers();
    void Busy(float seconds);
    void At(float seconds, fp::fp_Timer::Handle& handle, std::function<void()> step);
    void RightBlast();
    void FrontBlast();
    void Blast(engine::Vector3 offset, float shake, engine::Vector3 force);
    void SetMotor(float acceleration, float damping);
    std::array<fp::fp_Timer::Handle*, 9> Timers();
};

}  // namespace utilities
