#pragma once
// Small movers and spawners for demo scenes: three rotators, a one-shot angular velocity, an
// object sent back to its start once it falls behind the camera, a jumper between tagged spots,
// a spawner that fills a box with children and bobs, and a timed spawner under a tag cap.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace utilities {

class ConstantYawRotator : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ConstantYawRotator, engine::MonoBehaviour>& c);
    void Update() override;
    float speed = 75.0f;  // degrees per second; 0 or less stands still
};

class AxisSpinner : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AxisSpinner, engine::MonoBehaviour>& c);
    void Update() override;
    float speed = 10.0f;
};

class RandomYawSpinner : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RandomYawSpinner, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;
    float speed = 0.0f;
};

class AngularVelocitySetter : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AngularVelocitySetter, engine::MonoBehaviour>& c);
    void Start() override;
    static constexpr engine::Vector3 kAngularVelocity{0.2f, 0.3f, 0.4f};
    engine::Ref<engine::GameObject> target;
};

class RespawnBehindCamera : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RespawnBehindCamera, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;
    static constexpr float kBehind = 10.0f;
    engine::Vector3 startPosition;
};

class TaggedSpotJumper : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TaggedSpotJumper, engine::MonoBehaviour>& c);
    void Awake() override;
    void Start() override;
    void Update() override;
    static constexpr float kDefaultInterval = 20.0f;

    engine::Ref<engine::Transform> currentSpot;
    bool active = true;
    std::string chosenTag;
    int choice = 0;
    float interval = 0.0f;
    float countdown = 0.0f;

private:
    engine::Ref<engine::Transform> transform_;
};

class BobbingSpawner : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<BobbingSpawner, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;
    engine::Vector3 Bob() const;

    engine::Ref<engine::GameObject> prefab;
    int count = 0;
    float areaSize = 0.0f;
    float cellSize = 0.0f;
    float bobAmplitude = 0.0f;
    float bobSpeed = 0.0f;  // degrees per second
    float phase = 0.0f;
    engine::Vector3 lastBob;
};

class AreaSpawner : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AreaSpawner, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;

    engine::Ref<engine::GameObject> prefab;
    float lastSpawnTime = 0.0f;
    float interval = 3.0f;
    int maxCount = 0;
    int range = 0;
};

}  // namespace utilities
