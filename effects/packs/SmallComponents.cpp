/*
 * Holds small independent components that scroll, fade, rotate, blink, switch or destroy their own
 * object. They share no state with each other; each keeps its own and is driven by its start,
 * enable, frame, render or trigger callback, some handing the work to a coroutine. Materials are
 * taken through OwnedAssets before being changed. Where a needed component or reference is
 * missing, the work is usually just left out.
 */
#include "effects/packs/SmallComponents.h"

#include <algorithm>
#include <cmath>

#include "effects/controller/OwnedAssets.h"
#include "effects/packs/PackTexts.h"
#include "effects/packs/SceneTexts.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "engine/widgetkit/UICamera.h"

namespace effects {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// --- TextureOffsetScroller -------------------------------------------------------------------

void TextureOffsetScroller::Describe(engine::reflection::ClassBuilder<TextureOffsetScroller, engine::MonoBehaviour>& c) {
    c.field("Reverse", &TextureOffsetScroller::Reverse);
    c.field("Speed", &TextureOffsetScroller::Speed);
    c.field("MaterialIndex", &TextureOffsetScroller::MaterialIndex);
}

void TextureOffsetScroller::Start() {
    auto* r = GetComponent<engine::Renderer>();
    if (!r) return;
    const std::vector<engine::Material*> own = OwnedAssets::InstancesOf(*r);
    // An index outside the material list leaves material_ empty, which turns Update into a no-op.
    if (MaterialIndex < 0 || MaterialIndex >= static_cast<int>(own.size())) return;
    material_ = engine::Ref<engine::Material>(own[static_cast<std::size_t>(MaterialIndex)]);
}

void TextureOffsetScroller::Update() {
    engine::Material* m = material_.value.get();
    if (!m) return;
    const float step = Speed * engine::Time::deltaTime();
    // The value jumps to the other end when it passes a limit and the overshoot is dropped: 0.98
    // plus 0.05 becomes 0, not 0.03. Each direction checks only the end it moves towards, so the 0
    // to 1 range relies on Speed not being negative.
    if (Reverse) {
        value_.value -= step;
        if (value_ < 0.0f) value_ = 1.0f;
    } else {
        value_.value += step;
        if (value_ > 1.0f) value_ = 0.0f;
    }
    m->SetTextureOffset(Name(TexturePropertyName::DistortTex), Vector2(0, value_));
    m->SetFloat(SceneTexts::ScrollFloatProperty, value_);
}

// --- ParticleAutoDestroy ---------------------------------------------------------------------

void ParticleAutoDestroy::Describe(engine::reflection::ClassBuilder<ParticleAutoDestroy, engine::MonoBehaviour>& c) {
    c.field("KeepObject", &ParticleAutoDestroy::KeepObject);
}

void ParticleAutoDestroy::Start() {
    // Without a particle system at the start nothing is watched, and the object is not destroyed
    // by this component.
    if (GetComponent<engine::ParticleSystem>()) StartCoroutine(Watch());
}

engine::IEnumerator ParticleAutoDestroy::Watch() {
    for (;;) {
        // Waiting before the first check gives the system time to emit. The end is noticed up to
        // about half a second late.
        co_await engine::WaitForSeconds(0.5f);
        auto* ps = GetComponent<engine::ParticleSystem>();
        // A particle system removed in the meantime counts as finished. With KeepObject set, the
        // watch then simply ends.
        if (ps && ps->IsAlive(true)) continue;
        if (!KeepObject) engine::Object::Destroy(gameObject());
        co_return;
    }
}

// --- RandomAtlasFrame ------------------------------------------------------------------------

void RandomAtlasFrame::Describe(engine::reflection::ClassBuilder<RandomAtlasFrame, engine::MonoBehaviour>& c) {
    using C = RandomAtlasFrame;
    c.field("Lifetime", &C::Lifetime);
    c.field("FadePercent", &C::FadePercent);
    c.field("TilesX", &C::TilesX);
    c.field("TilesY", &C::TilesY);
    c.field("RandomRoll", &C::RandomRoll);
}

void RandomAtlasFrame::Awake() {
    if (auto* r = GetComponent<engine::Renderer>())
        if (engine::Material* m = OwnedAssets::InstanceOf(*r)) colour_ = m->GetColor(Name(ShaderPropertyName::TintColor));
    // The original alpha is kept apart because Fade overwrites the one in colour_.
    startAlpha_ = colour_.value.a;
}

void RandomAtlasFrame::OnEnable() {
    auto* filter = GetComponent<engine::MeshFilter>();
    engine::Mesh* mesh = filter ? filter->mesh() : nullptr;
    // The four UVs written below fit only a four-vertex mesh, and tile counts below 1 would break
    // the divisions. Leaving here also means no roll and no fade.
    if (!mesh || mesh->vertexCount() != 4 || TilesX < 1 || TilesY < 1) return;
    const int i = engine::Random::Range(0, TilesX * TilesY);
    tile_ = i;
    // Tiles are numbered along a row first. With 4 by 2 tiles, index 5 is column 1, row 1, which
    // covers u from 0.25 to 0.5 and v from 0.5 to 1.
    const int column = i % TilesX;
    const int row = i / TilesX;
    std::vector<Vector2> uv;
    // The corners are listed in vertex order, so the mesh must store its vertices as bottom left,
    // top left, bottom right, top right in texture space.
    for (Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 0), Vector2(1, 1)})
        uv.emplace_back((corner.x + column) / TilesX, (corner.y + row) / TilesY);
    mesh->SetUVs(0, std::move(uv));
    if (RandomRoll) transform()->Rotate(Vector3(0, 0, 1), engine::Random::Range(0.0f, 360.0f));
    remaining_ = Lifetime;
    // FadePercent is the closing part of the lifetime: 4 seconds at 25 percent stay at full alpha
    // for 3 seconds and fade during the last one.
    fadeTime_ = Lifetime * FadePercent / 100.0f;
    // An earlier run may have left the alpha at zero, so it is restored and written to the
    // material before the object is shown again.
    colour_.value.a = startAlpha_;
    if (auto* r = GetComponent<engine::Renderer>())
        if (engine::Material* m = OwnedAssets::InstanceOf(*r)) m->SetColor(Name(ShaderPropertyName::TintColor), colour_);
    // A Fade left from an earlier activation would also subtract from remaining_ and make the time
    // run twice as fast.
    StopAllCoroutines();
    StartCoroutine(Fade());
}

engine::IEnumerator RandomAtlasFrame::Fade() {
    while (remaining_ > 0.0f) {
        remaining_.value -= engine::Time::deltaTime();
        // The test for a positive fade time prevents a division by zero; with FadePercent 0 the
        // alpha never drops. With one second of fading and 0.5 left, alpha is half the original,
        // and the clamp turns a negative remainder into exactly zero.
        if (remaining_ <= fadeTime_ && fadeTime_ > 0.0f) {
            colour_.value.a = startAlpha_ * engine::Mathf::Clamp01(remaining_ / fadeTime_);
            if (auto* r = GetComponent<engine::Renderer>())
                if (engine::Material* m = OwnedAssets::InstanceOf(*r)) m->SetColor(Name(ShaderPropertyName::TintColor), colour_);
        }
        co_yield nullptr;
    }
}

// --- DestroyAfterTime, RandomRotation --------------------------------------------------------

void DestroyAfterTime::Describe(engine::reflection::ClassBuilder<DestroyAfterTime, engine::MonoBehaviour>& c) {
    c.field("Lifetime", &DestroyAfterTime::Lifetime);
}

void DestroyAfterTime::Update() {
    // The public field itself is the countdown, so reading it gives the time left, and raising it
    // while running prolongs the object's life.
    Lifetime -= engine::Time::deltaTime();
    if (Lifetime < 0.0f) engine::Object::Destroy(gameObject());
}

void RandomRotation::Describe(engine::reflection::ClassBuilder<RandomRotation, engine::MonoBehaviour>& c) {
    c.field("MinAngles", &RandomRotation::MinAngles);
    c.field("MaxAngles", &RandomRotation::MaxAngles);
}

void RandomRotation::Start() {
    using engine::Random;
    // Each axis gets its own random angle in degrees. The result replaces the world rotation, and
    // it is drawn once, not at every enable.
    transform()->setRotation(Quaternion::Euler(Random::Range(MinAngles.x, MaxAngles.x),
                                               Random::Range(MinAngles.y, MaxAngles.y),
                                               Random::Range(MinAngles.z, MaxAngles.z)));
}

// --- LightBlinker ----------------------------------------------------------------------------

void LightBlinker::Describe(engine::reflection::ClassBuilder<LightBlinker, engine::MonoBehaviour>& c) {
    c.field("Interval", &LightBlinker::Interval);
}

void LightBlinker::Start() {
    if (!GetComponent<engine::Light>()) return;
    countdown_ = Interval;
    StartCoroutine(Blink());
}

engine::IEnumerator LightBlinker::Blink() {
    auto toggle = [this] {
        if (auto* light = GetComponent<engine::Light>()) light->setEnabled(!light->enabled());
    };
    // The first toggle comes at once, without waiting for an interval.
    toggle();
    countdown_.value -= engine::Time::deltaTime();
    co_yield nullptr;
    for (;;) {
        if (countdown_ <= 0.0f) {
            // Time past zero is dropped, so the period is rounded up to whole frames. With
            // Interval 0.1 and 0.04 second frames the countdown goes 0.06, 0.02, -0.02 and the
            // light toggles every third frame, after 0.12 seconds. An Interval of 0 toggles every
            // frame.
            countdown_ = Interval;
            toggle();
        }
        countdown_.value -= engine::Time::deltaTime();
        co_yield nullptr;
    }
}

// --- ParticleMeshFacer -----------------------------------------------------------------------

void ParticleMeshFacer::Describe(engine::reflection::ClassBuilder<ParticleMeshFacer, engine::MonoBehaviour>&) {}

void ParticleMeshFacer::Awake() {
    auto* r = GetComponent<engine::ParticleSystemRenderer>();
    if (!r || !r->mesh()) return;
    // The vertices are rewritten at render time, so the component works on its own copy and leaves
    // the mesh the renderer came with unchanged. Tie links the copy to this component.
    engine::Mesh* copy = engine::Object::Instantiate(r->mesh());
    OwnedAssets::Tie(*this, copy);
    r->setMesh(copy);
    mesh_ = engine::Ref<engine::Mesh>(copy);
    stored_ = copy->vertices();
    // The buffer must match stored_ in length, because the render loop writes it by index.
    working_.value.resize(stored_.value.size());
}

void ParticleMeshFacer::OnWillRenderObject() {
    engine::Mesh* mesh = mesh_.value.get();
    engine::Camera* cam = engine::Camera::current();
    if (!mesh || !cam) return;
    const Quaternion q = Quaternion::LookRotation(cam->transform()->forward(), cam->transform()->up());
    const Quaternion r = Quaternion::Inverse(transform()->rotation());
    // The camera rotation is applied first, then the inverse of the object's own rotation. Drawing
    // applies the object's rotation again and cancels the inverse, leaving just the camera's.
    // Starting from stored_ each time keeps rotations from adding up between renders.
    for (std::size_t i = 0; i < stored_.value.size(); ++i) working_.value[i] = r * (q * stored_.value[i]);
    mesh->SetVertices(working_.value);
}

// --- ViewportYaw, DragTilt -------------------------------------------------------------------

void ViewportYaw::Describe(engine::reflection::ClassBuilder<ViewportYaw, engine::MonoBehaviour>& c) {
    c.field("UiCamera", &ViewportYaw::UiCamera);
    c.field("YawAmount", &ViewportYaw::YawAmount);
}

// The camera is chosen in a fixed order: the assigned one, the first UI camera that draws this
// object's layer, the main camera if it does, then any enabled camera that does. Layer 5 gives the
// mask bit 32. If none fits, Update does nothing.
void ViewportYaw::OnEnable() {
    engine::Camera* cam = UiCamera.get();
    if (!cam) {
        const int bit = 1 << gameObject()->layer();
        for (engine::UICamera* ui : engine::UICamera::list()) {
            engine::Camera* c = ui->cachedCamera();
            if (c && (c->cullingMask() & bit)) {
                cam = c;
                break;
            }
        }
        if (!cam)
            if (engine::Camera* main = engine::Camera::main(); main && (main->cullingMask() & bit)) cam = main;
        if (!cam)
            for (engine::Camera* c : engine::Camera::allCameras())
                if (c->enabled() && (c->cullingMask() & bit)) {
                    cam = c;
                    break;
                }
    }
    camera_ = engine::Ref<engine::Camera>(cam);
}

void ViewportYaw::Update() {
    engine::Camera* cam = camera_.value.get();
    if (!cam) return;
    const float x = cam->WorldToViewportPoint(transform()->position()).x;
    // The viewport runs from 0 at the left to 1 at the right, so the yaw goes from -YawAmount
    // through 0 in the middle to +YawAmount. Positions outside the view turn further.
    transform()->setLocalRotation(Quaternion::Euler(0, YawAmount * (2.0f * x - 1.0f), 0));
}

void ViewportYaw::OnDisable() { transform()->setLocalRotation(Quaternion::identity); }

void DragTilt::Describe(engine::reflection::ClassBuilder<DragTilt, engine::MonoBehaviour>& c) {
    c.field("Degrees", &DragTilt::Degrees);
}

// Starting from the present position keeps a move made while disabled from counting as a drag.
void DragTilt::OnEnable() { last_ = transform()->position(); }

void DragTilt::Update() {
    const Vector3 p = transform()->position();
    const Vector3 d = p - last_.value;
    last_ = p;
    angle_.value += d.x * Degrees;
    // The widget kit's spring: a 2 % step toward rest per millisecond of frame time.
    const int n = static_cast<int>(std::lround(std::min(engine::Time::deltaTime(), 1.0f) * 1000.0f));
    // Fixed millisecond steps make the return nearly independent of the frame rate. A 16 ms frame
    // keeps about 72 percent of the angle (0.98 to the power 16), and the one-second cap above
    // limits the loop to 1000 steps.
    for (int i = 0; i < n; ++i) angle_.value += (0.0f - angle_.value) * 0.02f;
    transform()->setLocalRotation(Quaternion::Euler(0, 0, -angle_.value));
}

// --- PlayerTriggerSwitch ---------------------------------------------------------------------

void PlayerTriggerSwitch::Describe(engine::reflection::ClassBuilder<PlayerTriggerSwitch, engine::MonoBehaviour>& c) {
    c.field("Object1", &PlayerTriggerSwitch::Object1);
    c.field("Object2", &PlayerTriggerSwitch::Object2);
    c.field("Object3", &PlayerTriggerSwitch::Object3);
    c.field("Object4", &PlayerTriggerSwitch::Object4);
    c.field("Object5", &PlayerTriggerSwitch::Object5);
}

void PlayerTriggerSwitch::OnTriggerEnter(engine::Collider* other) {
    if (done_ || !other || !other->gameObject()->CompareTag(SceneTexts::TriggerTag)) return;
    GameObject* on[] = {Object1.get(), Object2.get(), Object3.get()};
    GameObject* off[] = {Object4.get(), Object5.get()};
    // All five references are checked before anything changes. If one is missing, done_ stays
    // false and a later entry can still trigger the switch.
    for (GameObject* g : on)
        if (!g) return;
    for (GameObject* g : off)
        if (!g) return;
    // Set before the objects are switched, so a further trigger entry that arrives before this
    // object is gone does nothing.
    done_ = true;
    for (GameObject* g : on) g->SetActive(true);
    for (GameObject* g : off) g->SetActive(false);
    engine::Object::Destroy(gameObject());
}

}  // namespace effects
