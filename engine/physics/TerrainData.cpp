/*
 * Stores a terrain's heights as fractions from 0 to 1 and its texture layer weights, both in flat
 * row-by-row arrays. Heights become world units only on reading, when they are multiplied by
 * size_.y. Block reads and writes check their rectangle first and throw, whereas single and
 * interpolated reads clamp to the edges. Changes to heights, height resolution or size raise two
 * counters together; changes to the layer weights do not.
 */
#include "engine/physics/TerrainData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Each turn doubles the cells and keeps one closing sample, so 100 passes 33 and 65 and ends at
// 129. Requests above 4097 give 4097.
int HeightmapResolutionFor(int value) {
    // 2^n + 1 within 33..4097, the nearest one at or above the value.
    int resolution = 33;
    while (resolution < 4097 && resolution < value) resolution = (resolution - 1) * 2 + 1;
    return resolution;
}

float Sample(const std::vector<float>& heights, int resolution, int x, int y) {
    // Clamping lets callers ask for a neighbour past the border; they get the edge sample again.
    x = std::clamp(x, 0, resolution - 1);
    y = std::clamp(y, 0, resolution - 1);
    return heights[static_cast<std::size_t>(y) * resolution + x];
}

}  // namespace

TerrainData* TerrainData::Create(std::string name) {
    auto data = std::make_unique<TerrainData>();
    data->setName(std::move(name));
    // Taken before the move, which empties data. The world owns the asset from then on, and the
    // caller's pointer does not.
    TerrainData* raw = data.get();
    detail::World::get().adoptAsset(std::move(data));
    return raw;
}

// A flat terrain. heights_ must hold heightmapResolution_ squared samples at all times, because
// the indexing does not check it.
TerrainData::TerrainData() : heights_(33 * 33, 0.0f) {}

// Heights, weights and layers are copied in full; the two change counters are not in the list, so
// the copy does not take over their values.
TerrainData::TerrainData(const TerrainData& other)
    : Object(other),
      heights_(other.heights_),
      alphamaps_(other.alphamaps_),
      splatPrototypes_(other.splatPrototypes_),
      size_(other.size_),
      heightmapResolution_(other.heightmapResolution_),
      alphamapResolution_(other.alphamapResolution_) {}

void TerrainData::setHeightmapResolution(int value) {
    const int resolution = HeightmapResolutionFor(value);
    // Compared after rounding: asking for 40 while at 65 changes nothing and keeps the heights. A
    // real change flattens the terrain, since old samples are not resampled.
    if (resolution == heightmapResolution_) return;
    heightmapResolution_ = resolution;
    heights_.assign(static_cast<std::size_t>(resolution) * resolution, 0.0f);
    ++heightsVersion_;
    ++heightsChangeCount_;
}

void TerrainData::setSize(Vector3 value) {
    size_ = Vector3(std::abs(value.x), std::abs(value.y), std::abs(value.z));
    // The size scales each height and the spacing, so a new size counts as a height change even
    // though no sample moves.
    ++heightsVersion_;
    ++heightsChangeCount_;
}

Vector3 TerrainData::heightmapScale() const {
    // Samples sit on cell corners, so 33 of them span 32 cells; a width of 1000 gives a spacing of
    // 31.25.
    const float cells = static_cast<float>(heightmapResolution_ - 1);
    return Vector3(size_.x / cells, size_.y, size_.z / cells);
}

void TerrainData::checkRect(const char* map, int resolution, int x, int y, int width, int height) const {
    // The far edge is exclusive: at a resolution of 33, x = 30 with width 3 passes and width 4
    // throws. An empty rectangle is accepted.
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > resolution || y + height > resolution)
        throw std::out_of_range(std::string("TerrainData '") + name() + "': the rectangle (" + std::to_string(x) +
                                ", " + std::to_string(y) + ", " + std::to_string(width) + " x " +
                                std::to_string(height) + ") lies outside the " + map + " of " +
                                std::to_string(resolution) + " x " + std::to_string(resolution) + ".");
}

float TerrainData::GetHeight(int x, int y) const { return Sample(heights_, heightmapResolution_, x, y) * size_.y; }

TerrainHeights TerrainData::GetHeights(int xBase, int yBase, int width, int height) const {
    // Checked before the allocation, where a negative width would turn into a huge size.
    checkRect("height map", heightmapResolution_, xBase, yBase, width, height);
    TerrainHeights out{width, height, std::vector<float>(static_cast<std::size_t>(width) * height)};
    // Values are copied as stored fractions, not world heights, so the result can go back through
    // SetHeights unchanged.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.values[static_cast<std::size_t>(y) * width + x] =
                heights_[static_cast<std::size_t>(yBase + y) * heightmapResolution_ + xBase + x];
    return out;
}

void TerrainData::SetHeights(int xBase, int yBase, const TerrainHeights& heights) {
    // Both checks come before the first write, so a call that throws leaves the terrain as it was.
    if (heights.values.size() != static_cast<std::size_t>(heights.width) * heights.height)
        throw std::invalid_argument("TerrainData '" + name() + "': SetHeights needs width x height values.");
    checkRect("height map", heightmapResolution_, xBase, yBase, heights.width, heights.height);
    for (int y = 0; y < heights.height; ++y)
        for (int x = 0; x < heights.width; ++x)
            heights_[static_cast<std::size_t>(yBase + y) * heightmapResolution_ + xBase + x] =
                std::clamp(heights.values[static_cast<std::size_t>(y) * heights.width + x], 0.0f, 1.0f);
    ++heightsVersion_;
    ++heightsChangeCount_;
}

float TerrainData::GetInterpolatedHeight(float x, float y) const {
    const float cells = static_cast<float>(heightmapResolution_ - 1);
    // At a resolution of 33, x = 0.51 lands at 16.32: sample 16, with a weight of 0.32 for its
    // neighbour. x = 1 lands exactly on sample 32 with a weight of 0, and Sample clamps the
    // neighbour 33.
    const float fx = std::clamp(x, 0.0f, 1.0f) * cells, fy = std::clamp(y, 0.0f, 1.0f) * cells;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    const float h00 = Sample(heights_, heightmapResolution_, x0, y0);
    const float h10 = Sample(heights_, heightmapResolution_, x0 + 1, y0);
    const float h01 = Sample(heights_, heightmapResolution_, x0, y0 + 1);
    const float h11 = Sample(heights_, heightmapResolution_, x0 + 1, y0 + 1);
    // Blends along x on both rows, then between the rows along y: 0.2 and 0.4 at tx = 0.5 give 0.3
    // for a row.
    const float h = (h00 * (1 - tx) + h10 * tx) * (1 - ty) + (h01 * (1 - tx) + h11 * tx) * ty;
    return h * size_.y;
}

Vector3 TerrainData::GetInterpolatedNormal(float x, float y) const {
    const float cells = static_cast<float>(heightmapResolution_ - 1);
    const float step = 1.0f / cells;
    // Rise over run between one cell before and one cell after, with the run turned into world
    // units by the size. A rise of 1 per unit along x gives (-1, 1, 0) before normalising.
    const float dx =
        (GetInterpolatedHeight(x + step, y) - GetInterpolatedHeight(x - step, y)) / (2.0f * size_.x * step);
    const float dz =
        (GetInterpolatedHeight(x, y + step) - GetInterpolatedHeight(x, y - step)) / (2.0f * size_.z * step);
    return Vector3(-dx, 1.0f, -dz).normalized();
}

float TerrainData::GetSteepness(float x, float y) const {
    return Vector3::Angle(GetInterpolatedNormal(x, y), Vector3::up);
}

void TerrainData::setAlphamapResolution(int value) {
    // 5000 becomes 2048 and 3 becomes 16. Unlike the height map, no rounding to a power of two
    // follows.
    const int resolution = std::clamp(value, 16, 2048);
    if (resolution == alphamapResolution_) return;
    alphamapResolution_ = resolution;
    const int layers = alphamapLayers();
    // The old weights are dropped, and the loop below, stepping one cell at a time, gives each
    // cell's first layer the full weight.
    alphamaps_.assign(static_cast<std::size_t>(resolution) * resolution * layers, 0.0f);
    if (layers > 0)
        for (std::size_t i = 0; i < alphamaps_.size(); i += layers) alphamaps_[i] = 1.0f;
}

TerrainAlphamaps TerrainData::GetAlphamaps(int x, int y, int width, int height) const {
    checkRect("alphamap", alphamapResolution_, x, y, width, height);
    const int layers = alphamapLayers();
    TerrainAlphamaps out{width, height, layers, std::vector<float>(static_cast<std::size_t>(width) * height * layers)};
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            for (int layer = 0; layer < layers; ++layer)
                out.values[(static_cast<std::size_t>(row) * width + column) * layers + layer] =
                    alphamaps_[(static_cast<std::size_t>(y + row) * alphamapResolution_ + x + column) * layers + layer];
    return out;
}

void TerrainData::SetAlphamaps(int x, int y, const TerrainAlphamaps& maps) {
    // The layer count is the stride of both arrays, so it must match exactly; a different count
    // would spread weights over the wrong cells.
    if (maps.layers != alphamapLayers())
        throw std::invalid_argument("TerrainData '" + name() + "': SetAlphamaps got " + std::to_string(maps.layers) +
                                    " layers; the terrain has " + std::to_string(alphamapLayers()) + ".");
    if (maps.values.size() != static_cast<std::size_t>(maps.width) * maps.height * maps.layers)
        throw std::invalid_argument("TerrainData '" + name() + "': SetAlphamaps needs width x height x layers values.");
    checkRect("alphamap", alphamapResolution_, x, y, maps.width, maps.height);
    const int layers = maps.layers;
    for (int row = 0; row < maps.height; ++row)
        for (int column = 0; column < maps.width; ++column)
            for (int layer = 0; layer < layers; ++layer)
                alphamaps_[(static_cast<std::size_t>(y + row) * alphamapResolution_ + x + column) * layers + layer] =
                    maps.values[(static_cast<std::size_t>(row) * maps.width + column) * layers + layer];
}

void TerrainData::setSplatPrototypes(std::vector<SplatPrototype> prototypes) {
    // Read before splatPrototypes_ is replaced at the end, as the old count is the stride of the
    // old weights.
    const int before = alphamapLayers();
    const int after = static_cast<int>(prototypes.size());
    const std::size_t cells = static_cast<std::size_t>(alphamapResolution_) * alphamapResolution_;
    // A separate array is needed because every cell moves when the stride changes: from 2 to 3
    // layers, cell 5 goes from index 10 to 15.
    std::vector<float> maps(cells * after, 0.0f);
    for (std::size_t cell = 0; cell < cells; ++cell)
        for (int layer = 0; layer < after; ++layer) {
            // Layers keep their weights by index, not by content, and added ones start at 0. When
            // there were no layers before, the first one gets 1 so that it covers the terrain.
            float w = 0.0f;
            if (layer < before)
                w = alphamaps_[cell * before + layer];
            else if (before == 0 && layer == 0)
                w = 1.0f;
            maps[cell * after + layer] = w;
        }
    alphamaps_ = std::move(maps);
    splatPrototypes_ = std::move(prototypes);
}

}  // namespace engine
