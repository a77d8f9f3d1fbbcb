#pragma once
// EffectsDemoController sits on the demo floor: it spawns the current effect again and again
// along a line (or at random) around itself, spawns it where the floor is clicked, switches the
// floor's look by the effect's name, orbits the main camera, offers slow motion (time scale
// 0.33) and draws a two-row control bar, plus a model panel for some effects. Spawns are never
// removed by the controller: each effect removes itself. PlaceAtMouseHit spawns the current
// effect where another clickable object is pressed, turned to the surface.

#include <array>
#include <string>
#include <vector>

#include "effects/controller/EffectEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Material.h"

namespace effects {

class EffectsDemoController : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<EffectsDemoController, engine::MonoBehaviour>& c);
    EffectsDemoController();

    float CameraSpeed = 10.0f;
    bool LineMode = true;
    float LineStep = 1.0f;
    float Extent = 5.0f;
    float LineCursor = -5.0f;
    engine::Ref<engine::GameObject> Floor;
    engine::Ref<engine::GameObject> Holder;
    std::vector<engine::Ref<engine::GameObject>> Prefabs;
    int CurrentIndex = 0;
    std::string RepeatDelay;
    bool SlowMotion = false;
    bool RotateCamera = true;
    // Own materials for surfaces 2, 1, 3, 4, then the floor children's for 2, 1, 3, 4.
    std::array<engine::Ref<engine::Material>, 8> SurfaceMaterials;
    std::string CurrentSurface;
    std::array<std::string, 4> Surfaces;
    engine::Ref<engine::GameObject> ModelA, ModelB;
    bool AutoRotateModel = true;

    // The instances the repeating spawner and the clicks made, in order (never removed here).
    const std::vector<engine::Ref<engine::GameObject>>& spawns() const noexcept { return spawns_.value; }
    bool spawnerRunning() const noexcept { return spawnerRunning_.value; }

    engine::GameObject* SpawnCurrent();
    void PreviousEffect();
    void NextEffect();
    void PreviousSurface();
    void NextSurface();
    void ApplySurface();
    void ShowCurrent();
    // The slow-motion button's action.
    void ToggleSlowMotion();

    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnMouseDown() override;

private:
    engine::IEnumerator Spawner();
    void DrawModelPanel();

    NotCopied<std::vector<engine::Ref<engine::GameObject>>> spawns_;
    NotCopied<bool> spawnerRunning_;
};

class PlaceAtMouseHit : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PlaceAtMouseHit, engine::MonoBehaviour>& c);
    engine::Ref<EffectsDemoController> Controller;
    void OnMouseDown() override;
};

}  // namespace effects
