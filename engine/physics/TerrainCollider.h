#pragma once
// A collider over a terrain's height field. The terrain's transform gives its corner; rotation
// and scale are ignored, as the engine does. Heights are read when the data is assigned, when the
// collider is enabled and whenever the data's heights change.

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {

class TerrainData;

class TerrainCollider : public Collider {
public:
    TerrainCollider() = default;
    TerrainCollider(const TerrainCollider&) = default;

    TerrainData* terrainData() const noexcept { return terrainData_.get(); }
    void setTerrainData(TerrainData* data);

private:
    Ref<TerrainData> terrainData_;
};

}  // namespace engine
