#pragma once
// The player's footsteps: a table of surfaces, each with the ground textures that belong to it
// and the sounds to play on it. At every step of the camera's head bob the component asks the
// hub what the player stands on (a surface-type component of the ground, or the ground
// texture) and plays one sound of the matching surface at a random pitch, never the same clip
// twice in a row on a surface that has several. GetTerrainTextureIndex gives the controller the
// dominant terrain texture under a point.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Terrain.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture.h"
#include "framework/events/fp_PlayerEventHandler.h"
#include "player/fp_Uncopied.h"

namespace fp {

class fp_Controller;
class fp_FirstPersonCamera;

class fp_SurfaceSounds : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_SurfaceSounds, engine::MonoBehaviour>& c);

    struct SurfaceEntry {
        // 0 or less: the component's Volume.
        float Volume = 0.0f;
        engine::Vector2 PitchRange{1.0f, 1.5f};
        bool Foldout = true;
        bool SoundsFoldout = true;
        bool TexturesFoldout = true;
        std::string Name;
        std::vector<engine::Ref<engine::AudioClip>> Sounds;
        std::vector<engine::Ref<engine::Texture>> Textures;
        bool operator==(const SurfaceEntry&) const = default;
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnStep();
    virtual void PlaySurfaceSound(const SurfaceEntry& entry);

    // The splat layer with the largest weight in the alphamap cell under x and z (the first wins a
    // tie; 0 when all weigh 0, and without a terrain or its data). A position off the terrain is
    // read at the nearest edge cell.
    static int GetTerrainTextureIndex(engine::Vector3 position, const engine::Terrain* terrain);

    // The scene's surface sounds, searched again after the refresh flag is set.
    static fp_SurfaceSounds* Instance();
    static bool Refresh();
    static void setRefresh(bool value);

    float Volume = 1.0f;
    std::vector<SurfaceEntry> Surfaces;
    engine::Ref<engine::AudioClip> CurrentClip;
    engine::Ref<engine::AudioClip> LastClip;

private:
    engine::Ref<fp_PlayerEventHandler> player_;
    engine::Ref<fp_FirstPersonCamera> camera_;
    engine::Ref<fp_Controller> controller_;
    engine::Ref<engine::AudioSource> audio_;
    fp_Uncopied<engine::Delegate<void()>> onStep_;
    bool warnedIndex_ = false;
};

}  // namespace fp
