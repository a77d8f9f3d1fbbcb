#pragma once
// Shows one of several levels of detail of its object: level 0 is full detail, higher levels are
// coarser. A level is shown by putting its mesh into the object's own SkinnedMeshRenderer or
// MeshFilter, by activating the one child object standing for it, or both. The level follows the
// object's size on screen (its bounding-box diagonal over the screen width, in steps of 1/40)
// against one threshold per coarser level; beyond maxDistance nothing is shown (level -1). A
// forced level overrides the choice. Checks are staggered: every updateInterval frames (every
// frame for a skinned mesh) at a per-instance offset.

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace meshtools {

class LodSwitcher : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LodSwitcher, engine::MonoBehaviour>& c);

    // One mesh per level, index 0 full detail; empty when the object switches by objects only.
    std::vector<engine::Ref<engine::Mesh>> meshes;
    // One object per level; exactly the shown level's is active. Empty for meshes only.
    std::vector<engine::Ref<engine::GameObject>> levelObjects;
    // thresholds[n - 1]: the screen size below which level n or a coarser one is chosen;
    // descending, one per level above 0. Absent (nullopt) differs from empty.
    std::optional<std::vector<float>> thresholds;
    // World units from the camera to the bounds centre beyond which nothing shows; <= 0: never.
    float maxDistance = 0.0f;
    // Null: the main camera.
    engine::Ref<engine::Camera> lodCamera;
    engine::Ref<engine::MeshFilter> meshFilter;
    // Takes precedence over meshFilter.
    engine::Ref<engine::SkinnedMeshRenderer> skinnedRenderer;
    engine::Vector3 centerOffset = engine::Vector3::zero;
    // Pixels per world unit at one unit in front of the camera.
    float screenScale = 0.0f;
    // The bounding-box diagonal.
    float objectSize = 0.0f;
    int forcedLevel = -1;
    int currentLevel = 0;
    int frameOffset = 0;
    int updateInterval = 10;

    void Start() override;
    void Update() override;

    // Clamped to 0..MaxLevel(); shown at the next level update.
    void SetForcedLevel(int level);
    void ClearForcedLevel();
    int CurrentLevel() const noexcept { return currentLevel; }
    // The threshold count, 0 without thresholds.
    int MaxLevel() const noexcept;
    void ShowLevel(int level);
    void UpdateLevel();
    // The level chosen for a screen size (-1 for a negative size).
    int LevelForScreenSize(float size) const;
    void RecalculateBounds();
    void SetCamera(engine::Camera* camera);
    // Null for a level outside the mesh array.
    engine::Mesh* GetLevelMesh(int level) const;
    void SetLevelMesh(engine::Mesh* mesh, int level);
    // level >= 1; zero entries around it get defaults (0.6 first, else half the one before).
    void SetLevelThreshold(int level, float size);
    // The current screen size, -1 beyond maxDistance; a camera at the bounds centre counts as
    // the largest size.
    float ScreenSize() const;
    // A camera position from which the level starts to show; the camera's own position for a
    // level without a threshold.
    engine::Vector3 CameraPositionForLevel(int level);
    void CacheRenderers();

private:
    engine::Camera* ViewCamera() const;
};

}  // namespace meshtools
