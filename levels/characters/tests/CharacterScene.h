#pragma once
// Scenes for the character tests, built in code: boxes for floors, ramps, walls and ceilings, a
// kinematic platform a script moves or turns each physics step, and a main camera.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "levels/tests/LevelFixture.h"

namespace game::testing {

// Moves and turns its object at a constant rate each physics step.
class PlatformMover : public engine::MonoBehaviour {
public:
    void FixedUpdate() override {
        const float dt = engine::Time::deltaTime();
        transform()->setPosition(transform()->position() + velocity * dt);
        if (yawSpeed != 0.0f) transform()->Rotate(0.0f, yawSpeed * dt, 0.0f, engine::Space::World);
    }
    engine::Vector3 velocity;
    float yawSpeed = 0.0f;
};

class CharacterTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // One physics step per frame, so a frame is a motor step.
        engine::Runtime::setFrameDelta(engine::Time::fixedDeltaTime());
    }
    static engine::BoxCollider* Box(const std::string& name, engine::Vector3 centre, engine::Vector3 size,
                                    engine::Quaternion rotation = engine::Quaternion::identity) {
        engine::GameObject* go = Make(name);
        go->transform()->SetPositionAndRotation(centre, rotation);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->setSize(size);
        return box;
    }
    // A wide floor whose top is at height `top`.
    static engine::BoxCollider* Floor(float top = 0.0f, float size = 60.0f) {
        return Box("Floor", engine::Vector3(0, top - 0.5f, 0), engine::Vector3(size, 1, size));
    }
    // A ramp rising toward +z at `degrees`, its top face through the origin.
    static engine::BoxCollider* Ramp(float degrees) {
        const engine::Quaternion tilt = engine::Quaternion::Euler(-degrees, 0, 0);
        return Box("Ramp", tilt * engine::Vector3(0, -0.5f, 0), engine::Vector3(20, 1, 60), tilt);
    }
    static PlatformMover* Platform(engine::Vector3 topCentre, engine::Vector3 velocity, float yawSpeed = 0.0f,
                                   float size = 30.0f) {
        engine::BoxCollider* box = Box("Platform", topCentre - engine::Vector3(0, 0.5f, 0), engine::Vector3(size, 1, size));
        auto* mover = box->gameObject()->AddComponent<PlatformMover>();
        mover->velocity = velocity;
        mover->yawSpeed = yawSpeed;
        return mover;
    }
    static engine::Camera* MainCamera(engine::Vector3 position, engine::Quaternion rotation) {
        engine::Camera* camera = CameraObject("Main Camera");
        camera->gameObject()->setTag("MainCamera");
        camera->transform()->SetPositionAndRotation(position, rotation);
        return camera;
    }
    static float Horizontal(engine::Vector3 v) { return engine::Vector3(v.x, 0, v.z).magnitude(); }
};

}  // namespace game::testing
