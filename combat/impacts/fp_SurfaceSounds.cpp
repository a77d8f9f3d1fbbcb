#include "combat/impacts/fp_SurfaceSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/TerrainData.h"

namespace fp {
namespace {

// The cell index along one side, cut toward zero and kept on the map.
int Cell(float offset, float size, int cells) {
    if (cells <= 0) return 0;
    const float scaled = size != 0.0f ? offset / size * static_cast<float>(cells) : 0.0f;
    if (!std::isfinite(scaled)) return 0;
    const float last = static_cast<float>(cells - 1);
    return static_cast<int>(std::clamp(std::trunc(scaled), 0.0f, last));
}

}  // namespace

int fp_SurfaceSounds::GetTerrainTextureIndex(engine::Vector3 position, const engine::Terrain* terrain) {
    if (!terrain) return 0;
    const engine::TerrainData* data = terrain->terrainData();
    if (!data || data->alphamapLayers() == 0) return 0;
    const engine::Vector3 corner = terrain->transform()->position();
    const engine::Vector3 size = data->size();
    const int x = Cell(position.x - corner.x, size.x, data->alphamapWidth());
    const int z = Cell(position.z - corner.z, size.z, data->alphamapHeight());
    const engine::TerrainAlphamaps cell = data->GetAlphamaps(x, z, 1, 1);
    int best = 0;
    float weight = 0.0f;
    for (int layer = 0; layer < cell.layers; ++layer) {
        const float w = cell.at(0, 0, layer);
        if (w > weight) {
            weight = w;
            best = layer;
        }
    }
    return best;
}

}  // namespace fp
