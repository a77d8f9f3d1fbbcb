// The reduction core: preparation (snapping, position groups, penalties, adjacency, threshold),
// then three passes over the triangles, small ones first, each weighing the six half-edge
// collapses of a triangle in four stages that stop as soon as no candidate is under the threshold.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <numeric>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/VectorOps.h"
#include "meshtools/extensions/FloatExtensions.h"
#include "meshtools/extensions/Vector3Extensions.h"
#include "meshtools/simplify/MeshSimplifier.h"
#include "meshtools/simplify/SortedPositionIndex.h"

namespace meshtools {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int kSource[6] = {0, 1, 1, 2, 2, 0};  // corner of a, b, c
constexpr int kTarget[6] = {1, 0, 2, 1, 0, 2};

// Vector3Extensions::MultiplyComponents, here where the compiler can inline it.
Vector3 Scaled(Vector3 v, Vector3 s) { return {v.x * s.x, v.y * s.y, v.z * s.z}; }

// Where c * steps overflows, the float grid is already coarser than the snapping step.
float SnapCoordinate(float c, float steps) {
    const float scaled = c * steps;
    return std::isfinite(scaled) ? Mathf::Round(scaled) / steps + 0.0f : c;
}

// atan2(y, x) for y >= 0 by an odd polynomial on [0, 1] (within 2e-6 rad): the library call was
// a sixth of the reduction's time, and the angle sums need far less than full precision.
float AngleOf(float y, float x) {
    const float ax = std::fabs(x);
    const float most = std::max(ax, y), least = std::min(ax, y);
    if (!(most > 0.0f)) return 0.0f;
    const float a = least / most, s = a * a;
    float r = a * (0.99997726f +
                   s * (-0.33262347f + s * (0.19354346f + s * (-0.11643287f + s * (0.05265332f + s * -0.01172120f)))));
    if (y > ax) r = Mathf::PI * 0.5f - r;
    if (x < 0.0f) r = Mathf::PI - r;
    return r;
}

// The angle between two vectors from their cross and dot products: one square root and no
// normalising, and well conditioned near 0 and 180 degrees. A vector too short to normalise
// gives 90 degrees, as the engine's angle does (an edge between members of one seam group).
float Angle(Vector3 from, Vector3 to) {
    constexpr float kShort = Vector3::kEpsilon * Vector3::kEpsilon;
    if (!(from.sqrMagnitude() > kShort) || !(to.sqrMagnitude() > kShort)) return 90.0f;
    return AngleOf(Vector3::Cross(from, to).magnitude(), Vector3::Dot(from, to)) * Mathf::Rad2Deg;
}

// The angle between two normals; the ratio of cross to dot does not depend on their lengths, so
// they are not normalised first. Too short to normalise still gives 90 degrees.
float NormalsAngle(Vector3 from, Vector3 to) {
    const float a = from.sqrMagnitude(), b = to.sqrMagnitude();
    constexpr float kShort = Vector3::kEpsilon * Vector3::kEpsilon;
    if (!(a > kShort) || !(b > kShort)) return 90.0f;
    // Far from unit length the products could overflow or lose their low bits.
    if (!(a < 1e8f && b < 1e8f && a > 1e-8f && b > 1e-8f)) return Angle(from.normalized(), to.normalized());
    return Angle(from, to);
}

// A triangle's corner angles and area from one cross product: its length is twice the area, seen
// from any corner. An edge too short to normalise gives its two corners 90 degrees, as Angle does.
void CornerAngles(const Vector3 (&p)[3], float twice, float (&angle)[3]) {
    const Vector3 e01 = p[1] - p[0], e02 = p[2] - p[0], e12 = p[2] - p[1];
    constexpr float kShort = Vector3::kEpsilon * Vector3::kEpsilon;
    const bool s01 = !(e01.sqrMagnitude() > kShort), s02 = !(e02.sqrMagnitude() > kShort),
               s12 = !(e12.sqrMagnitude() > kShort);
    angle[0] = s01 || s02 ? 90.0f : AngleOf(twice, Vector3::Dot(e01, e02)) * Mathf::Rad2Deg;
    angle[1] = s01 || s12 ? 90.0f : AngleOf(twice, -Vector3::Dot(e01, e12)) * Mathf::Rad2Deg;
    angle[2] = s02 || s12 ? 90.0f : AngleOf(twice, Vector3::Dot(e02, e12)) * Mathf::Rad2Deg;
}

float AngleAt(Vector3 corner, Vector3 p, Vector3 q) { return Angle(p - corner, q - corner); }

void CheckLimits(const MeshChannels& in, const std::vector<int>& starts, float quality) {
    MeshSimplifier::CheckFinite(in.vertices, quality);
    const std::size_t n = in.vertices.size();
    auto channel = [n](std::size_t size, const char* name) {
        if (size != 0 && size != n)
            throw std::out_of_range(std::string("MeshSimplifier.Reduce: the ") + name +
                                    " channel does not have one element per vertex.");
    };
    channel(in.normals.size(), "normals");
    channel(in.uv.size(), "uv");
    channel(in.uv2.size(), "uv2");
    channel(in.uv3.size(), "uv3");
    channel(in.uv4.size(), "uv4");
    channel(in.colors.size(), "colors");
    channel(in.boneWeights.size(), "bone weights");
    if (in.triangles.size() % 3 != 0)
        throw std::out_of_range("MeshSimplifier.Reduce: the triangle list is not a multiple of 3.");
    for (std::size_t k = 0; k < in.triangles.size(); ++k) {
        const int i = in.triangles[k];
        if (i < 0 || static_cast<std::size_t>(i) >= n)
            throw std::out_of_range("MeshSimplifier.Reduce: triangle index " + std::to_string(i) + " at " +
                                    std::to_string(k) + " is outside the " + std::to_string(n) + " vertices.");
    }
    if (starts.empty() || starts[0] != 0)
        throw std::out_of_range("MeshSimplifier.Reduce: the submesh starts must begin with 0.");
    for (std::size_t s = 1; s < starts.size(); ++s)
        if (starts[s] < starts[s - 1] || static_cast<std::size_t>(starts[s]) > in.triangles.size())
            throw std::out_of_range("MeshSimplifier.Reduce: the submesh starts decrease or pass the end.");
}

// Triangles joined by neighbourhood, as a disjoint-set forest; only the partition matters.
class Patches {
public:
    explicit Patches(int count) : parent_(count, -1) {}
    // The root of t's patch, t joining the forest if it was in none.
    int Root(int t) {
        if (parent_[t] < 0) parent_[t] = t;
        return Find(t);
    }
    // Joins u's patch and the one rooted at root; returns the root of the joined patch. The
    // lower root stays (so a root is its patch's lowest triangle): no size array, and path
    // halving keeps the trees shallow.
    int Join(int root, int u) {
        const int b = Root(u);
        if (b == root) return root;
        if (b < root) {
            parent_[root] = b;
            return b;
        }
        parent_[b] = root;
        return root;
    }
    // -1 for a triangle never joined, else one number per patch (its root). Taken in place: the
    // forest is not needed afterwards, and a second array would add to the peak.
    std::vector<int> TakeNumbers() {
        for (std::size_t t = 0; t < parent_.size(); ++t)
            if (parent_[t] >= 0) parent_[t] = Find(static_cast<int>(t));
        return std::move(parent_);
    }

private:
    int Find(int t) {
        while (parent_[t] != t) {
            parent_[t] = parent_[parent_[t]];
            t = parent_[t];
        }
        return t;
    }
    std::vector<int> parent_;
};

// Per group, the triangles using it, as runs of one flat array chained per group: a merge splices
// chains instead of copying, and no list has an allocation of its own. Runs emptied by a filter
// leave their chain, so the walks stay short.
class TriangleLists {
public:
    // corners is the flat triangle list, groupOf the group of each vertex.
    void Build(std::span<const int> corners, std::span<const int> groupOf) {
        const std::size_t groups = groupOf.size();
        start_.assign(groups + 1, 0);
        for (int v : corners) ++start_[groupOf[v] + 1];
        for (std::size_t g = 0; g < groups; ++g) start_[g + 1] += start_[g];
        data_.resize(corners.size());
        next_.assign(start_.begin(), start_.end() - 1);  // where each run fills next, for now
        for (std::size_t k = 0; k < corners.size(); ++k) data_[next_[groupOf[corners[k]]]++] = static_cast<int>(k / 3);
        std::fill(next_.begin(), next_.end(), -1);
        head_.assign(groups, -1);
        for (std::size_t g = 0; g < groups; ++g)
            if (start_[g + 1] > start_[g]) head_[g] = static_cast<int>(g);
    }

    // The group whose list g's triangles are in now: a merged group forwards to the one it joined,
    // so the members it leaves behind (a seam group merged whole) still find their triangles.
    int Live(int g) {
        int live = g;
        while (head_[live] < -1) live = -2 - head_[live];
        while (head_[g] < -1) {
            const int next = -2 - head_[g];
            head_[g] = -2 - live;
            g = next;
        }
        return live;
    }

    // The first triangle of g's list, -1 for none (emptied runs leave their chain).
    int First(int g) {
        const int r = head_[Live(g)];
        return r >= 0 ? data_[start_[r]] : -1;
    }

    template <class F>
    void ForEach(int g, F f) {
        for (int r = head_[Live(g)]; r >= 0; r = next_[r])
            for (int i = start_[r], end = start_[r + 1]; i < end && data_[i] >= 0; ++i) f(data_[i]);
    }

    // Walks group g's triangles in order; those keep returns false for leave the list.
    template <class F>
    void Filter(int g, F keep) {
        g = Live(g);
        int previous = -1;
        for (int r = head_[g]; r >= 0;) {
            int w = start_[r];
            for (int i = start_[r], end = start_[r + 1]; i < end && data_[i] >= 0; ++i)
                if (keep(data_[i])) data_[w++] = data_[i];
            if (w < start_[r + 1]) data_[w] = -1;  // a shortened run ends at -1
            const int next = next_[r];
            if (w == start_[r]) {
                (previous < 0 ? head_[g] : next_[previous]) = next;
                next_[r] = -1;
            } else {
                previous = r;
            }
            r = next;
        }
    }

    // from's triangles follow to's; from forwards to to from now on. The chain is walked for its
    // end (a merge walks it anyway) instead of keeping a tail per group.
    void Append(int to, int from) {
        to = Live(to);
        from = Live(from);
        if (to == from) return;
        int* end = &head_[to];
        while (*end >= 0) end = &next_[*end];
        *end = head_[from];
        head_[from] = -2 - to;
    }

private:
    // Run r (one per group at the start) is data_[start_[r], start_[r + 1]), ended early by a -1
    // once a filter has shortened it; next_ chains the runs of one list.
    std::vector<int> start_;
    std::vector<int> next_;
    std::vector<int> data_;
    // First run of each group's list, -1 for none, or -2 - g for a group merged into g.
    std::vector<int> head_;
};

// A set of triangle numbers for one walk: fans and merged lists are a few dozen triangles, so a
// per-triangle stamp array cost far more memory than it saved. A direct-mapped slot per low part
// of the number answers nearly every question; only two members sharing a slot are searched.
class WalkSet {
public:
    void Clear() {
        for (int t : members_) slots_[Slot(t)] = -1;
        members_.clear();
    }
    // True when t was not in the set yet.
    bool Insert(int t) {
        int& slot = slots_[Slot(t)];
        if (slot == t) return false;
        if (slot >= 0 && std::find(members_.begin(), members_.end(), t) != members_.end()) return false;
        if (slot < 0) slot = t;
        members_.push_back(t);
        return true;
    }

private:
    static std::size_t Slot(int t) { return static_cast<std::size_t>(t) & (kSlots - 1); }
    static constexpr std::size_t kSlots = 4096;
    std::vector<int> slots_ = std::vector<int>(kSlots, -1);
    std::vector<int> members_;
};

// Fan entry numbers of one visit: at most one per fan triangle, so room is made once per read
// and adding needs no capacity check.
class IndexList {
public:
    void Reset(std::size_t capacity) {
        if (items_.size() < capacity) items_.resize(capacity);
        size_ = 0;
    }
    void Add(int i) { items_[size_++] = i; }
    const int* begin() const { return items_.data(); }
    const int* end() const { return items_.data() + size_; }
    std::size_t size() const { return size_; }

private:
    std::vector<int> items_;
    std::size_t size_ = 0;
};

struct Evaluation {
    float newAngleSum = 0.0f;
    Vector3 newCentroid;
    bool fold = false;
};

struct Distortion {
    float stretch = 0.0f;
    float sourceAreaChange = 0.0f;
    float uvAreaChange = 0.0f;
    float fanAreaChange = 0.0f;
};

class Reducer {
public:
    // triangles starts as in's list and is rewritten by the collapses.
    Reducer(const MeshChannels& in, std::vector<int>& triangles, float quality, const SimplifyWeights& w,
            const std::vector<int>& starts, const engine::Bounds& bounds)
        : in_(in), tri_(triangles), w_(w), quality_(quality), n_(static_cast<int>(in.vertices.size())),
          patches_(static_cast<int>(in.triangles.size() / 3)) {
        Prepare(starts, bounds);
    }

    void Run() {
        const int count = static_cast<int>(tri_.size() / 3);
        for (int p = 0; p < 3; ++p) {
            const float lo = average_ * static_cast<float>(p) * 0.5f;
            const float hi = p == 2 ? std::numeric_limits<float>::infinity() : average_ * static_cast<float>(p + 1) * 0.5f;
            for (int t = 0; t < count; ++t) Visit(t, lo, hi);
        }
        // Those no walk has met yet.
        for (int t = 0; t < count; ++t) Flat(t);
    }

    CollapseState TakeState() {
        CollapseState s;
        for (char& f : flags_) f = (f & kRemoved) ? 1 : 0;
        s.removed = std::move(flags_);
        s.positionOf = std::move(positionOf_);
        s.uvOf = std::move(uvOf_[0]);
        s.uv2Of = std::move(uvOf_[1]);
        s.uv3Of = std::move(uvOf_[2]);
        s.uv4Of = std::move(uvOf_[3]);
        s.colorOf = std::move(colorOf_);
        s.patchOf = patches_.TakeNumbers();
        return s;
    }

    Vector3 invSize() const { return invSize_; }

private:
    Vector3 Position(int v) const { return snapped_[positionOf_[v]]; }
    Vector3 ScaledPosition(int v) const { return Scaled(Position(v), invSize_); }
    // The vertex's own snapped position in the unit box around the centre.
    Vector3 Normalized(int v) const { return Scaled(snapped_[v] - center_, invSize_); }
    int Corner(int t, int k) const { return tri_[3 * t + k]; }
    bool Degenerate(int t) const {
        const int a = Corner(t, 0), b = Corner(t, 1), c = Corner(t, 2);
        return a == b || b == c || a == c;
    }

    // True for a triangle with two corners at one snapped position. Two copies of a seam in one
    // triangle (a pole's fan, or what collapses bring together) give no area on the snapping grid
    // and only the copies' rounding difference in the output: such a triangle is made one with
    // two equal corners at once, so it leaves the lists and no longer counts in angle sums,
    // centroids or patches. Only seam vertices share a position or were moved off their own.
    bool Flat(int t) {
        const int c[3] = {Corner(t, 0), Corner(t, 1), Corner(t, 2)};
        if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) return true;
        if (!seams_ || !((flags_[c[0]] | flags_[c[1]] | flags_[c[2]]) & kSeam)) return false;
        return FlatOnSeam(t, c);
    }
    [[gnu::noinline]] bool FlatOnSeam(int t, const int (&c)[3]) {
        for (int k = 0; k < 3; ++k) {
            const int a = c[k], b = c[(k + 1) % 3];
            if (((flags_[a] | flags_[b]) & kSeam) && representative_[positionOf_[a]] == representative_[positionOf_[b]]) {
                Forget(t);
                tri_[3 * t + (k + 1) % 3] = a;
                return true;
            }
        }
        return false;
    }

    void Prepare(const std::vector<int>& starts, const engine::Bounds& bounds) {
        const Vector3 size = bounds.size();
        for (int axis = 0; axis < 3; ++axis) invSize_[axis] = size[axis] > 0.0f ? 1.0f / size[axis] : 0.0f;

        // Snapping rounds in floating point, halves to even: no int overflow for large meshes.
        float steps[3];
        for (int axis = 0; axis < 3; ++axis) {
            steps[axis] = Mathf::Round(size[axis] * 10000.0f);
            if (!(steps[axis] > 0.0f) || !std::isfinite(steps[axis])) steps[axis] = 1.0f;
        }
        // The snapped copy finds the position groups and drives the costs; the caller's positions
        // are never moved, so a kept vertex keeps its position exactly.
        snapped_ = in_.vertices;
        for (Vector3& v : snapped_)
            for (int axis = 0; axis < 3; ++axis) v[axis] = SnapCoordinate(v[axis], steps[axis]);

        FindGroups(starts, bounds);
        lists_.Build(tri_, representative_);
        changed_.assign(static_cast<std::size_t>(n_), 0u);

        const int count = static_cast<int>(tri_.size() / 3);
        float sum = 0.0f;
        int proper = 0;
        for (int t = 0; t < count; ++t) {
            if (Degenerate(t)) continue;
            sum += MeshSimplifier::TriangleArea(ScaledPosition(Corner(t, 0)), ScaledPosition(Corner(t, 1)),
                                                ScaledPosition(Corner(t, 2)));
            ++proper;
        }
        average_ = proper > 0 ? sum / static_cast<float>(proper) : 0.0f;
        threshold_ = MeshSimplifier::Threshold(n_, quality_);
    }

    // Position groups, seams and penalties. The sorted index and the submesh of each vertex are
    // needed only here and are gone before the triangle lists are built: the groups of two or
    // more (seams) are kept flat.
    void FindGroups(const std::vector<int>& starts, const engine::Bounds& bounds) {
        const SortedPositionIndex index(snapped_);

        representative_.resize(n_);
        std::iota(representative_.begin(), representative_.end(), 0);
        positionOf_ = representative_;
        flags_.assign(n_, 0);
        std::vector<float> penalty(n_, 0.0f);
        center_ = bounds.center;
        const std::size_t channelSizes[4] = {in_.uv.size(), in_.uv2.size(), in_.uv3.size(), in_.uv4.size()};
        for (int c = 0; c < 4; ++c)
            if (channelSizes[c] > 0) uvOf_[c] = representative_;
        if (!in_.colors.empty()) colorOf_ = representative_;

        // A vertex used by a later submesh than its first is charged the vertex count per corner,
        // more than any collapse cost can stay under.
        std::vector<int> submeshOf(n_, -1);
        int m = 0;
        for (std::size_t l = 0; l < tri_.size(); ++l) {
            if (static_cast<std::size_t>(m + 1) < starts.size() && static_cast<int>(l) >= starts[m + 1]) ++m;
            const int v = tri_[l];
            if (submeshOf[v] == -1)
                submeshOf[v] = m;
            else if (submeshOf[v] != m)
                penalty[v] += static_cast<float>(n_);
        }

        const bool normals = !in_.normals.empty(), uv = !in_.uv.empty(), uv2 = !in_.uv2.empty();
        for (int v = 0; v < n_; ++v) {
            const std::span<const int> group = index.GroupOf(v);
            if (group.size() < 2) continue;
            flags_[v] |= kSeam;
            seams_ = true;
            const int f = group[0];
            if (v == f) {
                seamFirst_.push_back(f);
                seamStart_.push_back(static_cast<int>(seamMembers_.size()));
                seamMembers_.insert(seamMembers_.end(), group.begin(), group.end());
            }
            for (int j : group) {
                if (j == v) continue;
                if (representative_[j] == j) representative_[j] = representative_[v];
                float add = 0.0f;
                if (normals && !Vector3Extensions::ExactlyEquals(in_.normals[f], in_.normals[j]))
                    add += 0.05f * w_.normalWeight;
                if (uv && (in_.uv[f].x != in_.uv[j].x || in_.uv[f].y != in_.uv[j].y)) add += 0.02f * w_.uvWeight;
                if (uv2 && (in_.uv2[f].x != in_.uv2[j].x || in_.uv2[f].y != in_.uv2[j].y))
                    add += 0.013f * w_.uvWeight;
                if (add != 0.0f) {
                    penalty[v] += add;
                    penalty[j] += add;
                }
            }
        }

        for (int v = 0; v < n_; ++v)
            if (penalty[v] != 0.0f) {
                penalties_.push_back({v, penalty[v]});
                flags_[v] |= kPenalised;
            }
        seamStart_.push_back(static_cast<int>(seamMembers_.size()));
    }

    // A flat triangle stays so (collapses only replace a corner by another), so it leaves the lists
    // for good the first time a walk meets it: the lists, and every fan, keep only proper
    // triangles however many collapses have merged into them.
    // The visited triangle joins the patches of its corners' triangles. A list whose members are
    // all in one patch already (kJoined, until a merge adds to it) needs one join, not one per
    // member: the partition is the same.
    void CollectNeighbourhood(int t) {
        int root = patches_.Root(t);
        for (int k = 0; k < 3; ++k) {
            const int g = lists_.Live(representative_[Corner(t, k)]);
            if (flags_[g] & kJoined) {
                // Without seams a flat triangle has two equal corners and nothing else changes
                // with it: it may stay in the list until a walk needs the list clean.
                if (!seams_) {
                    const int first = lists_.First(g);
                    if (first >= 0) root = patches_.Join(root, first);
                    continue;
                }
                int first = -1;
                lists_.Filter(g, [&](int u) {
                    if (Flat(u)) return false;
                    if (first < 0) first = u;
                    return true;
                });
                if (first >= 0) root = patches_.Join(root, first);
                continue;
            }
            lists_.Filter(g, [&](int u) {
                if (Flat(u)) return false;
                root = patches_.Join(root, u);
                return true;
            });
            flags_[g] |= kJoined;
        }
    }

    // The fan: the corners' lists (as the neighbourhood walk has just cleaned them, or without
    // seams their proper triangles), each triangle once, in that order.
    void GatherFan(const int (&corner)[3]) {
        fan_.clear();
        seen_.Clear();
        for (int k = 0; k < 3; ++k)
            lists_.ForEach(representative_[corner[k]], [&](int u) {
                if (!seams_ && Degenerate(u)) return;
                if (seen_.Insert(u)) fan_.push_back(u);
            });
    }

    // One fan triangle as the visit sees it, read once and then walked by every candidate.
    // Everything but corners is a function of the triangle's corners, their groups and their
    // position and uv elements, so it is kept between visits (see entryCache_).
    struct FanEntry {
        int tri = -1;
        int c[3];
        int rep[3];
        int uvElement[3];  // 0 without uv
        int p[3];          // position elements
        int positionGroup[3];  // the position group of each, i.e. its snapped position
        Vector3 pos[3];
        Vector2 uv[3];  // zero without uv
        Vector3 normalized[3];
        Vector3 normalizedSum;
        bool degenerate;
        bool shaped;  // angles and unit-box positions taken (only the fan read needs them)
        float twiceArea;
        unsigned visit = 0;     // the last visit that read it
        float worldArea;        // as it stands
        float uvArea;
        float uvRatio;  // uv over world area, 0 without world area
        float angle[3];  // at each corner, between the directions to the other two
    };

    void Fill(FanEntry& e, int u) {
        const bool uv = !in_.uv.empty();
        e.tri = u;
        for (int k = 0; k < 3; ++k) {
            const int v = Corner(u, k);
            e.c[k] = v;
            e.rep[k] = lists_.Live(representative_[v]);
            e.uvElement[k] = uv ? uvOf_[0][v] : 0;
            e.p[k] = positionOf_[v];
            e.pos[k] = snapped_[e.p[k]];
            e.positionGroup[k] = representative_[e.p[k]];
            e.uv[k] = uv ? in_.uv[e.uvElement[k]] : Vector2{};
        }
        e.degenerate = e.c[0] == e.c[1] || e.c[1] == e.c[2] || e.c[0] == e.c[2];
        e.shaped = false;
        e.twiceArea = Vector3::Cross(e.pos[1] - e.pos[0], e.pos[2] - e.pos[0]).magnitude();
        e.worldArea = 0.5f * e.twiceArea;
        e.uvArea = UvTriangleArea(e.uv[0], e.uv[1], e.uv[2]);
        e.uvRatio = e.worldArea > 0.0f ? e.uvArea / e.worldArea : 0.0f;
    }

    void Shape(FanEntry& e) const {
        for (int k = 0; k < 3; ++k) e.normalized[k] = Normalized(e.c[k]);
        e.normalizedSum = e.normalized[0] + e.normalized[1] + e.normalized[2];
        CornerAngles(e.pos, e.twiceArea, e.angle);
        e.shaped = true;
    }

    // A collapse or redirection that changes a triangle's corners, their groups or elements
    // drops its kept entry, and marks its corners' groups changed for the kept distortions.
    void Forget(int u) {
        FanEntry& slot = entryCache_[static_cast<std::size_t>(u) & (kEntryCacheSize - 1)];
        if (slot.tri == u) slot.tri = -1;
        ++edits_;
        for (int k = 0; k < 3; ++k) changed_[lists_.Live(representative_[Corner(u, k)])] = edits_;
    }

    // A visit's entries: each triangle once, in its kept slot or, when another triangle of the
    // visit holds that slot, in a spare entry (a deque, so that pointers stay valid).
    void BeginEntries() {
        spareEntries_.clear();
        ++visits_;
        for (bool& b : groupRead_) b = false;
    }
    FanEntry& EntryFor(int u) {
        FanEntry& slot = entryCache_[static_cast<std::size_t>(u) & (kEntryCacheSize - 1)];
        if (slot.tri == u) {
            slot.visit = visits_;
            return slot;
        }
        FanEntry* entry = &slot;
        if (slot.visit == visits_) {
            for (FanEntry& spare : spareEntries_)
                if (spare.tri == u) return spare;
            entry = &spareEntries_.emplace_back();
        }
        Fill(*entry, u);
        entry->visit = visits_;
        return *entry;
    }

    // A proper fan triangle with one corner in a visited corner's group, as that corner's
    // collapses read it: the other two corners in turning order, and its areas as it stands.
    struct SourceTriangle {
        Vector3 a, b;
        Vector2 uvA, uvB;
        int va, vb;  // their vertices
        int ga, gb;  // their groups
        float worldArea, uvArea, uvRatio;
    };

    // The proper fan triangles with a corner in corner k's group, which are the only ones a
    // collapse of that corner changes: its list, as the neighbourhood walk has just cleaned it.
    // Kept per group until a triangle of its list changes: a vertex's triangles are visited in turn.
    std::span<const SourceTriangle> GroupEntries(int k, int v) {
        if (groupRead_[k]) return groupSpan_[k];
        groupRead_[k] = true;
        const int g = lists_.Live(representative_[v]);
        GroupSlot& slot = groupCache_[static_cast<std::size_t>(g) & (kGroupSlots - 1)];
        if (slot.g == g && changed_[g] <= slot.edits) {
            slot.visit = visits_;
            return groupSpan_[k] = std::span<const SourceTriangle>(slot.triangles, slot.count);
        }
        std::vector<SourceTriangle>& list = groupEntries_[k];
        list.clear();
        lists_.ForEach(g, [&](int u) {
            const FanEntry& e = EntryFor(u);
            if (e.degenerate) return;
            // Corners of one group share a snapped position, so a proper triangle has one of them.
            for (int c = 0; c < 3; ++c)
                if (e.rep[c] == g) {
                    const int i = (c + 1) % 3, j = (c + 2) % 3;
                    list.push_back({e.pos[i], e.pos[j], e.uv[i], e.uv[j], e.c[i], e.c[j], e.rep[i], e.rep[j],
                                    e.worldArea, e.uvArea, e.uvRatio});
                    break;
                }
        });
        // A slot another corner of this visit holds stays as it is: its records are in use.
        if (list.size() > kGroupSlotTriangles || slot.visit == visits_) return groupSpan_[k] = list;
        std::copy(list.begin(), list.end(), slot.triangles);
        slot.g = g;
        slot.edits = edits_;
        slot.visit = visits_;
        slot.count = list.size();
        return groupSpan_[k] = std::span<const SourceTriangle>(slot.triangles, slot.count);
    }

    // Reads the fan, and for each corner x of the visited triangle its angle sum and centroid
    // (CornerAngleAndCentroid) on the way.
    void ReadFan(const int (&corner)[3], float (&angleSum)[3], Vector3 (&centroid)[3]) {
        Vector3 sum[3];
        int count[3] = {0, 0, 0};
        int cornerPosition[3];
        for (int j = 0; j < 3; ++j) {
            angleSum[j] = 0.0f;
            // Distinct points of the snapping grid are further apart than the engine's vector
            // equality, so a corner lies at x's snapped position exactly when its position
            // element is in x's position group.
            cornerPosition[j] = representative_[corner[j]];
        }
        fanEntries_.resize(fan_.size());
        fanCorners_.resize(fan_.size());
        for (IndexList& list : edgeEntries_) list.Reset(fan_.size());
        for (std::size_t f = 0; f < fan_.size(); ++f) {
            FanEntry& e = EntryFor(fan_[f]);
            if (!e.shaped) Shape(e);
            fanEntries_[f] = &e;
            // Bit j: the entry uses corner j itself; at[j], where it has corner j's position.
            unsigned char corners = 0;
            int at[3] = {-1, -1, -1};
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k)
                    if (e.c[k] == corner[j]) {
                        corners |= static_cast<unsigned char>(1u << j);
                        at[j] = k;
                        break;
                    }
            // Without seams a vertex's position group is the vertex itself.
            if (seams_)
                for (int j = 0; j < 3; ++j)
                    for (int k = 0; k < 3 && at[j] < 0; ++k)
                        if (e.positionGroup[k] == cornerPosition[j]) at[j] = k;
            for (int j = 0; j < 3; ++j) {
                if (at[j] < 0) continue;
                if (!e.degenerate) angleSum[j] += e.angle[at[j]];
                sum[j] += e.normalizedSum;
                count[j] += 3;
            }
            fanCorners_[f] = corners;
            // Only the fan triangles using an end of an edge take part in its collapses.
            for (int edge = 0; edge < 3; ++edge)
                if (corners & ((1u << edge) | (1u << (edge + 1) % 3))) edgeEntries_[edge].Add(static_cast<int>(f));
        }
        for (int j = 0; j < 3; ++j) centroid[j] = sum[j] / static_cast<float>(count[j]);
    }

    static Vector3 UnitNormal(const FanEntry& f) {
        return Vector3::Cross(f.pos[1] - f.pos[0], f.pos[2] - f.pos[0]).normalized();
    }
    float WorldArea(int u) const {
        return MeshSimplifier::TriangleArea(Position(Corner(u, 0)), Position(Corner(u, 1)), Position(Corner(u, 2)));
    }
    // The plane's cross product has only its third component.
    static float UvTriangleArea(Vector2 p, Vector2 q, Vector2 r) {
        return 0.5f * std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x));
    }
    // Asked once per visit: not worth a per-triangle slot.
    float ScaledArea(int u) const {
        return MeshSimplifier::TriangleArea(ScaledPosition(Corner(u, 0)), ScaledPosition(Corner(u, 1)),
                                            ScaledPosition(Corner(u, 2)));
    }


    // s and t are corners sc and tc of the visited triangle, the ends of edge (candidate / 2).
    Evaluation EvaluateCollapse(int s, int t, int sc, int tc, int edge) const {
        Evaluation e;
        const float limit = 0.5f + Mathf::Clamp01(0.75f * quality_);
        const Vector3 targetPosition = Position(t);
        const Vector3 targetNormalized = Normalized(t);
        Vector3 sum = Vector3::zero;
        int count = 0;
        for (int index : edgeEntries_[edge]) {
            const FanEntry& f = *fanEntries_[index];
            const int* c = f.c;
            const bool hasS = (fanCorners_[index] >> sc) & 1u;
            const bool hasT = (fanCorners_[index] >> tc) & 1u;
            const bool differ = !f.degenerate;
            int r[3];
            Vector3 rp[3];
            for (int k = 0; k < 3; ++k) {
                r[k] = c[k] == s ? t : c[k];
                rp[k] = c[k] == s ? targetPosition : f.pos[k];
            }
            const bool differAfter = r[0] != r[1] && r[1] != r[2] && r[0] != r[2];
            if (differ && hasS && !hasT) {
                const Vector3 before = UnitNormal(f);
                const Vector3 after = Vector3::Cross(rp[1] - rp[0], rp[2] - rp[0]).normalized();
                if ((before + after).magnitude() < limit) e.fold = true;
            }
            if (differ && differAfter) {
                for (int k = 0; k < 3; ++k)
                    if (r[k] == t) {
                        // Without s the triangle is as it stands: its angle at t is the one already known.
                        e.newAngleSum += hasS ? AngleAt(targetPosition, rp[(k + 1) % 3], rp[(k + 2) % 3])
                                              : f.angle[k];
                        break;
                    }
            }
            for (int q = 0; q < 3; ++q) sum += differ && c[q] == s ? targetNormalized : f.normalized[q];
            count += 3;
        }
        e.newCentroid = sum / static_cast<float>(count);
        return e;
    }

    // A candidate's distortion depends only on the source's triangles and the target, so the
    // two visits that share its edge ask for the same one: kept until a collapse changes a
    // triangle of either end's group.
    Distortion CachedUvDistortion(int s, int t, int sc) {
        const std::uint32_t h = static_cast<std::uint32_t>(s) * 0x9E3779B1u ^ static_cast<std::uint32_t>(t) * 0x85EBCA77u;
        DistortionSlot& slot = distortionCache_[(h ^ (h >> 15)) & (kDistortionCacheSize - 1)];
        if (slot.s != s || slot.t != t || changed_[lists_.Live(representative_[s])] > slot.edits ||
            changed_[lists_.Live(representative_[t])] > slot.edits) {
            slot.s = s;
            slot.t = t;
            slot.edits = edits_;
            slot.d = UvDistortion(s, t, sc);
        }
        return slot.d;
    }

    // s is corner sc of the visited triangle. Only the fan triangles with a corner in s's group
    // change; the others keep their areas, so the fan's changes are sums over s's triangles.
    Distortion UvDistortion(int s, int t, int sc) {
        const int rt = lists_.Live(representative_[t]);
        const bool uv = !in_.uv.empty();
        const Vector3 T = Position(t);
        const Vector2 targetUv = uv ? in_.uv[uvOf_[0][t]] : Vector2{};
        float sourceBefore = 0, ratioBefore = 0, sourceAfter = 0, ratioAfter = 0;
        float worldChange = 0, uvChange = 0;
        int countBefore = 0, countAfter = 0;
        for (const SourceTriangle& f : GroupEntries(sc, s)) {
            const float before = f.worldArea;
            sourceBefore += before;
            if (uv && before > 0.0f && f.ga != rt && f.gb != rt) {
                ratioBefore += f.uvRatio;
                ++countBefore;
            }
            worldChange -= before;
            uvChange -= f.uvArea;
            // With t in it the triangle goes; otherwise the source corner moves to t.
            if (f.va == t || f.vb == t) continue;
            const float wa = 0.5f * Vector3::Cross(f.a - T, f.b - T).magnitude();
            const float ua = uv ? UvTriangleArea(targetUv, f.uvA, f.uvB) : 0.0f;
            worldChange += wa;
            uvChange += ua;
            sourceAfter += wa;
            if (uv && wa > 0.0f) {
                ratioAfter += ua / wa;
                ++countAfter;
            }
        }
        auto average = [](float sum, int count) {
            return count > 0 && sum > 0.0f ? sum / static_cast<float>(count) : 0.0f;
        };
        const float g = average(ratioAfter, countAfter) - average(ratioBefore, countBefore);
        Distortion d;
        d.sourceAreaChange = std::fabs(sourceAfter - sourceBefore);
        d.fanAreaChange = worldChange;
        d.uvAreaChange = uvChange;
        d.stretch = g == 0.0f || std::isnan(g) ? 0.0f : sourceBefore * std::sqrt(std::fabs(g));
        return d;
    }

    void Visit(int t, float lo, float hi) {
        if (Flat(t)) return;
        const int corner[3] = {Corner(t, 0), Corner(t, 1), Corner(t, 2)};
        const Vector3 A = ScaledPosition(corner[0]), B = ScaledPosition(corner[1]), C = ScaledPosition(corner[2]);
        const float area = ScaledArea(t);
        if (!(lo <= area && area < hi)) return;
        const float r = std::sqrt(area);
        const float L[3] = {(A - B).magnitude(), (B - C).magnitude(), (C - A).magnitude()};
        int src[6], dst[6];
        for (int i = 0; i < 6; ++i) {
            src[i] = corner[kSource[i]];
            dst[i] = corner[kTarget[i]];
        }

        float cost[6];
        for (int i = 0; i < 6; ++i)
            cost[i] = r * w_.sizeWeight + L[i / 2] * w_.sizeWeight + r * Penalty(src[i]) * w_.seamWeight;
        for (int e = 0; e < 3; ++e) {
            const float angle =
                in_.normals.empty() ? 0.0f : NormalsAngle(in_.normals[src[2 * e]], in_.normals[dst[2 * e]]) / 180.0f;
            const float x = angle * L[e] * w_.normalWeight;
            cost[2 * e] += x;
            cost[2 * e + 1] += x;
        }

        CollectNeighbourhood(t);
        const float T = threshold_;
        if (!MeshSimplifier::AnyBelow(cost, T)) return;
        BeginEntries();
        // Every later term only adds, and the stretch alone rejects nearly every candidate: when
        // it does so for all, the fan is never read. The sums are kept, so those the choice below
        // asks for again are the same.
        bool stretchLeavesAny = false;
        for (int i = 0; i < 6 && !stretchLeavesAny; ++i)
            if (cost[i] < T)
                stretchLeavesAny = cost[i] + CachedUvDistortion(src[i], dst[i], kSource[i]).stretch * 10.0f * w_.uvWeight < T;
        if (!stretchLeavesAny) return;
        float angleSum[3];
        Vector3 centroid[3];
        GatherFan(corner);
        ReadFan(corner, angleSum, centroid);

        for (int i = 0; i < 6; ++i) {
            const float bend = angleSum[kSource[i]] - 360.0f;
            cost[i] += r * (bend * bend * L[i / 2]) * w_.curvatureWeight;
        }
        if (!MeshSimplifier::AnyBelow(cost, T)) return;

        // Stages 3 and 4 only add to a cost, so a candidate's cost so far, times its length factor,
        // is a lower bound of what it ends with. Candidates are finished cheapest bound first and
        // the first that ends under the threshold collapses: finishing the rest for a slightly
        // better choice doubled the work for an error the bounds hardly notice.
        const bool normals = !in_.normals.empty();
        float worldArea = WorldArea(t);
        // Stage 4 goes first: its stretch term is what rejects most candidates, and it needs no
        // walk of its own beyond the source's triangles, while stage 3 walks the edge's fan.
        auto finish = [&](int i) {
            const Distortion dist = CachedUvDistortion(src[i], dst[i], kSource[i]);
            if (worldArea <= 0.0f) worldArea = std::max(dist.sourceAreaChange, dist.fanAreaChange);
            cost[i] += dist.stretch * 10.0f * w_.uvWeight;
            if (!(cost[i] < T)) return;
            const float uvChange = std::fabs(dist.uvAreaChange) + 1.0f;
            cost[i] += (uvChange * uvChange - 1.0f) * 30.0f * w_.uvWeight;
            if (worldArea > 0.0f) {
                if (dist.sourceAreaChange / worldArea > 1.0f)
                    cost[i] += dist.sourceAreaChange / worldArea * 0.5f * w_.areaWeight;
                const float fanChange = std::fabs(dist.fanAreaChange / worldArea) + 1.0f;
                cost[i] += (fanChange * fanChange - 1.0f) * 0.5f * w_.areaWeight;
            }
            if (!(cost[i] < T)) return;
            const Evaluation e = EvaluateCollapse(src[i], dst[i], kSource[i], kTarget[i], i / 2);
            if (e.fold) cost[i] += r * 100.0f;
            const float d = e.newAngleSum - angleSum[kTarget[i]];
            const float dev = std::fabs(e.newAngleSum) < 10.0f ? MeshSimplifier::RightAngleDeviation(d)
                                                                : MeshSimplifier::StraightAngleDeviation(d);
            cost[i] += dev * std::sqrt(L[i / 2]) * w_.angleWeight;
            if (normals) {
                const Vector3 shift = Vector3::Project(Position(src[i]) - Position(dst[i]), in_.normals[src[i]]);
                cost[i] += shift.magnitude() * (e.newCentroid - centroid[kTarget[i]]).magnitude() * w_.shiftWeight;
            }
        };
        float factor[6], bound[6];
        int order[6], open = 0;
        for (int i = 0; i < 6; ++i) {
            factor[i] = 0.95f * L[i / 2] + 0.05f;
            bound[i] = cost[i] * factor[i];
            if (cost[i] < T) order[open++] = i;
        }
        // A visited triangle without area sets the area used by later candidates: index order.
        // At most six: an insertion sort (std::sort's inlined form trips the bounds warning here).
        if (worldArea > 0.0f)
            for (int k = 1; k < open; ++k) {
                const int x = order[k];
                int j = k;
                for (; j > 0 && (bound[x] < bound[order[j - 1]] || (bound[x] == bound[order[j - 1]] && x < order[j - 1])); --j)
                    order[j] = order[j - 1];
                order[j] = x;
            }
        for (int k = 0; k < open; ++k) {
            const int i = order[k];
            finish(i);
            if (cost[i] < T) {
                Collapse(src[i], dst[i]);
                return;
            }
        }
    }

    void Collapse(int s, int t) {
        if (s == t) return;
        ++edits_;
        flags_[s] |= kRemoved;
        const int sourcePosition = positionOf_[s];
        const int rs = lists_.Live(representative_[s]), rt = lists_.Live(representative_[t]);
        lists_.ForEach(rs, [&](int u) {
            Forget(u);
            for (int k = 0; k < 3; ++k)
                if (positionOf_[tri_[3 * u + k]] == sourcePosition) tri_[3 * u + k] = t;
        });
        changed_[rs] = changed_[rt] = edits_;
        if (rs != rt) {
            // Appended without the triangles the target already lists: every walk over the
            // list meets the same triangles first in the same order.
            seen_.Clear();
            lists_.ForEach(rt, [&](int u) { seen_.Insert(u); });
            lists_.Filter(rs, [&](int u) { return seen_.Insert(u); });
            lists_.Append(rt, rs);
            flags_[rt] &= static_cast<char>(~kJoined);
        }
        if (!(flags_[s] & kSeam) && !(flags_[sourcePosition] & kSeam)) return;
        RedirectVertex(s, t);
        // Every other vertex now standing at s's snapped position follows, in vertex order.
        redirect_.clear();
        for (int k : GroupOf(s))
            ForEachUser(k, [&](int j) {
                if (j != s) redirect_.push_back(j);
            });
        std::sort(redirect_.begin(), redirect_.end());
        redirect_.erase(std::unique(redirect_.begin(), redirect_.end()), redirect_.end());
        for (int j : redirect_)
            if (Vector3Extensions::ExactlyEquals(Position(j), snapped_[s])) RedirectVertex(j, t);
    }

    // The vertices at v's snapped position, ascending; a group's first member is its representative.
    std::span<const int> GroupOf(const int& v) const {
        if (!(flags_[v] & kSeam)) return {&v, 1};
        const auto at = std::lower_bound(seamFirst_.begin(), seamFirst_.end(), representative_[v]);
        const std::size_t g = static_cast<std::size_t>(at - seamFirst_.begin());
        return std::span<const int>(seamMembers_).subspan(
            static_cast<std::size_t>(seamStart_[g]), static_cast<std::size_t>(seamStart_[g + 1] - seamStart_[g]));
    }

    // Every vertex sharing j's position element takes t's position and channel elements.
    void RedirectVertex(int j, int t) {
        const int from = positionOf_[j];
        const int to = positionOf_[t];
        int element[4] = {0, 0, 0, 0};
        for (int c = 0; c < 4; ++c)
            if (!uvOf_[c].empty()) element[c] = uvOf_[c][t];
        const int color = colorOf_.empty() ? 0 : colorOf_[t];
        ForEachUser(from, [&](int v) {
            lists_.ForEach(representative_[v], [&](int u) { Forget(u); });
            positionOf_[v] = to;
            for (int c = 0; c < 4; ++c)
                if (!uvOf_[c].empty()) uvOf_[c][v] = element[c];
            if (!colorOf_.empty()) colorOf_[v] = color;
        });
        if (from == to) return;
        // The users of from join those of to (their order is never read).
        std::vector<int> moved = TakeUsers(from);
        std::vector<int>& into = UsersOf(to);
        into.insert(into.end(), moved.begin(), moved.end());
    }

    // Only redirections on seams move a vertex off its own position element, so the users of an
    // element are kept only once they differ from the element itself.
    template <class F>
    void ForEachUser(int p, F f) const {
        const auto found = users_.find(p);
        if (found == users_.end()) {
            f(p);
            return;
        }
        for (int v : found->second) f(v);
    }
    std::vector<int>& UsersOf(int p) {
        const auto [at, added] = users_.try_emplace(p);
        if (added) at->second.push_back(p);
        return at->second;
    }
    std::vector<int> TakeUsers(int p) {
        std::vector<int> taken = std::move(UsersOf(p));
        users_[p].clear();
        return taken;
    }

    // Seam and submesh-border penalties: few vertices carry one, so they are kept sorted by vertex.
    float Penalty(int v) const {
        if (!(flags_[v] & kPenalised)) return 0.0f;
        const auto at = std::lower_bound(penalties_.begin(), penalties_.end(), v,
                                         [](const std::pair<int, float>& e, int x) { return e.first < x; });
        return at != penalties_.end() && at->first == v ? at->second : 0.0f;
    }

    const MeshChannels& in_;
    std::vector<Vector3> snapped_;
    std::vector<int>& tri_;
    const SimplifyWeights& w_;
    float quality_;
    int n_;
    Vector3 invSize_;
    // Seam groups: first members ascending, their runs in seamMembers_ (one more start than groups).
    std::vector<int> seamFirst_, seamStart_, seamMembers_;
    std::vector<int> representative_;
    std::vector<int> positionOf_;
    // Per position element that gave up or gained users, the vertices that take it now.
    std::unordered_map<int, std::vector<int>> users_;
    std::vector<int> uvOf_[4];
    std::vector<int> colorOf_;
    // Per vertex: kSeam when another vertex has its snapped position, kPenalised with a penalty,
    // kRemoved once it was the source of a collapse; per group (its first vertex) kJoined.
    static constexpr char kSeam = 1, kPenalised = 2, kRemoved = 4, kJoined = 8;
    std::vector<char> flags_;
    bool seams_ = false;  // any vertex with kSeam
    std::vector<std::pair<int, float>> penalties_;
    Vector3 center_;
    TriangleLists lists_;
    Patches patches_;
    float average_ = 0.0f;
    float threshold_ = 0.0f;
    std::vector<int> fan_;
    // For the fan walk and for the list merge (never at once).
    WalkSet seen_;
    // The visit's fan: its entries (kept or spare) and, per entry, bit k set when it uses corner
    // k of the visited triangle.
    std::vector<const FanEntry*> fanEntries_;
    std::vector<unsigned char> fanCorners_;
    std::deque<FanEntry> spareEntries_;
    unsigned visits_ = 0;
    IndexList edgeEntries_[3];
    std::vector<SourceTriangle> groupEntries_[3];
    std::span<const SourceTriangle> groupSpan_[3];
    static constexpr std::size_t kGroupSlots = 2048, kGroupSlotTriangles = 10;
    struct GroupSlot {
        int g = -1;
        unsigned edits = 0;
        unsigned visit = 0;
        std::size_t count = 0;
        SourceTriangle triangles[kGroupSlotTriangles];
    };
    std::vector<GroupSlot> groupCache_ = std::vector<GroupSlot>(kGroupSlots);
    bool groupRead_[3] = {false, false, false};
    // Fan entries kept between visits, direct-mapped by triangle number: neighbouring visits
    // share most of their fans, and the next row of a strip is within reach.
    static constexpr std::size_t kEntryCacheSize = 2048;
    struct DistortionSlot {
        int s = -1, t = -1;
        unsigned edits = 0;
        Distortion d;
    };
    static constexpr std::size_t kDistortionCacheSize = 4096;
    // Per group, the collapse count when a triangle of its list last changed.
    std::vector<unsigned> changed_;
    std::vector<DistortionSlot> distortionCache_ = std::vector<DistortionSlot>(kDistortionCacheSize);
    // Counts the changes of triangles (collapses, redirections, flat seam triangles).
    unsigned edits_ = 0;
    std::vector<FanEntry> entryCache_ = std::vector<FanEntry>(kEntryCacheSize);
    std::vector<int> redirect_;
};

}  // namespace

void MeshSimplifier::CheckFinite(std::span<const Vector3> vertices, float quality) {
    if (!std::isfinite(quality))
        throw std::invalid_argument("MeshSimplifier: the quality " + std::to_string(quality) +
                                    " is not a finite number; the mesh is left as it was.");
    for (std::size_t v = 0; v < vertices.size(); ++v)
        if (!std::isfinite(vertices[v].x) || !std::isfinite(vertices[v].y) || !std::isfinite(vertices[v].z))
            throw std::invalid_argument("MeshSimplifier: vertex " + std::to_string(v) + " is at " +
                                        vertices[v].ToString() + ", not a finite position; the mesh is left as it was.");
}

float MeshSimplifier::TriangleArea(Vector3 a, Vector3 b, Vector3 c) {
    return 0.5f * Vector3::Cross(b - a, c - a).magnitude();
}

float MeshSimplifier::NormalAngle(std::span<const Vector3> normals, int i, int j) {
    if (normals.empty()) return 0.0f;
    return Angle(normals[i], normals[j]) / 180.0f;
}

bool MeshSimplifier::AnyBelow(std::span<const float, 6> costs, float threshold) {
    for (float c : costs)
        if (c < threshold) return true;
    return false;
}

namespace {
// Non-finite angles pass through instead of looping in the wrap.
float Wrapped(float angle) { return std::isfinite(angle) ? FloatExtensions::WrapAngle180(angle) : angle; }
}  // namespace

float MeshSimplifier::RightAngleDeviation(float angle) {
    const float w = Wrapped(angle);
    const float m = std::min({std::fabs(w), std::fabs(Wrapped(180.0f - std::fabs(w))),
                              std::fabs(Wrapped(90.0f - std::fabs(w)))});
    return 10.0f * (m * m);
}

float MeshSimplifier::StraightAngleDeviation(float angle) {
    const float w = Wrapped(angle);
    const float m = std::min(std::fabs(w), std::fabs(Wrapped(180.0f - std::fabs(w))));
    return m * m;
}

float MeshSimplifier::Threshold(int vertexCount, float quality) {
    const float n = static_cast<float>(vertexCount);
    return (n / 65536.0f * 0.2f + 0.8f) * quality * (4.0f - 3.0f * Mathf::Clamp01(n / 4096.0f));
}

namespace {
// The collapses rewrite triangles; the other channels are only read.
MeshChannels ReduceOn(const MeshChannels& input, std::vector<int>& triangles, float quality, float patchRemoval,
                      const SimplifyWeights& weights, std::vector<int>& submeshStarts, const engine::Bounds& bounds) {
    // The reducer's working arrays are freed before the rebuild allocates its own.
    Vector3 invSize;
    CollapseState state;
    {
        Reducer reducer(input, triangles, quality, weights, submeshStarts, bounds);
        reducer.Run();
        invSize = reducer.invSize();
        state = reducer.TakeState();
    }
    std::vector<int> starts = submeshStarts;
    MeshChannels out = MeshSimplifier::Rebuild(input, triangles, state, starts, invSize, quality, patchRemoval);
    submeshStarts = std::move(starts);
    return out;
}
}  // namespace

MeshChannels MeshSimplifier::Reduce(const MeshChannels& input, float quality, float patchRemoval,
                                    const SimplifyWeights& weights, std::vector<int>& submeshStarts,
                                    const engine::Bounds& bounds) {
    CheckLimits(input, submeshStarts, quality);
    std::vector<int> triangles = input.triangles;
    return ReduceOn(input, triangles, quality, patchRemoval, weights, submeshStarts, bounds);
}

MeshChannels MeshSimplifier::Reduce(MeshChannels&& input, float quality, float patchRemoval,
                                    const SimplifyWeights& weights, std::vector<int>& submeshStarts,
                                    const engine::Bounds& bounds) {
    CheckLimits(input, submeshStarts, quality);
    return ReduceOn(input, input.triangles, quality, patchRemoval, weights, submeshStarts, bounds);
}

}  // namespace meshtools
