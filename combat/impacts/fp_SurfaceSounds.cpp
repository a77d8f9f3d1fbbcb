/*
 * Plays a footstep for each bob step of the first-person camera. Awake finds the player, camera
 * and controller under the same root and adds an audio source; OnEnable and OnDisable tie OnStep
 * to the camera's event. OnStep chooses a table entry by the ground's surface component or else by
 * its texture, and PlaySurfaceSound draws a clip from it. Separately, Instance caches the
 * component found in the scene, and GetTerrainTextureIndex finds the strongest terrain layer at a
 * point.
 */
#include "combat/impacts/fp_SurfaceSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/TerrainData.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"
#include "framework/motion/fp_Controller.h"
#include "player/fp_FirstPersonCamera.h"
#include "combat/impacts/fp_SurfaceType.h"

namespace fp {
namespace {

// The cell index along one side, cut toward zero and kept on the map.
int Cell(float offset, float size, int cells) {
    // With no cells the upper bound below would be -1, under the lower one, which std::clamp does
    // not allow.
    if (cells <= 0) return 0;
    const float scaled = size != 0.0f ? offset / size * static_cast<float>(cells) : 0.0f;
    if (!std::isfinite(scaled)) return 0;
    const float last = static_cast<float>(cells - 1);
    // An offset of 30 on a side of 100 with 64 cells gives 19.2 and so cell 19; an offset of 100
    // gives 64 and is held at 63, a negative one at 0. Clamping comes before the cast because
    // converting a float beyond the range of int is undefined.
    return static_cast<int>(std::clamp(std::trunc(scaled), 0.0f, last));
}

// refresh starts true, so the first call of Instance searches the scene.
struct InstanceState {
    engine::Ref<fp_SurfaceSounds> instance;
    bool refresh = true;
};

void ResetInstance();

InstanceState& State() {
    static InstanceState state = [] {
        engine::detail::FrameHooks::AddReset(&ResetInstance);
        return InstanceState{};
    }();
    return state;
}

void ResetInstance() { State() = InstanceState{}; }

}  // namespace

void fp_SurfaceSounds::Describe(engine::reflection::ClassBuilder<fp_SurfaceSounds, engine::MonoBehaviour>& c) {
    c.field("Volume", &fp_SurfaceSounds::Volume);
    c.field("Surfaces", &fp_SurfaceSounds::Surfaces);
    c.method("OnStep", &fp_SurfaceSounds::OnStep);
}

fp_SurfaceSounds* fp_SurfaceSounds::Instance() {
    InstanceState& s = State();
    // A search that finds nothing is remembered too: Instance then returns null without searching
    // until refresh is set again.
    if (s.refresh) {
        s.refresh = false;
        fp_SurfaceSounds* found = engine::Object::FindObjectOfType<fp_SurfaceSounds>();
        if (!found)
            for (fp_SurfaceSounds* any : engine::Object::FindObjectsOfType<fp_SurfaceSounds>()) {
                found = any;
                break;
            }
        s.instance = found;
    }
    return s.instance.get();
}

bool fp_SurfaceSounds::Refresh() { return State().refresh; }
void fp_SurfaceSounds::setRefresh(bool value) { State().refresh = value; }

void fp_SurfaceSounds::Awake() {
    engine::Transform* root = transform()->root();
    player_ = root->GetComponentInChildren<fp_PlayerEventHandler>();
    camera_ = root->GetComponentInChildren<fp_FirstPersonCamera>();
    controller_ = root->GetComponentInChildren<fp_Controller>();
    audio_ = gameObject()->AddComponent<engine::AudioSource>();
    // Stored so that the removal in OnDisable matches the delegate that was added.
    onStep_.value = engine::Delegate<void()>::Method(this, &fp_SurfaceSounds::OnStep);
}

void fp_SurfaceSounds::OnEnable() {
    if (fp_FirstPersonCamera* camera = camera_.get()) camera->BobStep += onStep_.value;
}

void fp_SurfaceSounds::OnDisable() {
    if (fp_FirstPersonCamera* camera = camera_.get()) camera->BobStep -= onStep_.value;
}

void fp_SurfaceSounds::Start() {
    // Subscribes only if the event has no listener, so the subscription made in OnEnable is not
    // doubled, which would run OnStep twice per step.
    if (fp_FirstPersonCamera* camera = camera_.get(); camera && camera->BobStep.empty()) camera->BobStep += onStep_.value;
}

void fp_SurfaceSounds::OnStep() {
    fp_PlayerEventHandler* player = player_.get();
    fp_Controller* controller = controller_.get();
    // No sound for a dead player or one off the ground.
    if (!player || player->Dead->Active() || !controller || !controller->Grounded) return;
    engine::Texture* texture = player->GroundTexture->Get();
    fp_SurfaceType* surface = player->SurfaceType->Get();
    if (!texture && !surface) return;
    // The surface component outranks the texture: once there is one, the texture is not tried,
    // even if the index is bad or the entry has no sounds.
    if (surface) {
        const int index = surface->SurfaceID;
        if (index < 0 || index >= static_cast<int>(Surfaces.size())) {
            // Scene data out of step with the table: the step is silent, and said once.
            if (!warnedIndex_)
                engine::Debug::LogWarning("fp_SurfaceSounds on '" + gameObject()->name() + "': surface index " +
                                          std::to_string(index) + " is not in the surface list; the step is silent.");
            warnedIndex_ = true;
            return;
        }
        PlaySurfaceSound(Surfaces[static_cast<std::size_t>(index)]);
        return;
    }
    // A copy: a played entry may not change the table under the walk.
    const std::vector<SurfaceEntry> surfaces = Surfaces;
    // The break leaves only the inner loop: an entry that lists the texture twice plays once, and
    // the later entries are still searched.
    for (const SurfaceEntry& entry : surfaces)
        for (const auto& t : entry.Textures)
            if (t.get() == texture) {
                PlaySurfaceSound(entry);
                break;
            }
}

void fp_SurfaceSounds::PlaySurfaceSound(const SurfaceEntry& entry) {
    if (entry.Sounds.empty()) return;
    auto pick = [&entry] {
        return entry.Sounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(entry.Sounds.size())))].get();
    };
    // Never the last clip twice in a row while the list holds another one.
    const bool another = std::any_of(entry.Sounds.begin(), entry.Sounds.end(),
                                     [this](const auto& clip) { return clip.get() != LastClip.get(); });
    // The redraw can end because another clip is known to exist: after A, a list of A and B is
    // redrawn until B comes, while a list of A and A plays A again. Drawing an empty slot leaves
    // the step silent.
    do {
        CurrentClip = pick();
        if (!CurrentClip) return;
    } while (entry.Sounds.size() > 1 && another && CurrentClip.get() == LastClip.get());
    engine::AudioSource* audio = audio_.get();
    if (!audio) return;
    // An entry volume of 0 or less means the component's own Volume.
    audio->setVolume(entry.Volume > 0.0f ? entry.Volume : Volume);
    audio->setPitch(engine::Random::Range(entry.PitchRange.x, entry.PitchRange.y) * engine::Time::timeScale());
    audio->setClip(CurrentClip.get());
    audio->Play();
    // Noted only after playing, and shared by all surfaces, so a clip listed under two of them is
    // not repeated across the change either when there is a choice.
    LastClip = CurrentClip;
}

// Returns the layer with the greatest weight in the one alphamap cell under the position. 0 is
// also the answer without a terrain, data or layers, so a caller cannot tell these from layer 0.
int fp_SurfaceSounds::GetTerrainTextureIndex(engine::Vector3 position, const engine::Terrain* terrain) {
    if (!terrain) return 0;
    const engine::TerrainData* data = terrain->terrainData();
    if (!data || data->alphamapLayers() == 0) return 0;
    const engine::Vector3 corner = terrain->transform()->position();
    const engine::Vector3 size = data->size();
    // The map is laid out from the terrain's corner, so the world position is first made relative
    // to it.
    const int x = Cell(position.x - corner.x, size.x, data->alphamapWidth());
    const int z = Cell(position.z - corner.z, size.z, data->alphamapHeight());
    const engine::TerrainAlphamaps cell = data->GetAlphamaps(x, z, 1, 1);
    int best = 0;
    float weight = 0.0f;
    for (int layer = 0; layer < cell.layers; ++layer) {
        const float w = cell.at(0, 0, layer);
        // Strictly greater, so a tie goes to the lower layer: weights of 0.2, 0.4 and 0.4 give 1,
        // and all zeros give 0.
        if (w > weight) {
            weight = w;
            best = layer;
        }
    }
    return best;
}

}  // namespace fp
