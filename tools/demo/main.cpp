// A small scene: a few behaviours run in the engine's loop for six simulated seconds, and a clock
// logs a line per second of game time. Headless by default; with rendering on it can be seen:
//   demo --snapshots DIR   draws offscreen and writes DIR/frame-N.png once per second of game time
//   demo --window          plays in a window at real time until the window is closed (or for
//                          --seconds N of game time)
// GAME_RENDER=offscreen turns offscreen rendering on as well.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIStyle.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Snapshot.h"
#include "engine/render/gl/GameWindow.h"
#include "engine/render/gl/Rendering.h"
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
    std::string snapshots;  // folder for a frame per second, or ""
    void Update() override {
        if (Time::time() < nextTick_) return;
        nextTick_ += 1.0f;
        Vector3 p = walker->position();
        line_ = Format("t=%.0fs frame=%d walker at (%.2f, %.2f, %.2f) heading %.0f deg, %zu crates", Time::time(),
                       Time::frameCount(), p.x, p.y, p.z, walker->eulerAngles().y,
                       Object::FindObjectsOfType<Falling>().size());
        Debug::Log(line_);
        wantSnapshot_ = !snapshots.empty();
    }
    void OnGUI() override {
        GUIStyle style;
        style.normal.textColor = Color::white;
        GUI::Label(Rect(10, 10, static_cast<float>(Screen::width()) - 20, 24), line_, style);
    }
    // After the frame is drawn, GUI included.
    void LateUpdate() override {
        if (!wantSnapshot_ || Time::frameCount() == snapshotFrame_) return;
        snapshotFrame_ = Time::frameCount();
        StartCoroutine(SaveAtEndOfFrame());
    }

private:
    IEnumerator SaveAtEndOfFrame() {
        co_await WaitForEndOfFrame();
        wantSnapshot_ = false;
        const std::string file = snapshots + Format("/frame-%d.png", static_cast<int>(Time::time() + 0.5f));
        if (Snapshot::Save(file)) Debug::Log("  snapshot " + file);
    }
    float nextTick_ = 1.0f;
    std::string line_;
    bool wantSnapshot_ = false;
    int snapshotFrame_ = -1;
};

// A primitive with a lit material of one colour.
GameObject* Shape(PrimitiveType type, const char* name, Color color, Vector3 position, Vector3 scale) {
    GameObject* go = GameObject::CreatePrimitive(type);
    go->setName(name);
    go->transform()->setPosition(position);
    go->transform()->setLocalScale(scale);
    Material* m = Material::Create(Shader::Find("Standard"));
    m->setColor(color);
    go->GetComponent<MeshRenderer>()->setSharedMaterial(m);
    return go;
}

}  // namespace

int main(int argc, char** argv) {
    std::string snapshots;
    bool window = false;
    float seconds = 0.0f;  // 0: until the window is closed
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--snapshots") == 0 && i + 1 < argc) {
            snapshots = argv[++i];
        } else if (std::strcmp(argv[i], "--window") == 0) {
            window = true;
        } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::strtof(argv[++i], nullptr);
        } else {
            std::fprintf(stderr, "usage: demo [--snapshots DIR] [--window [--seconds N]]\n");
            return 2;
        }
    }
    Debug::setConsoleEnabled(false);
    Debug::AddSink([](const LogEntry& e) {
        std::FILE* out = e.type == LogType::Log ? stdout : stderr;
        std::fprintf(out, "%s\n", e.message.c_str());
    });

    Screen::SetResolution(960, 540, false);
    std::unique_ptr<gl::GameWindow> shown;
    if (window) shown = gl::GameWindow::Open("coldquest demo");
    if (!shown && (!snapshots.empty() || !window)) gl::Rendering::EnableFromEnvironment();
    if (!snapshots.empty() && !shown && !gl::Rendering::backend()) gl::Rendering::EnableOffscreen();
    if (!snapshots.empty() && gl::Rendering::backend()) {
        std::error_code ec;
        std::filesystem::create_directories(snapshots, ec);
    }

    Debug::Log("demo: a scene of the engine stand-in, 6 s of simulated time at 60 frames per second");
    // The crate is a prefab: an asset the spawner copies, never woken itself.
    GameObject* crate = Prefab::Create("Crate", [](GameObject& root) {
        root.AddComponent<Falling>();
        root.AddComponent<MeshFilter>()->setSharedMesh(PrimitiveMesh(PrimitiveType::Cube));
        Material* wood = Material::Create(Shader::Find("Standard"));
        wood->setColor(Color(0.75f, 0.5f, 0.25f, 1.0f));
        root.AddComponent<MeshRenderer>()->setSharedMaterial(wood);
    });
    SceneManager::RegisterScene("Meadow", [crate, snapshots] {
        GameObject* walker = GameObject::Create<Walker>("Walker");
        Shape(PrimitiveType::Capsule, "Body", Color(0.2f, 0.45f, 0.9f, 1.0f), Vector3(0, 1, 0), Vector3::one)
            ->transform()
            ->SetParent(walker->transform(), false);
        GameObject::Create("Spawner")->AddComponent<Spawner>()->prefab = crate;
        Clock* clock = GameObject::Create("Clock")->AddComponent<Clock>();
        clock->walker = walker->transform();
        clock->snapshots = snapshots;
        Shape(PrimitiveType::Plane, "Meadow", Color(0.3f, 0.6f, 0.25f, 1.0f), Vector3::zero, Vector3(3, 1, 3));
        GameObject* eye = GameObject::Create("Camera");
        eye->setTag(Camera::kMainCameraTag);
        eye->transform()->setPosition(Vector3(0, 7, -12));
        eye->transform()->LookAt(Vector3(0, 1, 2));
        eye->AddComponent<Camera>()->setBackgroundColor(Color(0.55f, 0.7f, 0.9f, 1.0f));
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->setRotation(Quaternion::Euler(50, -30, 0));
        Light* light = sun->AddComponent<Light>();
        light->setType(LightType::Directional);
        light->setColor(Color(1.0f, 0.95f, 0.85f, 1.0f));
        RenderSettings::setAmbientLight(Color(0.35f, 0.38f, 0.45f, 1.0f));
    });
    SceneManager::sceneLoaded().AddListener([](Scene scene, LoadSceneMode) {
        Debug::Log(Format("scene %s loaded with %zu root objects", scene.name().c_str(),
                          scene.GetRootGameObjects().size()));
    });
    SceneManager::LoadScene("Meadow");
    Runtime::step();  // a load completes at the end of the frame

    if (shown) {
        // Real time until the window is closed.
        shown->TakeRealDelta();
        while (Application::quitCount() == 0 && (seconds <= 0.0f || Time::time() < seconds)) {
            shown->PumpEvents();
            Runtime::stepFrame(shown->TakeRealDelta());
        }
        Debug::Log(Format("demo: left the window after %d frames", Time::frameCount()));
        return 0;
    }
    Runtime::runFor(6.0f);
    Debug::Log(Format("demo: done after %d frames, %d crates spawned", Time::frameCount(),
                      Object::FindObjectOfType<Spawner>()->spawned));
    return 0;
}
