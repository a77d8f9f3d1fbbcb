#pragma once
// A terrain in the scene: its TerrainData placed with its corner at the transform's position.
// Terrain::CreateTerrainGameObject makes the usual object with a Terrain and a TerrainCollider.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/TerrainData.h"

namespace engine {

class GameObject;

class Terrain : public Behaviour {
public:
    Terrain() = default;
    Terrain(const Terrain&) = default;

    TerrainData* terrainData() const noexcept { return terrainData_.get(); }
    void setTerrainData(TerrainData* data) { terrainData_ = data; }

    // The transform's position: the terrain's corner.
    Vector3 GetPosition() const;
    // The height of the terrain's surface under the world position, relative to the terrain's
    // position (0 without data; clamped to the edges outside the terrain).
    float SampleHeight(Vector3 worldPosition) const;

    // The first enabled terrain of the scene, or null.
    static Terrain* activeTerrain();
    static std::vector<Terrain*> activeTerrains();
    static GameObject* CreateTerrainGameObject(TerrainData* data);

private:
    Ref<TerrainData> terrainData_;
};

}  // namespace engine
