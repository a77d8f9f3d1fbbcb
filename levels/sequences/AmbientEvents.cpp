/*
 * Runs small effects that need no trigger: each component starts from Start or Update and acts on
 * its own object. The flicker and the emitter stop are coroutines begun in Start, while the
 * spawner and the texture scroller do their work in every Update. Components on the own object are
 * fetched through Own at the moment of use, so a missing one is reported then and not at the
 * start.
 */
#include "levels/sequences/AmbientEvents.h"

#include <type_traits>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Time.h"
#include "levels/LevelNames.h"
#include "levels/LevelSteps.h"

namespace game {

using engine::IEnumerator;
using engine::Random;
using engine::WaitForSeconds;

namespace {

// Returns a component of the caller's own object. The result is dereferenced right after the
// check, so this relies on Missing not returning.
template <class C>
C& Own(engine::MonoBehaviour& self, std::string_view component) {
    C* found = self.GetComponent<C>();
    if (!found) steps::Missing(*self.gameObject(), component, "its own object");
    return *found;
}

}  // namespace

template <class D>
void FlickeringLight<D>::Describe(engine::reflection::ClassBuilder<D, engine::MonoBehaviour>& c) {
    c.field("minTime", &D::minTime);
    c.field("maxTime", &D::maxTime);
    c.field("minIntensity", &D::minIntensity);
    c.field("maxIntensity", &D::maxIntensity);
    c.field("companion", &D::companion);
    if constexpr (std::is_same_v<D, LightFlickerSwap>) c.field("offObject", &D::offObject);
    c.method("Flicker", &D::Flicker);
}

template <class D>
void FlickeringLight<D>::Start() {
    StartCoroutine(Flicker());
}

template <class D>
IEnumerator FlickeringLight<D>::Flicker() {
    constexpr bool withOffObject = std::is_same_v<D, LightFlickerSwap>;
    D* d = static_cast<D*>(this);
    while (true) {
        // The Light is looked up again after each wait instead of keeping this reference, because
        // the component can be removed while the coroutine is suspended.
        engine::Light& light = Own<engine::Light>(*this, "Light");
        light.setEnabled(true);
        steps::Show(companion, "companion");
        // offObject exists in LightFlickerSwap alone, so it is reached through D and compiled for
        // that class only.
        if constexpr (withOffObject) steps::Hide(d->offObject, "offObject");
        light.setIntensity(Random::Range(minIntensity, maxIntensity));
        co_await WaitForSeconds(Random::Range(minTime, maxTime));
        Own<engine::Light>(*this, "Light").setEnabled(false);
        steps::Hide(companion, "companion");
        if constexpr (withOffObject) steps::Show(d->offObject, "offObject");
        // The off phase draws its own length. With the default times each phase asks for 0.01 to
        // 0.1 s, so a cycle asks for 0.02 to 0.2 s.
        co_await WaitForSeconds(Random::Range(minTime, maxTime));
    }
}

template class FlickeringLight<LightFlicker>;
template class FlickeringLight<LightFlickerSwap>;

void DelayedEmitterStop::Describe(engine::reflection::ClassBuilder<DelayedEmitterStop, engine::MonoBehaviour>& c) {
    c.field("delay", &DelayedEmitterStop::delay);
    c.method("StopAfterDelay", &DelayedEmitterStop::StopAfterDelay);
    c.method("StopEmitting", &DelayedEmitterStop::StopEmitting);
}
void DelayedEmitterStop::Start() { StartCoroutine(StopAfterDelay()); }
IEnumerator DelayedEmitterStop::StopAfterDelay() {
    co_await WaitForSeconds(delay);
    StopEmitting();
}
void DelayedEmitterStop::StopEmitting() { Own<engine::ParticleEmitter>(*this, "ParticleEmitter").setEmit(false); }

void TaggedPrefabSpawner::Describe(engine::reflection::ClassBuilder<TaggedPrefabSpawner, engine::MonoBehaviour>& c) {
    c.field("prefab", &TaggedPrefabSpawner::prefab);
    c.field("lastSpawnTime", &TaggedPrefabSpawner::lastSpawnTime);
    c.field("interval", &TaggedPrefabSpawner::interval);
    c.field("maxCount", &TaggedPrefabSpawner::maxCount);
    c.field("range", &TaggedPrefabSpawner::range);
    c.method("Init", &TaggedPrefabSpawner::Init);
    c.method("SpawnTick", &TaggedPrefabSpawner::SpawnTick);
}

void TaggedPrefabSpawner::Start() { Init(); }
void TaggedPrefabSpawner::Update() { SpawnTick(); }

void TaggedPrefabSpawner::Init() {
    // The spawner's marker mesh is not drawn in the game.
    if (auto* marker = GetComponent<engine::Renderer>()) marker->setEnabled(false);
    // Replaces any value the field had before. The fraction is cut off: a start at 10.9 s stores
    // 10, so with interval 3 the first copy is due just after 13 s, 2.1 s later.
    lastSpawnTime = static_cast<int>(engine::Time::time());
}

void TaggedPrefabSpawner::SpawnTick() {
    // The tag is refreshed while the prefab is alive and kept once it is gone. A prefab that was
    // never seen alive is reported as unset.
    if (engine::GameObject* alive = prefab.get()) {
        prefabTag_ = alive->tag();
        tagKnown_ = true;
    } else if (!tagKnown_) {
        steps::Unset("prefab");
    }
    const int count = static_cast<int>(engine::GameObject::FindGameObjectsWithTag(prefabTag_).size());
    // Leaves the spawn time alone, so when a place frees up after a long full period the next copy
    // comes at once. The default maxCount of 0 means no copies.
    if (count >= maxCount) return;
    const float now = engine::Time::time();
    if (!(now > interval + static_cast<float>(lastSpawnTime))) return;
    // Set before the prefab is checked again, so a destroyed prefab still uses up the interval.
    lastSpawnTime = static_cast<int>(now);
    // Offsets are whole units on x and z; the copy keeps the spawner's height.
    const int dx = Random::Range(-range, range);
    const int dz = Random::Range(-range, range);
    if (engine::GameObject* original = prefab.get()) {
        const engine::Vector3 at =
            transform()->position() + engine::Vector3(static_cast<float>(dx), 0.0f, static_cast<float>(dz));
        engine::Object::Instantiate(original, at, engine::Quaternion::identity);
    }
}

void TextureScroller::Describe(engine::reflection::ClassBuilder<TextureScroller, engine::MonoBehaviour>& c) {
    c.field("speed", &TextureScroller::speed);
    c.method("Scroll", &TextureScroller::Scroll);
}

void TextureScroller::Update() { Scroll(); }

void TextureScroller::Scroll() {
    // Function statics: the names are resolved on the first call and the ids shared by all
    // scrollers.
    static const int first = engine::Shader::PropertyToID(level_names::kScrollTextureA);
    static const int second = engine::Shader::PropertyToID(level_names::kScrollTextureB);
    static const int third = engine::Shader::PropertyToID(level_names::kScrollTextureC);
    // Computed from the total time, not added up per frame, so changing `speed` makes the textures
    // jump. At 20 s with speed 0.1, t is 2 and the offsets are (1, 2), (1, 2) and (0.5, 2).
    const float t = engine::Time::time() * speed;
    engine::Material* material = Own<engine::Renderer>(*this, "Renderer").material();
    material->SetTextureOffset(first, engine::Vector2(t * 0.5f, t));
    material->SetTextureOffset(second, engine::Vector2(t * 0.5f, t));
    material->SetTextureOffset(third, engine::Vector2(t * 0.25f, t));
}

}  // namespace game
