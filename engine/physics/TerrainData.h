#pragma once
// The data of a terrain: a square height map (normalised heights 0..1 scaled by size.y) over
// size.x by size.z world units, and alphamaps: per cell of a square grid, one weight per texture
// layer (splat prototype). Rows run along z, columns along x. An asset: make one with Create.
// Reads and writes outside the maps throw std::out_of_range naming the map and the rectangle.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Texture2D;

struct SplatPrototype {
    Ref<Texture2D> texture;
    Ref<Texture2D> normalMap;
    Vector2 tileSize{15.0f, 15.0f};
    Vector2 tileOffset;
    float metallic = 0.0f;
    float smoothness = 0.0f;
};

// A block of heights, row by row: values[y * width + x].
struct TerrainHeights {
    int width = 0;
    int height = 0;
    std::vector<float> values;
    float at(int y, int x) const { return values.at(static_cast<std::size_t>(y) * width + x); }
};

// A block of alphamap weights: values[(y * width + x) * layers + layer].
struct TerrainAlphamaps {
    int width = 0;
    int height = 0;
    int layers = 0;
    std::vector<float> values;
    float at(int y, int x, int layer) const {
        return values.at((static_cast<std::size_t>(y) * width + x) * layers + layer);
    }
};

class TerrainData : public Object {
public:
    static TerrainData* Create(std::string name = "");

    TerrainData();
    TerrainData(const TerrainData& other);

    // Samples per side, rounded to 2^n + 1 within 33..4097; changing it flattens the map.
    int heightmapResolution() const noexcept { return heightmapResolution_; }
    void setHeightmapResolution(int value);
    int heightmapWidth() const noexcept { return heightmapResolution_; }
    int heightmapHeight() const noexcept { return heightmapResolution_; }
    Vector3 size() const noexcept { return size_; }
    void setSize(Vector3 value);
    // World size of one height-map cell, and the height scale.
    Vector3 heightmapScale() const;

    // World height (normalised height times size.y) of one sample.
    float GetHeight(int x, int y) const;
    TerrainHeights GetHeights(int xBase, int yBase, int width, int height) const;
    // Normalised heights, clamped to 0..1, row by row.
    void SetHeights(int xBase, int yBase, const TerrainHeights& heights);
    // World height at normalised coordinates (0..1 across the terrain), bilinear between samples.
    float GetInterpolatedHeight(float x, float y) const;
    Vector3 GetInterpolatedNormal(float x, float y) const;
    // Degrees from the horizontal.
    float GetSteepness(float x, float y) const;

    // Cells per side, within 16..2048; changing it resets the weights to the first layer.
    int alphamapResolution() const noexcept { return alphamapResolution_; }
    void setAlphamapResolution(int value);
    int alphamapWidth() const noexcept { return alphamapResolution_; }
    int alphamapHeight() const noexcept { return alphamapResolution_; }
    int alphamapLayers() const noexcept { return static_cast<int>(splatPrototypes_.size()); }
    TerrainAlphamaps GetAlphamaps(int x, int y, int width, int height) const;
    // The block's layer count must match alphamapLayers.
    void SetAlphamaps(int x, int y, const TerrainAlphamaps& maps);

    const std::vector<SplatPrototype>& splatPrototypes() const noexcept { return splatPrototypes_; }
    // Resizes the weights to the new layer count: new layers weigh 0, and with no layer before,
    // the first one weighs 1 everywhere.
    void setSplatPrototypes(std::vector<SplatPrototype> prototypes);

    // Raised by every change of the heights or the size, so colliders know to rebuild.
    std::uint64_t heightsVersion() const noexcept { return heightsVersion_; }
    // Counts height changes of every terrain, so the physics sync can skip work while none changed.
    static std::uint64_t heightsChangeCount() noexcept { return heightsChangeCount_; }

private:
    void checkRect(const char* map, int resolution, int x, int y, int width, int height) const;

    std::vector<float> heights_;
    std::vector<float> alphamaps_;
    std::vector<SplatPrototype> splatPrototypes_;
    Vector3 size_{1000.0f, 600.0f, 1000.0f};
    int heightmapResolution_ = 33;
    int alphamapResolution_ = 16;
    std::uint64_t heightsVersion_ = 1;
    static inline std::uint64_t heightsChangeCount_ = 0;
};

}  // namespace engine
