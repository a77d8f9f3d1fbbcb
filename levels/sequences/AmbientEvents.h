#pragma once
// Components that keep a level alive without the player: two light flickers, a delayed stop of
// a legacy particle emitter, a spawner that keeps copies of a prefab near itself, and a scroller
// of texture offsets. Each works on its own object and the objects its fields name.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

// On and off for random periods, for ever (from the component's start); a random intensity per
// on phase; `companion` shown while on. Disabling only the component does not stop it.
template <class D>
class FlickeringLight : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<D, engine::MonoBehaviour>& c);
    float minTime = 0.01f;
    float maxTime = 0.1f;
    float minIntensity = 0.0f;
    float maxIntensity = 1.0f;
    engine::Ref<engine::GameObject> companion;

    void Start() override;
    engine::IEnumerator Flicker();
};

class LightFlicker : public FlickeringLight<LightFlicker> {};

// Also shows `offObject` while the light is off, hidden while it is on.
class LightFlickerSwap : public FlickeringLight<LightFlickerSwap> {
public:
    engine::Ref<engine::GameObject> offObject;
};

// Stops its object's legacy emitter `delay` seconds of game time after its start; particles
// already out live their lives.
class DelayedEmitterStop : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DelayedEmitterStop, engine::MonoBehaviour>& c);
    float delay = 0.0f;

    void Start() override;
    engine::IEnumerator StopAfterDelay();
    void StopEmitting();
};

// Copies `prefab` near itself every `interval` seconds while fewer than `maxCount` active
// objects carry the prefab's tag. Spawn times are kept in whole seconds, so a spawn can come up
// to a second early.
class TaggedPrefabSpawner : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TaggedPrefabSpawner, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> prefab;
    int lastSpawnTime = 0;
    float interval = 3.0f;
    int maxCount = 0;
    int range = 0;

    void Start() override;
    void Update() override;
    void Init();
    void SpawnTick();

private:
    // The prefab's tag as last seen: a prefab destroyed since only suppresses the copies.
    std::string prefabTag_;
    bool tagKnown_ = false;
};

// Offsets three texture properties of its renderer's material by the game time times `speed`.
class TextureScroller : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TextureScroller, engine::MonoBehaviour>& c);
    float speed = 0.1f;

    void Update() override;
    void Scroll();
};

}  // namespace game
