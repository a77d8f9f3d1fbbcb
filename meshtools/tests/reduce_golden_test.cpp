// Reduce's whole output (every channel, the indices, the submesh starts) on a few meshes at several
// qualities, as a checksum: a change of any result shows here, and is recorded anew only together
// with the change that makes it.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "meshtools/simplify/MeshSimplifier.h"
#include "meshtools/tests/mesh_fixtures.h"

namespace meshtools {
namespace {

using engine::Vector2;
using engine::Vector3;

// Folds 32-bit words into one 64-bit value, byte by byte, with an XOR followed by a
// multiplication. The result depends on the order of the words as well as on their values. The
// recorded digests rest on the start value, the multiplier and the byte order, so changing one of
// them invalidates the whole table.
class Digest {
public:
    void Word(std::uint32_t w) {
        // Shifting takes the low byte first on every machine, whatever its byte order in memory.
        for (int k = 0; k < 4; ++k) {
            h_ ^= (w >> (8 * k)) & 0xffu;
            h_ *= 1099511628211ull;
        }
    }
    // Hashes the bit pattern, so a difference in the last bit shows, and 0.0f and -0.0f count as
    // different.
    void Float(float f) { Word(std::bit_cast<std::uint32_t>(f)); }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 1469598103934665603ull;
};

// Writes each channel's length before its elements, so that values moving from one channel into
// the next cannot give the same stream of words. The starts come last and need no length.
std::uint64_t DigestOf(const MeshChannels& m, const std::vector<int>& starts) {
    Digest d;
    d.Word(static_cast<std::uint32_t>(m.vertices.size()));
    for (const Vector3& v : m.vertices) d.Float(v.x), d.Float(v.y), d.Float(v.z);
    d.Word(static_cast<std::uint32_t>(m.normals.size()));
    for (const Vector3& v : m.normals) d.Float(v.x), d.Float(v.y), d.Float(v.z);
    for (const std::vector<Vector2>* uv : {&m.uv, &m.uv2, &m.uv3, &m.uv4}) {
        d.Word(static_cast<std::uint32_t>(uv->size()));
        for (const Vector2& v : *uv) d.Float(v.x), d.Float(v.y);
    }
    d.Word(static_cast<std::uint32_t>(m.colors.size()));
    // Alpha is cast before the shift because a byte promotes to int, and 255 << 24 does not fit in
    // a signed 32-bit int.
    for (const engine::Color32& c : m.colors) d.Word(c.r | c.g << 8 | c.b << 16 | static_cast<std::uint32_t>(c.a) << 24);
    d.Word(static_cast<std::uint32_t>(m.boneWeights.size()));
    for (const engine::BoneWeight& b : m.boneWeights) {
        d.Float(b.weight0), d.Float(b.weight1), d.Float(b.weight2), d.Float(b.weight3);
        for (int i : {b.boneIndex0, b.boneIndex1, b.boneIndex2, b.boneIndex3}) d.Word(static_cast<std::uint32_t>(i));
    }
    d.Word(static_cast<std::uint32_t>(m.triangles.size()));
    for (int i : m.triangles) d.Word(static_cast<std::uint32_t>(i));
    for (int s : starts) d.Word(static_cast<std::uint32_t>(s));
    return d.value();
}

// A bumpy sphere with every channel set: colours, uv3 and bone weights vary with the position,
// so redirections across the uv seam show in the output.
MeshChannels BumpySphere() {
    MeshChannels m = fixtures::Sphere(30, 40);
    for (std::size_t v = 0; v < m.vertices.size(); ++v) {
        Vector3& p = m.vertices[v];
        // The right side is computed in full from the old p before it is assigned. The factor
        // stays within 0.94 to 1.06, and the normals remain those of the smooth sphere.
        p = p * (1.0f + 0.06f * std::sin(9.0f * p.x + 4.0f * p.y) * std::cos(7.0f * p.z));
        m.uv3.push_back({p.x * 0.5f, p.z * 0.5f});
        // |p.x| and |p.y| stay at or below 1.06, so the sums lie between 22 and 234 and fit in a
        // byte.
        m.colors.push_back(engine::Color32(static_cast<std::uint8_t>(128 + 100 * p.x),
                                           static_cast<std::uint8_t>(128 + 100 * p.y), 40, 255));
        engine::BoneWeight b;
        b.weight0 = 0.5f + 0.25f * p.y;
        // The two weights add up to 1; weight0 runs from about 0.235 to 0.765.
        b.weight1 = 1.0f - b.weight0;
        b.boneIndex0 = p.y > 0 ? 1 : 0;
        b.boneIndex1 = 2;
        m.boneWeights.push_back(b);
    }
    return m;
}

// Three submeshes over one bumpy grid: two shared rows of vertices carry the border penalty.
MeshChannels ThreeSubmeshGrid(std::vector<int>& starts) {
    MeshChannels m = fixtures::Grid(18);
    for (Vector3& p : m.vertices) p.y = 0.04f * std::sin(11.0f * p.x) * std::cos(13.0f * p.z);
    // Rounds down to whole triangles. 18 x 18 cells give 1944 indices, so third is 648, or 216
    // triangles: six full rows of cells, which puts the borders on grid lines.
    const int third = static_cast<int>(m.triangles.size()) / 3 / 3 * 3;
    starts = {0, third, 2 * third};
    return m;
}

struct GoldenCase {
    const char* mesh;
    float quality;
    float patchRemoval;
    std::uint64_t digest;
};

// Sets starts along with the mesh, since Reduce needs the two to agree. A name not listed falls
// through to the three-submesh grid, so table entries must be spelled exactly as here.
MeshChannels MeshNamed(const std::string& name, std::vector<int>& starts) {
    starts = {0};
    if (name == "cube") return fixtures::Cube24();
    if (name == "seam grid") return fixtures::Grid(12, true, 0.00003f, true);
    if (name == "offset seam grid") return fixtures::Grid(10, true, 0.01f, false);
    if (name == "sphere") return BumpySphere();
    // Replaces the default starts with {0, 60}, ten quads on each side.
    if (name == "two submeshes") return fixtures::TwoSubmeshStrip(20, starts);
    return ThreeSubmeshGrid(starts);
}

TEST(ReduceGoldenTest, OutputsMatchTheRecordedDigests) {
    const GoldenCase cases[] = {
        {"cube", 0.5f, 1.0f, 0xe161d23caf26d77full},
        {"seam grid", 0.1f, 1.0f, 0xb665de5e3f52506eull},
        {"seam grid", 0.5f, 1.0f, 0xe74de5bd7a7b59b3ull},
        {"seam grid", 2.0f, 0.0f, 0x7adade857ed8aec7ull},
        {"offset seam grid", 1.0f, 1.0f, 0x847ba9ee7edee4d2ull},
        {"sphere", 0.05f, 1.0f, 0x1cb182b9ac05da3dull},
        {"sphere", 0.3f, 1.0f, 0xaafa402473bb9c2full},
        {"sphere", 1.0f, 0.0f, 0x059762b5cba14cd7ull},
        {"sphere", 4.0f, 1.0f, 0xf89b7015d7dfa7aeull},
        {"sphere", 12.0f, 1.0f, 0xbe38fceaeec58b82ull},
        {"two submeshes", 1.0f, 1.0f, 0x37259c6884224d02ull},
        {"two submeshes", 3.0f, 1.0f, 0xf5050f375d58d900ull},
        {"three submeshes", 0.2f, 1.0f, 0x62dec5f9ae9ba6bbull},
        {"three submeshes", 1.5f, 1.0f, 0x53a5e15724501dacull},
    };
    // A mismatch does not end the loop, so one run reports every case that changed.
    for (const GoldenCase& c : cases) {
        std::vector<int> starts;
        const MeshChannels m = MeshNamed(c.mesh, starts);
        const MeshChannels out = MeshSimplifier::Reduce(m, c.quality, c.patchRemoval,
                                                        MeshSimplifier::ComputeWeights(c.quality), starts,
                                                        fixtures::BoundsOf(m.vertices));
        char actual[32];
        // Formats the digest as the table writes it, so a failure message shows text that can be
        // compared with or copied to the entry. It takes 21 characters and a terminator.
        std::snprintf(actual, sizeof actual, "0x%016llxull", static_cast<unsigned long long>(DigestOf(out, starts)));
        char expected[32];
        std::snprintf(expected, sizeof expected, "0x%016llxull", static_cast<unsigned long long>(c.digest));
        EXPECT_STREQ(actual, expected) << c.mesh << " at quality " << c.quality << ": " << out.triangles.size() / 3
                                       << " of " << m.triangles.size() / 3 << " triangles kept";
    }
}

}  // namespace
}  // namespace meshtools
