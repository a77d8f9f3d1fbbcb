#pragma once
// A one-shot tremor about the first-person player. Trigger (reached by name, as an engine
// message) drops the scene object named kTargetName a little, plays TremorSound on the player,
// tries a ten-second camera shake, then each frame fades the object's colour toward a fifth of
// its start value, lets its own sound sink in pitch and speeds up the first Animator below the
// object. Three seconds on it sends kDoneMessage to its own object and can be triggered again.
// Enabling it puts the object, the colour, its sound and the animator back as they were at start.

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Renderer.h"
#include "framework/time/fp_Timer.h"

namespace fp {

class fp_FirstPersonEventHandler;

class fp_TremorEffect : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_TremorEffect, engine::MonoBehaviour>& c);

    // The scene object the tremor shakes and fades.
    static constexpr std::string_view kTargetName = "TremorTarget";
    // Sent to the component's own object when the tremor is over.
    static constexpr std::string_view kDoneMessage = "OnTremorDone";
    // The animator speed while the tremor runs.
    static constexpr float kTremorAnimatorSpeed = 2.5f;
    static constexpr float kDuration = 3.0f;

    fp_TremorEffect() = default;
    fp_TremorEffect(const fp_TremorEffect& other);

    engine::Ref<engine::AudioClip> TremorSound;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Ignored while a tremor runs.
    void Trigger();
    void SendDoneMessage();
    void ClearTriggered();

    bool Triggered() const noexcept { return triggered_; }
    fp_FirstPersonEventHandler* Player() const noexcept;

private:
    // Looked up once each, found or not.
    engine::GameObject* Target();
    engine::Renderer* TargetRenderer();

    engine::Ref<fp_FirstPersonEventHandler> player_;
    bool triggered_ = false;
    engine::Ref<engine::Animator> companion_;
    engine::Ref<engine::AudioSource> playerAudio_;
    engine::Ref<engine::AudioSource> ownAudio_;
    engine::Vector3 savedPosition_ = engine::Vector3::zero;
    engine::Color savedColor_ = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    float savedSetting_ = 0.0f;
    engine::Ref<engine::Renderer> renderer_;
    engine::Ref<engine::GameObject> target_;
    bool targetSearched_ = false;
    bool rendererSearched_ = false;
    fp_Timer::Callback sendDone_;
    fp_Timer::Callback clearTriggered_;
};

}  // namespace fp
