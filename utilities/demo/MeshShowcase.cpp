/*
 * Animates a mesh by swapping it for others, runs a prefab viewer driven by keys and clicks, and
 * averages the frame rate into 3D text. The flipbook collects the mesh filters of a source's
 * children, and its updates move a fractional position through that list and assign the mesh found
 * there. Begin sets the position and draws the rate, and Start either calls it or schedules it
 * with a stagger shared by all flipbooks. In the viewer, stepping through prefabs changes an index
 * and hands over to Show, which replaces the previous instance.
 */
#include "utilities/demo/MeshShowcase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberFormat.h"
#include "utilities/UtilityNames.h"

namespace utilities {

using engine::GameObject;
using engine::Random;
using engine::Ref;

void MeshFlipbook::Describe(engine::reflection::ClassBuilder<MeshFlipbook, engine::MonoBehaviour>& c) {
    using C = MeshFlipbook;
    c.field("frameSource", &C::frameSource);
    c.field("frameRate", &C::frameRate);
    c.field("rateVariation", &C::rateVariation);
    c.field("rerollRateOnLoop", &C::rerollRateOnLoop);
    c.field("startStagger", &C::startStagger);
    c.field("randomRotationX", &C::randomRotationX);
    c.field("randomRotationY", &C::randomRotationY);
    c.field("randomRotationZ", &C::randomRotationZ);
    c.field("randomStartFrame", &C::randomStartFrame);
    c.field("rerollRotationOnLoop", &C::rerollRotationOnLoop);
    c.field("loop", &C::loop);
    c.field("pingPong", &C::pingPong);
    c.field("delayedStart", &C::delayedStart);
    c.field("startDelayRange", &C::startDelayRange);
    // Start schedules this method by the string "Begin", so the registered name and that string
    // must stay equal.
    c.method("Begin", &C::Begin);
}

void MeshFlipbook::Start() {
    cached_ = Ref<engine::Transform>(transform());
    RebuildIfChanged();
    startDelay = Random::Range(startDelayRange.x, startDelayRange.y);
    // Each starting flipbook adds 0.0005 to the shared counter, which returns to zero once it
    // reaches this instance's startStagger. With the default 0.05, the first delayed Begin is due
    // after 0.0505 seconds and the second after 0.051, with about a hundred instances before the
    // delays repeat.
    sharedStagger += 0.0005f;
    if (delayedStart)
        Invoke("Begin", sharedStagger + startStagger);
    else
        Begin();  // otherwise no rate would ever be drawn
    if (sharedStagger >= startStagger) sharedStagger = 0.0f;
    if (!meshRenderer) meshRenderer = Ref<engine::Renderer>(GetComponent<engine::Renderer>());
}

// Compares the source with the one last built from, so an unchanged source costs nothing and a
// null source leaves the existing frames alone.
void MeshFlipbook::RebuildIfChanged() {
    if (frameSource && frameSource.get() != builtFrom.get()) BuildFrames();
}

void MeshFlipbook::BuildFrames() {
    meshRenderer = Ref<engine::Renderer>(GetComponent<engine::Renderer>());
    cached_ = Ref<engine::Transform>(transform());
    meshFilter = Ref<engine::MeshFilter>(GetComponent<engine::MeshFilter>());
    engine::Transform* source = frameSource.get();
    frameCount = source ? source->childCount() : 0;
    builtFrom = frameSource;
    frameFilters.clear();
    // A child without a mesh filter still takes a slot, which keeps list positions equal to child
    // positions. ShowFrame skips such a slot and the previous mesh stays up.
    for (int i = 0; i < frameCount; ++i)
        frameFilters.emplace_back(source->GetChild(i)->GetComponent<engine::MeshFilter>());
    frame = Random::value() * static_cast<float>(frameCount);
    ShowFrame();
}

// Rounds the fractional position down: with 4 frames, 2.7 gives 2, and 4.0 is clamped from 4 to 3.
int MeshFlipbook::ShownFrame() const {
    if (frameCount <= 0) return -1;
    // The engine's random value includes 1, so a start frame can land on frameCount itself.
    return std::clamp(static_cast<int>(std::floor(frame)), 0, frameCount - 1);
}

void MeshFlipbook::ShowFrame() {
    const int shownFrame = ShownFrame();
    // The count and the list are separate public fields, so the list's own size is checked before
    // indexing.
    if (shownFrame < 0 || shownFrame >= static_cast<int>(frameFilters.size())) return;
    engine::MeshFilter* target = meshFilter.get();
    engine::MeshFilter* source = frameFilters[static_cast<std::size_t>(shownFrame)].get();
    if (target && source) target->setSharedMesh(source->sharedMesh());
}

void MeshFlipbook::Begin() {
    // Drops a delayed start that is still pending, so a direct call is not followed by a second
    // restart.
    CancelInvoke();
    frame = randomStartFrame ? Random::value() * static_cast<float>(frameCount) : 0.0f;
    ShowFrame();
    // Also revives a flipbook that switched itself off at the end of a run without looping.
    setEnabled(true);
    RollRate();
    RollRotation();
}

void MeshFlipbook::RollRate() {
    // A frameRate of 10 with a variation of 2 draws from 8 to 12. A variation larger than the rate
    // can draw a negative one, which plays the frames backwards.
    currentRate = rateVariation > 0.0f ? Random::Range(frameRate - rateVariation, frameRate + rateVariation) : frameRate;
}

void MeshFlipbook::RollRotation() {
    // Begin may be called before Start has filled the cached transform, hence the fallback. Axes
    // that are not selected keep their present angle.
    engine::Transform* t = cached_ ? cached_.get() : transform();
    engine::Vector3 e = t->localEulerAngles();
    if (randomRotationX) e.x = static_cast<float>(Random::Range(0, 360));
    if (randomRotationY) e.y = static_cast<float>(Random::Range(0, 360));
    if (randomRotationZ) e.z = static_cast<float>(Random::Range(0, 360));
    if (randomRotationX || randomRotationY || randomRotationZ) t->setLocalEulerAngles(e);
}

void MeshFlipbook::Update() {
    stepTime = engine::Time::deltaTime();
    elapsed += stepTime;
    // The elapsed time is not reset by Begin, so the start delay is served once and not again on a
    // restart.
    if (elapsed <= startDelay) return;
    // OnDisable hides the renderer, so it has to be shown again here after the flipbook is
    // re-enabled.
    if (engine::Renderer* r = meshRenderer.get()) r->setEnabled(true);
    Step();
}

void MeshFlipbook::OnDisable() {
    if (engine::Renderer* r = meshRenderer.get()) r->setEnabled(false);
}

void MeshFlipbook::Step() {
    if (frameCount <= 0) return;
    engine::Renderer* r = meshRenderer.get();
    // The position stands still while the renderer is out of view and resumes from the same frame,
    // without catching up on the missed time.
    if (!r || !r->isVisible()) return;
    if (Advance()) OnLoop();
    ShowFrame();
}

// Moves the position by rate times frame time and keeps it within the frame range. The result
// tells Step whether to redraw the rate and rotation.
bool MeshFlipbook::Advance() {
    const float count = static_cast<float>(frameCount);
    const float step = currentRate * stepTime;
    bool looped = false;
    if (pingPong) {
        frame += ascending ? step : -step;
        // A ping-pong run starting at 0 with ascending false passes here on its first step, which
        // turns it upwards and already counts as a loop.
        if (frame <= 0.0f) {
            frame = 0.0f;
            ascending = true;
            looped = true;
        } else if (frame >= count) {
            ascending = false;
            // Turning at the top goes back to the start of the last frame: with 4 frames, 3.9 plus
            // 0.2 becomes 3.0, so frame 3 stays up and the next step down leads into frame 2.
            frame = count - 1.0f;
            looped = true;
        }
        return looped;
    }
    frame += step;
    if (frame >= count || frame < 0.0f) {
        // The remainder carries over, so timing does not drift: with 4 frames, 4.2 becomes 0.2. A
        // remainder keeps its sign, so -0.3 needs the count added to become 3.7.
        frame = std::fmod(frame, count);
        if (frame < 0.0f) frame += count;
        looped = true;
        // Disabling triggers OnDisable, which hides the mesh as well. The position has already
        // wrapped, and the rest of Step still runs.
        if (!loop) setEnabled(false);
    }
    return looped;
}

void MeshFlipbook::OnLoop() {
    if (rerollRateOnLoop) RollRate();
    if (rerollRotationOnLoop) RollRotation();
}

void ShowcaseController::Describe(engine::reflection::ClassBuilder<ShowcaseController, engine::MonoBehaviour>& c) {
    using C = ShowcaseController;
    c.field("prefabs", &C::prefabs);
    c.field("skyboxes", &C::skyboxes);
    c.field("toggledBehaviours", &C::toggledBehaviours);
    c.field("nextButton", &C::nextButton);
    c.field("previousButton", &C::previousButton);
    c.field("skyboxButton", &C::skyboxButton);
    c.field("toggleButton", &C::toggleButton);
    c.field("previewObject", &C::previewObject);
    c.field("index", &C::index);
    c.field("skyboxIndex", &C::skyboxIndex);
    c.field("toggleIndex", &C::toggleIndex);
    c.field("nameLabel", &C::nameLabel);
}

void ShowcaseController::Start() {
    // The references first, so that the first object shown is named on the label too.
    engine::Transform* t = transform();
    auto child = [t](std::string_view name) -> GameObject* {
        engine::Transform* c = t->Find(name);
        return c ? c->gameObject() : nullptr;
    };
    // References already assigned take precedence; the lookup by child name fills just the empty
    // ones, and a missing child leaves its reference null.
    if (!nameLabel)
        if (GameObject* go = child(names::kShowcaseLabel)) nameLabel = Ref<engine::TextMesh>(go->GetComponent<engine::TextMesh>());
    if (!nextButton) nextButton = Ref<GameObject>(child(names::kShowcaseNext));
    if (!previousButton) previousButton = Ref<GameObject>(child(names::kShowcasePrevious));
    if (!skyboxButton) skyboxButton = Ref<GameObject>(child(names::kShowcaseSkybox));
    if (!toggleButton) toggleButton = Ref<GameObject>(child(names::kShowcaseToggle));
    if (!previewObject) previewObject = Ref<GameObject>(child(names::kShowcasePreview));
    Show();
}

void ShowcaseController::Show() {
    if (prefabs.empty()) return;
    // An index outside the list, for instance one stored before the list shrank, falls back to the
    // first prefab.
    if (index < 0 || index >= static_cast<int>(prefabs.size())) index = 0;
    if (GameObject* old = shown.get()) engine::Object::Destroy(old);
    shown.reset();
    const GameObject* prefab = prefabs[static_cast<std::size_t>(index)].get();
    // A null entry shows nothing: the old instance is already gone, while the label and preview
    // keep their last contents.
    if (!prefab) return;
    GameObject* instance = engine::Object::Instantiate(prefab);
    shown = Ref<GameObject>(instance);
    if (engine::TextMesh* label = nameLabel.get()) {
        std::string name = instance->name();
        if (const auto at = name.find(names::kShowcaseCloneSuffix); at != std::string::npos)
            name.erase(at, names::kShowcaseCloneSuffix.size());
        // Underscores become spaces after the suffix is removed, so an object named Stone_Arch
        // reads as Stone Arch.
        std::replace(name.begin(), name.end(), '_', ' ');
        // The mesh it shows, as the second part of the label.
        if (engine::MeshFilter* filter = instance->GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh())
            name += std::string(names::kShowcaseSeparator) + filter->sharedMesh()->name();
        label->setText(name);
    }
    if (GameObject* preview = previewObject.get()) {
        engine::Renderer* target = preview->GetComponent<engine::Renderer>();
        engine::Renderer* source = instance->GetComponent<engine::Renderer>();
        if (target && source) target->setMaterial(source->sharedMaterial());
    }
}

void ShowcaseController::Next() {
    if (prefabs.empty()) return;
    // Wraps at the end: with three prefabs, 2 goes to 0, and Previous takes 0 back to 2.
    index = index + 1 >= static_cast<int>(prefabs.size()) ? 0 : index + 1;
    Show();
}

void ShowcaseController::Previous() {
    if (prefabs.empty()) return;
    index = index - 1 < 0 ? static_cast<int>(prefabs.size()) - 1 : index - 1;
    Show();
}

void ShowcaseController::NextSkybox() {
    if (skyboxes.empty()) return;
    // The index moves before it is used, so with several skyboxes and the default index the first
    // call applies entry 1, not entry 0.
    skyboxIndex = skyboxIndex + 1 >= static_cast<int>(skyboxes.size()) ? 0 : skyboxIndex + 1;
    engine::RenderSettings::setSkybox(skyboxes[static_cast<std::size_t>(skyboxIndex)].get());
}

void ShowcaseController::NextToggle() {
    if (toggledBehaviours.empty()) return;
    const int n = static_cast<int>(toggledBehaviours.size());
    // Brings a stored index into range before it is used. The old entry is disabled before the new
    // one is enabled, so a list of one ends up enabled.
    toggleIndex = std::clamp(toggleIndex, 0, n - 1);
    if (engine::Behaviour* b = toggledBehaviours[static_cast<std::size_t>(toggleIndex)].get()) b->setEnabled(false);
    toggleIndex = toggleIndex + 1 >= n ? 0 : toggleIndex + 1;
    if (engine::Behaviour* b = toggledBehaviours[static_cast<std::size_t>(toggleIndex)].get()) b->setEnabled(true);
}

void ShowcaseController::ToggleControls() {
    GameObject* next = nextButton.get();
    if (!next) return;
    // The next button's state decides for the whole group, so controls that were out of step with
    // it are brought back in line. Without that button nothing is toggled.
    const bool state = !next->activeSelf();
    next->SetActive(state);
    GameObject* label = nameLabel ? nameLabel->gameObject() : nullptr;
    for (GameObject* go : {previousButton.get(), skyboxButton.get(), previewObject.get(), label, toggleButton.get()})
        if (go) go->SetActive(state);
}

void ShowcaseController::Update() {
    if (engine::Input::GetMouseButtonUp(0)) {
        if (engine::Camera* camera = engine::Camera::main()) {
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit)) {
                GameObject* target = hit.collider ? hit.collider->gameObject() : nullptr;
                // The null test matters because an unassigned button is null too, and a hit
                // without a target would otherwise match it.
                if (target && target == nextButton.get())
                    Next();
                else if (target && target == previousButton.get())
                    Previous();
                else if (target && target == skyboxButton.get())
                    NextSkybox();
                else if (target && target == toggleButton.get())
                    NextToggle();
            }
        }
    }
    // Keys are read outside the click branch, so they work without a main camera and while the
    // buttons are hidden.
    if (engine::Input::GetKeyUp(names::kShowcaseNextKey)) Next();
    if (engine::Input::GetKeyUp(names::kShowcasePreviousKey)) Previous();
    if (engine::Input::GetKeyUp(names::kShowcaseHideKey)) ToggleControls();
}

void TextMeshFpsCounter::Describe(engine::reflection::ClassBuilder<TextMeshFpsCounter, engine::MonoBehaviour>& c) {
    c.field("interval", &TextMeshFpsCounter::interval);
}

void TextMeshFpsCounter::Start() {
    remaining = interval;
    text_ = Ref<engine::TextMesh>(GetComponent<engine::TextMesh>());
}

void TextMeshFpsCounter::Update() {
    const float dt = engine::Time::deltaTime();
    if (dt <= 0.0f) return;  // a paused frame has no rate
    remaining -= dt;
    // The frame time is scaled by the time scale, and dividing the scale by it cancels that: at
    // half speed a real 0.02 second frame reports 0.01, and 0.5 / 0.01 gives 50 frames per second.
    accumulated += engine::Time::timeScale() / dt;
    ++frameTally;
    if (remaining > 0.0f) return;
    if (engine::TextMesh* t = text_.get())
        t->setText(std::string(names::kFpsPrefix) +
                   engine::NumberFormat::InvariantDouble(accumulated / static_cast<float>(frameTally), "0.0"));
    // The sums restart even when there is no text to write, so each reading averages just its own
    // interval.
    remaining = interval;
    accumulated = 0.0f;
    frameTally = 0;
}

}  // namespace utilities
