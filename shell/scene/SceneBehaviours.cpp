/*
 * Registers the scene script classes and implements a handful of small behaviours that do not call
 * one another. Some of the work is started by name: the reveal goes through Invoke and the
 * animation through StartCoroutine, with strings from scene_names that must match the names
 * entered in Describe. The selector and the animation player act on objects assigned from outside,
 * while the loader, the warm-up and the sway need no other object.
 */
#include "shell/scene/SceneBehaviours.h"

#include <cmath>
#include <memory>

#include "engine/coroutines/Waits.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Time.h"
#include "engine/reflection/SecondNames.h"
#include "engine/scene/SceneManager.h"
#include "shell/scene/GuiScripts.h"
#include "shell/scene/InterfaceScripts.h"
#include "shell/scene/LayeredTextMesh.h"
#include "shell/scene/LightScripts.h"
#include "shell/scene/MaterialScripts.h"
#include "shell/scene/TextureCamera.h"

namespace game {

using namespace engine;
namespace names = scene_names;

void RegisterSceneScriptNames() {
    reflection::Register<LightColourFlicker, LightColourPulse, LightKeyToggle, GlobalTextureCamera,
                         TwoTextureImageEffect, RenderQueueOffset, MaterialSetSwapper, DelayedReveal,
                         ExclusiveObjectSelector, AnimationButtonPlayer, TimedSceneLoader, HeapWarmup, LocalZSway,
                         EnclosingWidgetSizer, UrlTextureLoader, TagRadar, InstructionLabels,
                         NavigationElementSpawner, NavigationDemoController, LayeredTextMesh, RadarHud, SpinnerGui,
                         FixedLabelsGui, PlaceholderComponent>();
    // These three classes are not in the list above; each keeps its one description and gains a
    // further name to be found by.
    reflection::AddSecondName(reflection::ClassOf<FPSInputController>(), "MotorInputFeeder");
    reflection::AddSecondName(reflection::ClassOf<dialogue::DontApplyLuaNextLoadLevel>(), "DialogueStartFlagSetter");
    reflection::AddSecondName(reflection::ClassOf<dialogue::SyncLuaPlayerOnLoadLevel>(), "DialogueStartFlag");
}

// ---- Delayed reveal ---------------------------------------------------------------------------

void DelayedReveal::Describe(reflection::ClassBuilder<DelayedReveal, MonoBehaviour>& c) {
    c.field("target", &DelayedReveal::target);
    c.field("delay", &DelayedReveal::delay);
    // Must stay equal to kRevealOperation, the name that both Invoke and CancelInvoke use.
    c.method("ShowTarget", &DelayedReveal::ShowTarget);
    c.method("HideTarget", &DelayedReveal::HideTarget);
    c.method("ScheduleReveal", &DelayedReveal::ScheduleReveal);
    c.method("CancelReveal", &DelayedReveal::CancelReveal);
}

void DelayedReveal::ShowTarget() { target->SetActive(true); }
void DelayedReveal::HideTarget() { target->SetActive(false); }
void DelayedReveal::ScheduleReveal() { Invoke(names::kRevealOperation, delay); }

// Works before and after the reveal: a pending one is dropped first so that it cannot show the
// target again later, and a target already visible is hidden.
void DelayedReveal::CancelReveal() {
    CancelInvoke(names::kRevealOperation);
    HideTarget();
}

// ---- Exclusive selector -----------------------------------------------------------------------

void ExclusiveObjectSelector::Describe(reflection::ClassBuilder<ExclusiveObjectSelector, MonoBehaviour>& c) {
    c.field("container", &ExclusiveObjectSelector::container);
    c.field("titleLabel", &ExclusiveObjectSelector::titleLabel);
    c.field("titles", &ExclusiveObjectSelector::titles);
    c.field("objects", &ExclusiveObjectSelector::objects);
    c.method("Select", &ExclusiveObjectSelector::Select);
}

void ExclusiveObjectSelector::Start() {
    container->SetActive(true);
    // Numbers start at 1, so this opens on the first entry. With empty arrays it logs the error
    // and the container stays active.
    Select(1);
}

void ExclusiveObjectSelector::Select(int number) {
    // The number has to fit both arrays: three objects with two titles allow only 1 and 2. The
    // test comes before any object is touched, so a refused call leaves the present selection
    // showing.
    if (number < 1 || number > static_cast<int>(objects.size()) || number > static_cast<int>(titles.size())) {
        Debug::LogError("ExclusiveObjectSelector.Select: " + std::to_string(number) + " is not between 1 and " +
                            std::to_string(std::min(objects.size(), titles.size())),
                        this);
        return;
    }
    const std::size_t chosen = static_cast<std::size_t>(number - 1);
    // By object, so that every entry of a repeated object shows.
    GameObject* shown = objects[chosen].get();
    // For objects A, B, A, Select(1) activates A at both of its entries; comparing positions
    // instead would switch A off again at the third.
    for (const Ref<GameObject>& entry : objects) entry->SetActive(entry.get() == shown);
    titleLabel->setText(titles[chosen]);
}

// ---- Animation on two buttons -----------------------------------------------------------------

void AnimationButtonPlayer::Describe(reflection::ClassBuilder<AnimationButtonPlayer, MonoBehaviour>& c) {
    c.field("overlay", &AnimationButtonPlayer::overlay);
    c.field("animatedObject", &AnimationButtonPlayer::animatedObject);
    c.field("animationComponent", &AnimationButtonPlayer::animationComponent);
    c.method("PlaySequence", &AnimationButtonPlayer::PlaySequence);
}

AnimationState* AnimationButtonPlayer::ClipState() const {
    // Reads the component that Start cached, so Start must have run. Both callers stop on null
    // before they change the overlay or the playback.
    AnimationState* state = (*animationComponent)[names::kAnimationClip];
    if (!state)
        Debug::LogError("AnimationButtonPlayer: the animation has no clip '" + std::string(names::kAnimationClip) + "'",
                        this);
    return state;
}

void AnimationButtonPlayer::Start() {
    overlay->SetActive(false);
    animationComponent = animatedObject->GetComponent<Animation>();
}

void AnimationButtonPlayer::Update() {
    // Started by its name, which is why PlaySequence has an entry in Describe.
    if (Input::GetButtonDown(names::kPlayButton)) StartCoroutine(names::kPlaySequence);
    if (Input::GetButtonDown(names::kRewindButton)) {
        AnimationState* state = ClipState();
        if (!state) return;
        // A rewind is a play held still: time 0 with speed 0 makes Play show the clip's first pose
        // and stay there. The speed remains 0 until PlaySequence raises it.
        state->setTime(0.0f);
        state->setSpeed(0.0f);
        Ref<Animation>(animatedObject->GetComponent<Animation>())->Play();
        overlay->SetActive(false);
    }
}

IEnumerator AnimationButtonPlayer::PlaySequence() {
    AnimationState* state = ClipState();
    if (!state) co_return;
    // Needed after a rewind, which leaves the speed at 0; without it the clip would stand on one
    // frame.
    state->setSpeed(1.0f);
    overlay->SetActive(true);
    Ref<Animation>(animatedObject->GetComponent<Animation>())->Play();
    co_await WaitForSeconds(0.1f);
}

// ---- Timed scene load, heap warm-up, sway -----------------------------------------------------

void TimedSceneLoader::Describe(reflection::ClassBuilder<TimedSceneLoader, MonoBehaviour>&) {}

// The coroutine belongs to this component, so the object has to stay active until the wait is over
// or the scene is not loaded.
void TimedSceneLoader::Start() { StartCoroutine(LoadLater()); }

IEnumerator TimedSceneLoader::LoadLater() {
    co_await WaitForSeconds(1.0f);
    SceneManager::LoadScene(names::kTimedScene);
}

void HeapWarmup::Describe(reflection::ClassBuilder<HeapWarmup, MonoBehaviour>&) {}

void HeapWarmup::Start() {
    // Grows the allocator's pool once, before play needs it; nothing is kept.
    std::vector<std::unique_ptr<unsigned char[]>> blocks(kBlocks);
    std::size_t total = 0;
    // The vector holds every block until the method returns, so the allocator cannot serve a
    // request from a block just freed. All 1024 blocks of 1024 bytes are live together, 1048576
    // bytes in total, and make_unique also writes zeros through each of them.
    for (auto& block : blocks) {
        block = std::make_unique<unsigned char[]>(kBlockBytes);
        total += kBlockBytes;
    }
    lastWarmupBytes = total;
}

void LocalZSway::Describe(reflection::ClassBuilder<LocalZSway, MonoBehaviour>& c) {
    c.field("period", &LocalZSway::period);
    c.field("amplitude", &LocalZSway::amplitude);
    c.field("elapsed", &LocalZSway::elapsed);
}

void LocalZSway::Start() { cachedTransform = transform(); }

void LocalZSway::Update() {
    elapsed += Time::deltaTime();
    // Starts at +amplitude, since cos(0) is 1. One full swing takes 2 pi times period seconds:
    // with period 1 the object is at -amplitude after about 3.14 s and back after about 6.28 s.
    // Local x and y are set to zero each frame, so any placement has to come from a parent. Period
    // must not be zero.
    cachedTransform->setLocalPosition(Vector3(0.0f, 0.0f, std::cos(elapsed / period) * amplitude));
}

}  // namespace game
