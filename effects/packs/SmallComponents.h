/*
 * Declares ten behaviours that do not depend on one another. Settings meant to be tuned are plain
 * public fields, while values worked out at run time sit in private NotCopied wrappers and are
 * read through .value. The engine drives each class through its overridden callbacks, and the
 * three that declare an IEnumerator member can also spread work over several frames. Each class
 * has a static Describe that takes the reflection builder.
 */
#pragma once
// Small independent components of the effect prefabs and demo scenes: a texture scroller, a
// particle reaper, a random atlas tile that fades, a timed self-destruct, a random start
// rotation, a blinking light, a mesh particle that faces the camera, two panel motions and a
// one-shot switch for the player's entry.

#include <vector>

#include "effects/controller/EffectEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace effects {

class TextureOffsetScroller : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TextureOffsetScroller, engine::MonoBehaviour>& c);
    bool Reverse = false;
    float Speed = 1.0f;
    int MaterialIndex = 0;
    // Returns a copy of the wrapped number, so a caller can watch the scroll but not change it.
    float value() const noexcept { return value_.value; }
    void Start() override;
    void Update() override;

private:
    NotCopied<engine::Ref<engine::Material>> material_;
    NotCopied<float> value_;
};

class ParticleAutoDestroy : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ParticleAutoDestroy, engine::MonoBehaviour>& c);
    bool KeepObject = false;
    void Start() override;

private:
    // A coroutine body, so it can wait across frames; this class has no Update to do that work.
    engine::IEnumerator Watch();
};

class RandomAtlasFrame : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RandomAtlasFrame, engine::MonoBehaviour>& c);
    float Lifetime = 10.0f;
    float FadePercent = 80.0f;
    // The tile count is the product of the two: 1 by 1 is a single tile, 4 by 2 would be eight.
    int TilesX = 1;
    int TilesY = 1;
    bool RandomRoll = false;
    void Awake() override;
    void OnEnable() override;
    int lastTile() const noexcept { return tile_.value; }

private:
    engine::IEnumerator Fade();
    NotCopied<float> remaining_;
    NotCopied<float> fadeTime_;
    NotCopied<engine::Color> colour_;
    NotCopied<float> startAlpha_;
    NotCopied<int> tile_;
};

class DestroyAfterTime : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DestroyAfterTime, engine::MonoBehaviour>& c);
    float Lifetime = 1.0f;
    void Update() override;
};

class RandomRotation : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RandomRotation, engine::MonoBehaviour>& c);
    engine::Vector3 MinAngles = engine::Vector3(0, 0, 0);
    // With these defaults the two limits differ only on y, 0 against 360, so x and z have no span
    // to vary in.
    engine::Vector3 MaxAngles = engine::Vector3(0, 360, 0);
    void Start() override;
};

class LightBlinker : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LightBlinker, engine::MonoBehaviour>& c);
    float Interval = 0.05f;
    void Start() override;

private:
    engine::IEnumerator Blink();
    NotCopied<float> countdown_;
};

class ParticleMeshFacer : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ParticleMeshFacer, engine::MonoBehaviour>& c);
    void Awake() override;
    void OnWillRenderObject() override;
    // Hands out a bare pointer while mesh_ keeps the reference. It is null when the reference is
    // empty, so test it before use.
    engine::Mesh* mesh() const noexcept { return mesh_.value.get(); }

private:
    NotCopied<engine::Ref<engine::Mesh>> mesh_;
    NotCopied<std::vector<engine::Vector3>> stored_;
    NotCopied<std::vector<engine::Vector3>> working_;
};

class ViewportYaw : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ViewportYaw, engine::MonoBehaviour>& c);
    // A separate reference from the private camera_, so that one can change without altering this
    // setting.
    engine::Ref<engine::Camera> UiCamera;
    float YawAmount = 20.0f;
    void OnEnable() override;
    void Update() override;
    // Pairs with OnEnable, and both can run many times in the component's life, unlike Start.
    void OnDisable() override;

private:
    NotCopied<engine::Ref<engine::Camera>> camera_;
};

class DragTilt : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DragTilt, engine::MonoBehaviour>& c);
    float Degrees = 30.0f;
    float angle() const noexcept { return angle_.value; }
    void OnEnable() override;
    void Update() override;

private:
    NotCopied<engine::Vector3> last_;
    NotCopied<float> angle_;
};

class PlayerTriggerSwitch : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PlayerTriggerSwitch, engine::MonoBehaviour>& c);
    // Five named references rather than a list, so the number of slots is fixed by the class.
    engine::Ref<engine::GameObject> Object1, Object2, Object3, Object4, Object5;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    // Held per component, so one trigger's flag says nothing about another's.
    NotCopied<bool> done_;
};

}  // namespace effects
