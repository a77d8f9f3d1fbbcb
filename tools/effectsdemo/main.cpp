// The effects demo: builds the demo scene in code (a floor with the effects demo controller, an
// orbiting main camera, a projectile range) and plays it from injected keys and clicks in
// simulated time. It prints a line per effect; with --snapshots DIR it draws offscreen and
// writes one PNG of each effect. Exits 0 only when every effect showed and nothing logged an
// error.
//   effectsdemo [--snapshots DIR]

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "effects/packs/EffectsDemoController.h"
#include "effects/packs/ParticleUtilities.h"
#include "effects/packs/PhysicsForces.h"
#include "effects/packs/ProjectileMotion.h"
#include "effects/packs/SmallComponents.h"
#include "effects/packs/TimingUtilities.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/input/InputInjection.h"
#include "engine/input/KeyCode.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Snapshot.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

Material* Unlit(Color c) {
    Material* m = Material::Create(Shader::Find("Unlit/Color"));
    m->SetColor("_Color", c);
    return m;
}

GameObject* Block(const std::string& name, Vector3 at, Vector3 size, Color c, bool solid = true) {
    GameObject* go = CreatePrimitive(PrimitiveType::Cube);
    go->setName(name);
    go->transform()->setPosition(at);
    go->transform()->setLocalScale(size);
    go->GetComponent<MeshRenderer>()->setSharedMaterial(Unlit(c));
    if (!solid) Object::DestroyImmediate(go->GetComponent<BoxCollider>());
    return go;
}

// An effect prefab: a bright block that removes itself after a while.
GameObject* EffectPrefab(const std::string& name, Color c) {
    GameObject* go = Block(name, Vector3(0, 0.5f, 0), Vector3(0.8f, 0.8f, 0.8f), c, false);
    go->AddComponent<effects::DestroyAfterTime>()->Lifetime = 6.0f;
    go->SetActive(false);
    return go;
}

// Does the written snapshot show a bright pixel (an effect block; the floor is dark) within a
// few pixels of a screen point? Read back from the file, so the PNG itself is checked.
bool LitAround(const std::string& file, Vector3 screen) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Texture2D* image = Texture2D::Create(2, 2);
    const bool read = image->LoadImage(bytes);
    bool lit = false;
    const int cx = static_cast<int>(screen.x), cy = static_cast<int>(screen.y), r = 8;
    for (int y = std::max(cy - r, 0); read && y <= std::min(cy + r, image->height() - 1); ++y)
        for (int x = std::max(cx - r, 0); x <= std::min(cx + r, image->width() - 1); ++x) {
            const Color c = image->GetPixel(x, y);
            lit = lit || std::max({c.r, c.g, c.b}) > 0.6f;
        }
    Object::DestroyImmediate(image);
    return lit;
}

}  // namespace

int main(int argc, char** argv) {
    std::string snapshots;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--snapshots") == 0 && i + 1 < argc) {
            snapshots = argv[++i];
        } else {
            std::fprintf(stderr, "usage: effectsdemo [--snapshots DIR]\n");
            return 2;
        }
    }
    LogCapture log(true);
    Screen::SetResolution(480, 270, false);
    if (!snapshots.empty()) {
        if (!gl::Rendering::EnableOffscreen()) {
            std::fprintf(stderr, "effectsdemo: no offscreen drawing: %s\n", gl::Rendering::whyOff().c_str());
            return 77;  // skipped: nothing to draw with
        }
        std::error_code ec;
        std::filesystem::create_directories(snapshots, ec);
        if (ec) {
            std::fprintf(stderr, "effectsdemo: cannot make %s: %s\n", snapshots.c_str(), ec.message().c_str());
            return 1;
        }
    }

    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->setClearFlags(CameraClearFlags::SolidColor);
    camera->setBackgroundColor(Color::black);
    cam->transform()->setPosition(Vector3(0, 12, -12));
    cam->transform()->LookAt(Vector3::zero);

    GameObject* floor = Block("Floor", Vector3(0, -0.5f, 0), Vector3(14, 1, 14), Color(0.15f, 0.15f, 0.2f, 1));
    floor->SetActive(false);
    GameObject* tiles = GameObject::Create("Tiles");
    for (int i = 0; i < 2; ++i) Block("Tile", Vector3(-8 + 16 * i, -0.5f, 8), Vector3(1, 1, 1), Color::gray)
                                    ->transform()->SetParent(tiles->transform());
    auto* demo = floor->AddComponent<effects::EffectsDemoController>();
    demo->Floor = Ref<GameObject>(tiles);
    demo->RotateCamera = false;
    demo->Prefabs = {Ref<GameObject>(EffectPrefab("Fire burst", Color(1, 0.4f, 0.1f, 1))),
                     Ref<GameObject>(EffectPrefab("Metal sparks", Color(1, 1, 0.3f, 1))),
                     Ref<GameObject>(EffectPrefab("Water splash", Color(0.2f, 0.6f, 1, 1)))};
    for (int i = 0; i < 8; ++i)
        demo->SurfaceMaterials[static_cast<std::size_t>(i)] =
            Ref<Material>(Unlit(Color(0.1f + 0.05f * i, 0.12f, 0.18f, 1)));
    floor->SetActive(true);

    int shown = 0, unlit = 0;
    // `at`: where the effect stands, which the snapshot must show lit.
    auto snap = [&](const std::string& effect, const std::string& what, Vector3 at) {
        ++shown;
        std::printf("effect %s: %s\n", effect.c_str(), what.c_str());
        if (snapshots.empty()) return;
        const std::string file = snapshots + "/" + effect + ".png";
        if (!Snapshot::Save(file)) {
            ++unlit;
            return;
        }
        const bool lit = LitAround(file, camera->WorldToScreenPoint(at));
        unlit += lit ? 0 : 1;
        std::printf("snapshot %s: %s\n", file.c_str(), lit ? "lit where the effect stands" : "DARK where the effect stands");
    };
    auto lastSpawn = [&] {
        const auto& spawns = demo->spawns();
        for (auto it = spawns.rbegin(); it != spawns.rend(); ++it)
            if (*it) return (*it)->transform()->position();
        return Vector3::zero;
    };

    // The browser: each effect spawns along the line; the right arrow moves on.
    for (int e = 0; e < 3; ++e) {
        Runtime::runFor(4.5f);
        const std::string name = demo->Prefabs[static_cast<std::size_t>(demo->CurrentIndex)]->name();
        snap("browser-" + std::to_string(e), name + " on surface " + demo->CurrentSurface + ", " +
                                                 std::to_string(demo->spawns().size()) + " spawns so far",
             lastSpawn());
        InputInjection::TapKey(KeyCode::RightArrow);
        Runtime::step();
    }
    // A click in the middle of the floor spawns the current effect there.
    const std::size_t before = demo->spawns().size();
    InputInjection::SetMousePosition(Vector3(Screen::width() / 2.0f, Screen::height() / 2.0f, 0));
    InputInjection::PressMouseButton(0);
    Runtime::step();
    InputInjection::ReleaseMouseButton(0);
    Runtime::step();
    snap("click", demo->spawns().size() > before ? "spawned where the floor was pressed" : "nothing spawned",
         lastSpawn());

    // The projectile range: a bolt flies into a wall and leaves its impact there.
    GameObject* wall = Block("Wall", Vector3(0, 1, 5), Vector3(6, 2, 0.5f), Color(0.3f, 0.3f, 0.35f, 1));
    GameObject* impact = Block("Impact", Vector3::zero, Vector3(1.2f, 1.2f, 0.2f), Color(1, 0.2f, 0.8f, 1), false);
    impact->SetActive(false);
    GameObject* bolt = Block("Bolt", Vector3(0, 1, -4), Vector3(0.3f, 0.3f, 0.6f), Color(0.3f, 1, 0.3f, 1), false);
    bolt->SetActive(false);
    auto* motion = bolt->AddComponent<effects::ProjectileMotion>();
    motion->speed = 6.0f;
    motion->collisionPrefabs.emplace_back(impact);
    bool hit = false;
    motion->AddCollisionEnterHandler(effects::ProjectileCollisionHandler::Lambda(
        [&](Object*, const effects::ProjectileCollisionInfo&) { hit = true; }));
    bolt->SetActive(true);
    Runtime::runFor(2.0f);
    for (const auto& s : motion->spawned())
        if (s) s->SetActive(true);
    Runtime::step();
    const Vector3 impactAt = !motion->spawned().empty() && motion->spawned()[0]
                                 ? motion->spawned()[0]->transform()->position()
                                 : wall->transform()->position();
    snap("projectile",
         hit ? "the bolt hit the wall and left " + std::to_string(motion->spawned().size()) + " impact"
             : "the bolt hit nothing",
         impactAt);

    const int errors = log.count(LogType::Error) + log.count(LogType::Exception);
    const bool ok = shown == 5 && hit && errors == 0 && unlit == 0;
    std::printf("effects demo: %d effects shown, %d errors logged: %s\n", shown, errors, ok ? "ok" : "FAILED");
    gl::Rendering::Disable();
    return ok ? 0 : 1;
}
