#pragma once
// Small scripts that move or remove level objects: a wanderer that walks to random waypoints and
// now and then to a tagged target, a ball rolled by the device's tilt, a crosshair that removes
// the tagged object it is clicked at, and an inert probe a scene carries for its settings.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture.h"
#include "levels/LevelNames.h"

namespace game {

class Wanderer : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<Wanderer, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;
    // A random waypoint within wanderRange on x and z of where it stands.
    virtual void Wander();
    // Counts a frame down; at 0 picks the target (4 times in 10, when there is one) or a random
    // waypoint, and a new countdown of 50 to 299 frames.
    virtual void ChooseDestination();

    engine::Ref<engine::Transform> target;
    std::string targetTag{level_names::kPlayerTag};
    engine::Vector3 wayPoint;
    int speed = 5;
    int wanderRange = 300;
    int countdown = 0;
};

// Pushes its rigid body with the tilt and turns it as if it rolled on the ground: one
// circumference moved along x or z is one full turn about the perpendicular horizontal axis.
class TiltRoller : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TiltRoller, engine::MonoBehaviour>& c);
    void Start() override;
    // The force, then the roll over what the body moved since the last frame.
    void Update() override;
    // Without a circumference (no collider at start) there is no roll to turn by.
    virtual void Roll();

    engine::Vector3 forceDirection;
    float forceScale = 0.0f;
    float circumference = 0.0f;  // 2 pi times the collider bounds' half width on x
    engine::Vector3 lastPosition;
};

class CrosshairRemover : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<CrosshairRemover, engine::MonoBehaviour>& c);
    void OnGUI() override;
    void Update() override;
    // Locks and hides the cursor, then destroys the removable object at the screen's centre
    // within kReach.
    virtual void RemoveAtCrosshair();

    static constexpr float kReach = 100.0f;

    engine::Ref<engine::Texture> crosshair;
    std::string removableTag{level_names::kRemovableTag};
};

// Carries its settings for the scene; it does nothing itself.
class DistanceProbe : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DistanceProbe, engine::MonoBehaviour>& c);

    bool probeEnabled = true;
    engine::Ref<engine::Transform> target;
};

}  // namespace game
