// A small headless scene: a few behaviours run in the engine's loop for six simulated
// seconds, and a clock logs a line per second of game time.

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

std::string Format(const char* pattern, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

// Walks forward and turns a little every frame.
class Walker : public MonoBehaviour {
public:
    float speed = 1.5f;
    float turnRate = 18.0f;  // degrees per second
    void Update() override {
        transform()->Rotate(0.0f, turnRate * Time::deltaTime(), 0.0f);
        transform()->Translate(Vector3::forward * (speed * Time::deltaTime()));
    }
};

// Drops a crate every two seconds; each crate is gone three seconds later.
class Spawner : public MonoBehaviour {
public:
    Ref<GameObject> prefab;
    int spawned = 0;
    void Start() override { StartCoroutine(SpawnLoop()); }

private:
    IEnumerator SpawnLoop() {
        WaitForSeconds interval(2.0f);
        while (true) {
            co_await interval;
            GameObject* crate = Object::Instantiate(prefab.get(), Vector3(0.0f, 5.0f, 0.0f), Quaternion::identity);
            ++spawned;
            Debug::Log(Format("  spawned %s", crate->name().c_str()));
            Object::Destroy(crate, 3.0f);
        }
    }
};

// Falls at a constant speed.
class Falling : public MonoBehaviour {
public:
    void FixedUpdate() override { transform()->Translate(Vector3::down * Time::deltaTime(), Space::World); }
    void OnDestroy() override { Debug::Log(Format("  %s removed", name().c_str())); }
};

// A line per second of game time.
class Clock : public MonoBehaviour {
public:
    Ref<Transform> walker;
    void Update() override {
        if (Time::time() < nextTick_) return;
        nextTick_ += 1.0f;
        Vector3 p = walker->position();
        Debug::Log(Format("t=%.0fs frame=%d walker at (%.2f, %.2f, %.2f) heading %.0f deg, %zu crates", Time::time(),
                          Time::frameCount(), p.x, p.y, p.z, walker->eulerAngles().y,
                          Object::FindObjectsOfType<Falling>().size()));
    }

private:
    float nextTick_ = 1.0f;
};

}  // namespace

int main() {
    Debug::setConsoleEnabled(false);
    Debug::AddSink([](const LogEntry& e) {
        std::FILE* out = e.type == LogType::Log ? stdout : stderr;
        std::fprintf(out, "%s\n", e.message.c_str());
    });

    Debug::Log("demo: a headless scene of the engine stand-in, 6 s of simulated time at 60 frames per second");
    // The crate is a prefab: an asset the spawner copies, never woken itself.
    GameObject* crate = Prefab::Create("Crate", [](GameObject& root) { root.AddComponent<Falling>(); });
    SceneManager::RegisterScene("Meadow", [crate] {
        GameObject* walker = GameObject::Create<Walker>("Walker");
        GameObject::Create("Spawner")->AddComponent<Spawner>()->prefab = crate;
        GameObject::Create("Clock")->AddComponent<Clock>()->walker = walker->transform();
    });
    SceneManager::sceneLoaded().AddListener([](Scene scene, LoadSceneMode) {
        Debug::Log(Format("scene %s loaded with %zu root objects", scene.name().c_str(),
                          scene.GetRootGameObjects().size()));
    });
    SceneManager::LoadScene("Meadow");
    Runtime::step();  // a load completes at the end of the frame

    Runtime::runFor(6.0f);
    Debug::Log(Format("demo: done after %d frames, %d crates spawned", Time::frameCount(),
                      Object::FindObjectOfType<Spawner>()->spawned));
    return 0;
}
