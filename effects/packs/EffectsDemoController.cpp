/*
 * Drives a demo floor from a spawning coroutine, mouse presses and the arrow keys or on-screen
 * buttons. They meet in CurrentIndex: the browsing methods wrap it and let ShowCurrent fit models
 * and floor to the prefab's name, while SpawnCurrent reads it at each spawn, so a new choice
 * appears with the next instance. CurrentSurface links the surface buttons and the name matching
 * to ApplySurface, which finds the materials by comparing that text with Surfaces.
 */
#include "effects/packs/EffectsDemoController.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "effects/packs/SceneTexts.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"

namespace effects {

using engine::GameObject;
using engine::GUILayout;
using engine::Quaternion;
using engine::Vector3;

namespace {

bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }
bool Contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

// The seconds in the text, or false when it is not a whole number.
bool ParseSeconds(const std::string& text, float& out) {
    if (text.empty()) return false;
    // strtof sets errno on a range error but does not reset it, so a value left by an earlier call
    // would reject good text.
    errno = 0;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    // The parse must reach the end of the text: "1.5" passes, "1.5s" fails. strtof also accepts
    // "inf" and "nan", which isfinite turns away. On failure out keeps its old value.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// The ray from the main camera through the pointer, against one collider only.
bool PointerHits(engine::Collider* collider, engine::RaycastHit& hit) {
    engine::Camera* cam = engine::Camera::main();
    // A missing main camera or collider counts as a miss, so callers pass GetComponent's result
    // unchecked.
    if (!cam || !collider) return false;
    return collider->Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit, 9999.0f);
}

}  // namespace

EffectsDemoController::EffectsDemoController()
    : RepeatDelay(SceneTexts::RepeatDelay), CurrentSurface(SceneTexts::Surfaces[3]) {
    for (std::size_t i = 0; i < Surfaces.size(); ++i) Surfaces[i] = std::string(SceneTexts::Surfaces[i]);
}

void EffectsDemoController::Describe(engine::reflection::ClassBuilder<EffectsDemoController, engine::MonoBehaviour>& c) {
    using C = EffectsDemoController;
    c.field("CameraSpeed", &C::CameraSpeed);
    c.field("LineMode", &C::LineMode);
    c.field("LineStep", &C::LineStep);
    c.field("Extent", &C::Extent);
    c.field("LineCursor", &C::LineCursor);
    c.field("CurrentIndex", &C::CurrentIndex);
    c.field("RepeatDelay", &C::RepeatDelay);
    c.field("SlowMotion", &C::SlowMotion);
    c.field("RotateCamera", &C::RotateCamera);
    c.field("CurrentSurface", &C::CurrentSurface);
    c.field("AutoRotateModel", &C::AutoRotateModel);
}

// Returns null for an index out of range, an empty slot or a failed copy, so callers check the
// result before moving it.
GameObject* EffectsDemoController::SpawnCurrent() {
    if (CurrentIndex < 0 || CurrentIndex >= static_cast<int>(Prefabs.size())) return nullptr;
    const GameObject* prefab = Prefabs[static_cast<std::size_t>(CurrentIndex)].get();
    if (!prefab) return nullptr;
    GameObject* i = engine::Object::Instantiate(prefab);
    if (!i) return nullptr;
    i->SetActive(true);
    if (StartsWith(i->name(), SceneTexts::PlacementPrefix)) {
        // The parent is set first because the local position and rotation are relative to it.
        i->transform()->SetParent(prefab->transform()->parent());
        i->transform()->setLocalPosition(prefab->transform()->localPosition());
        i->transform()->setLocalRotation(prefab->transform()->localRotation());
    } else if (Contains(i->name(), SceneTexts::HolderWord) && Holder) {
        i->transform()->SetParent(Holder->transform());
    }
    spawns_.value.emplace_back(i);
    return i;
}

void EffectsDemoController::Start() { StartCoroutine(Spawner()); }

// Spawns first and reads the delay afterwards, so one instance appears even when the text is bad.
// Parsing on each pass lets an edit count from the next spawn.
engine::IEnumerator EffectsDemoController::Spawner() {
    spawnerRunning_ = true;
    for (;;) {
        GameObject* i = SpawnCurrent();
        const Vector3 p = transform()->position();
        if (i) {
            // The instance's own height is kept as an offset; x and z are replaced. With this
            // object at (2, 0, 3), height 1.5 and LineCursor -5, it lands at (-3, 1.5, 3).
            const float y = i->transform()->position().y;
            if (LineMode) {
                i->transform()->setPosition(p + Vector3(LineCursor, y, 0));
                LineCursor -= LineStep;
                // With the defaults (cursor -5, step 1, extent 5) the spawns fall at -5, then 5, 4
                // and so on down to -5, then 5 again.
                if (LineCursor < -Extent) LineCursor = Extent;
            } else {
                i->transform()->setPosition(
                    p + Vector3(engine::Random::Range(-Extent, Extent), y, engine::Random::Range(-Extent, Extent)));
            }
        }
        float wait = 0.0f;
        if (!ParseSeconds(RepeatDelay, wait)) {
            engine::Debug::LogError(std::string(SceneTexts::BadRepeatDelay) + "'" + RepeatDelay + "' on " +
                                    gameObject()->name());
            spawnerRunning_ = false;
            co_return;
        }
        co_await engine::WaitForSeconds(wait);
    }
}

void EffectsDemoController::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow))
        PreviousEffect();
    else if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow))
        NextEffect();
    const float dt = engine::Time::deltaTime();
    // The orbit is about the world origin, not this object.
    if (RotateCamera)
        if (engine::Camera* cam = engine::Camera::main())
            cam->transform()->RotateAround(Vector3::zero, Vector3::up, CameraSpeed * dt);
    if (AutoRotateModel && ModelA) ModelA->transform()->Rotate(Vector3::up, 40.0f * dt, engine::Space::World);
}

void EffectsDemoController::OnMouseDown() {
    engine::RaycastHit hit;
    if (!PointerHits(GetComponent<engine::Collider>(), hit)) return;
    GameObject* i = SpawnCurrent();
    // The instance's own position serves as an offset from the clicked point. Effects with the
    // placement prefix keep the pose SpawnCurrent copied from the prefab.
    if (i && !StartsWith(i->name(), SceneTexts::PlacementPrefix))
        i->transform()->setPosition(hit.point + i->transform()->position());
}

void EffectsDemoController::PreviousEffect() {
    if (Prefabs.empty()) return;
    if (--CurrentIndex < 0) CurrentIndex = static_cast<int>(Prefabs.size()) - 1;
    ShowCurrent();
}

void EffectsDemoController::NextEffect() {
    if (Prefabs.empty()) return;
    if (++CurrentIndex >= static_cast<int>(Prefabs.size())) CurrentIndex = 0;
    ShowCurrent();
}

// Changes what is visible without spawning anything. A name that fits no surface leaves the
// present one in place.
void EffectsDemoController::ShowCurrent() {
    if (CurrentIndex < 0 || CurrentIndex >= static_cast<int>(Prefabs.size()) || !Prefabs[CurrentIndex]) return;
    const std::string n = Prefabs[static_cast<std::size_t>(CurrentIndex)]->name();
    auto show = [](GameObject* go, bool on) {
        if (go)
            if (auto* r = go->GetComponent<engine::Renderer>()) r->setEnabled(on);
    };
    show(ModelA.get(), StartsWith(n, SceneTexts::ModelAPrefix));
    show(ModelB.get(), StartsWith(n, SceneTexts::ModelBPrefix));
    if (GameObject* h = Holder.get())
        for (engine::Renderer* r : h->GetComponentsInChildren<engine::Renderer>())
            r->setEnabled(StartsWith(n, SceneTexts::HolderPrefix));
    bool plain = n == SceneTexts::PlainName;
    for (std::string_view w : SceneTexts::PlainWords) plain = plain || Contains(n, w);
    // The first match wins: a name holding both Surfaces[1] and Surfaces[0] takes Surfaces[1], and
    // the plain words count only when no surface text is found.
    if (Contains(n, Surfaces[1]))
        CurrentSurface = Surfaces[1];
    else if (Contains(n, Surfaces[0]))
        CurrentSurface = Surfaces[0];
    else if (Contains(n, Surfaces[2]))
        CurrentSurface = Surfaces[2];
    else if (plain)
        CurrentSurface = Surfaces[3];
    else
        return;
    ApplySurface();
}

void EffectsDemoController::PreviousSurface() {
    for (std::size_t i = 0; i < Surfaces.size(); ++i)
        if (Surfaces[i] == CurrentSurface) {
            // Adding the size before subtracting keeps the unsigned index from going below zero:
            // from 0, (0 + 4 - 1) % 4 = 3.
            CurrentSurface = Surfaces[(i + Surfaces.size() - 1) % Surfaces.size()];
            break;
        }
    ApplySurface();
}

void EffectsDemoController::NextSurface() {
    for (std::size_t i = 0; i < Surfaces.size(); ++i)
        if (Surfaces[i] == CurrentSurface) {
            CurrentSurface = Surfaces[(i + 1) % Surfaces.size()];
            // Without the break the loop would match the text just set: from entry 0 it would go
            // on to 1, 2, 3 and back to 0.
            break;
        }
    ApplySurface();
}

void EffectsDemoController::ApplySurface() {
    // The material slots run 2, 1, 3, 4: slot of surface k (0-based).
    static constexpr std::array<std::size_t, 4> kSlot = {1, 0, 2, 3};
    // k stays 4 when CurrentSurface is empty or not in the table, and then no material is touched.
    std::size_t k = Surfaces.size();
    for (std::size_t i = 0; i < Surfaces.size(); ++i)
        if (!CurrentSurface.empty() && Surfaces[i] == CurrentSurface) k = i;
    if (k == Surfaces.size()) return;
    // Surfaces[0] has slot 1, so this object takes material 1 and the floor's children take 4 + 1
    // = 5. This happens before the floor check, so it holds even without a usable floor.
    if (auto* own = GetComponent<engine::Renderer>()) own->setSharedMaterial(SurfaceMaterials[kSlot[k]].get());
    GameObject* floor = Floor.get();
    if (!floor || floor->transform()->childCount() < 2) {
        engine::Debug::LogError("EffectsDemoController: the Floor needs two children with renderers");
        return;
    }
    for (int c = 0; c < 2; ++c)
        if (auto* r = floor->transform()->GetChild(c)->GetComponent<engine::Renderer>())
            r->setSharedMaterial(SurfaceMaterials[4 + kSlot[k]].get());
}

void EffectsDemoController::ToggleSlowMotion() {
    // SlowMotion still holds the old state here, so true means going back to normal speed.
    engine::Time::setTimeScale(SlowMotion ? 1.0f : 0.33f);
    SlowMotion = !SlowMotion;
}

void EffectsDemoController::OnGUI() {
    const float W = static_cast<float>(engine::Screen::width());
    const float H = static_cast<float>(engine::Screen::height());
    const std::string name =
        CurrentIndex >= 0 && CurrentIndex < static_cast<int>(Prefabs.size()) && Prefabs[CurrentIndex]
            ? Prefabs[static_cast<std::size_t>(CurrentIndex)]->name()
            : std::string();
    GUILayout::BeginArea(engine::Rect(5, 20, W - 10, 60));
    GUILayout::BeginHorizontal();
    GUILayout::Label(std::string(SceneTexts::DemoEffectCaption) + name, {GUILayout::Width(280)});
    if (GUILayout::Button(SceneTexts::DemoPrevious, {GUILayout::Width(30)})) PreviousEffect();
    if (GUILayout::Button(SceneTexts::DemoNext, {GUILayout::Width(30)})) NextEffect();
    GUILayout::FlexibleSpace();
    GUILayout::Label(SceneTexts::DemoTitle);
    GUILayout::FlexibleSpace();
    if (GUILayout::Button(RotateCamera ? SceneTexts::CameraOn : SceneTexts::CameraOff, {GUILayout::Width(110)}))
        RotateCamera = !RotateCamera;
    auto* own = GetComponent<engine::Renderer>();
    if (GUILayout::Button(own && own->enabled() ? SceneTexts::FloorOn : SceneTexts::FloorOff, {GUILayout::Width(90)}))
        if (own) own->setEnabled(!own->enabled());
    if (GUILayout::Button(SlowMotion ? SceneTexts::SlowOn : SceneTexts::SlowOff, {GUILayout::Width(100)}))
        ToggleSlowMotion();
    GUILayout::EndHorizontal();
    GUILayout::BeginHorizontal();
    GUILayout::Label(std::string(SceneTexts::DemoSurfaceCaption) + CurrentSurface, {GUILayout::Width(160)});
    if (GUILayout::Button(SceneTexts::DemoPrevious, {GUILayout::Width(30)})) PreviousSurface();
    if (GUILayout::Button(SceneTexts::DemoNext, {GUILayout::Width(30)})) NextSurface();
    GUILayout::EndHorizontal();
    GUILayout::EndArea();

    GameObject* model = ModelA.get();
    auto* modelRenderer = model ? model->GetComponent<engine::Renderer>() : nullptr;
    if (!modelRenderer || !modelRenderer->enabled()) return;
    GUILayout::BeginArea(engine::Rect(5, H - 100, W - 10, 90));
    // Clears the flag so that changed() below answers for this panel's controls, not for the bar
    // above.
    engine::GUI::setChanged(false);
    AutoRotateModel = GUILayout::Toggle(AutoRotateModel, SceneTexts::AutoRotate, {GUILayout::Width(250)});
    const bool wasEnabled = engine::GUI::enabled();
    // Update turns the model while auto-rotate is on, so the sliders are locked then.
    engine::GUI::setEnabled(wasEnabled && !AutoRotateModel);
    const Vector3 e = model->transform()->localEulerAngles();
    // Folds the x angle onto one slider: 0 to 90 stay, larger angles lose 180 and get it back when
    // written. 350 shows as 170 and returns as 350.
    const float x = GUILayout::HorizontalSlider(e.x > 90.0f ? e.x - 180.0f : e.x, 0, 179, {GUILayout::Width(256)});
    const float y = GUILayout::HorizontalSlider(e.y, 0, 359, {GUILayout::Width(256)});
    const float z = GUILayout::HorizontalSlider(e.z, 0, 359, {GUILayout::Width(256)});
    engine::GUI::setEnabled(wasEnabled);
    if (engine::GUI::changed()) {
        // Written only on a change, so merely drawing the panel leaves the rotation alone.
        model->transform()->setLocalEulerAngles(Vector3(x > 90.0f ? x + 180.0f : x, y, z));
        engine::Debug::Log(std::string(SceneTexts::ModelXLog) + std::to_string(x));
    }
    GUILayout::EndArea();
}

void PlaceAtMouseHit::Describe(engine::reflection::ClassBuilder<PlaceAtMouseHit, engine::MonoBehaviour>&) {}

// Spawning through the controller puts the instance in its spawns list. Unlike a floor click, the
// position is the hit point itself, with the forward axis along the surface normal.
void PlaceAtMouseHit::OnMouseDown() {
    engine::RaycastHit hit;
    EffectsDemoController* c = Controller.get();
    if (!c || !PointerHits(GetComponent<engine::Collider>(), hit)) return;
    if (GameObject* i = c->SpawnCurrent()) {
        i->transform()->setPosition(hit.point);
        i->transform()->setRotation(Quaternion::LookRotation(hit.normal));
    }
}

}  // namespace effects
