/*
 * Checks that vertices no index refers to are dropped from the vertex list and from the channels
 * that run parallel to it, and that the indices are renumbered to match. The fixture gives each
 * vertex an x equal to its old index, so a surviving x tells which vertex it was. The flat, list
 * and keyed calls work in place on the containers they get, so each test builds fresh ones and
 * reads them afterwards. Failing calls must leave their input as it was.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "meshtools/simplify/MeshSimplifier.h"

namespace meshtools {
namespace {

using engine::BoneWeight;
using engine::Color32;
using engine::Vector2;
using engine::Vector3;

std::vector<Vector3> FiveVertices() { return {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}; }

TEST(UnusedVerticesTest, DropsUnreferencedVerticesFromEveryNonEmptyChannel) {
    std::vector<Vector3> vertices = FiveVertices();
    std::vector<Vector3> normals = FiveVertices();
    std::vector<Vector2> uv = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    std::vector<Vector2> uv2;  // empty at the start: stays empty
    std::vector<Color32> colors = {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}, {4, 4, 4, 4}};
    std::vector<BoneWeight> bones(5);
    // Tags each bone entry with its old vertex index, as x does for the vertices.
    for (int i = 0; i < 5; ++i) bones[i].boneIndex0 = i;
    // Old vertices 0, 2 and 4 survive in that order, so old 2 lands in slot 1 and old 4 in slot 2.
    std::vector<int> indices = {0, 2, 4};

    MeshSimplifier::RemoveUnusedVerticesFlat(vertices, &normals, &uv, &uv2, nullptr, nullptr, &colors, &bones, indices);

    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_EQ(vertices[1].x, 2.0f);
    EXPECT_EQ(vertices[2].x, 4.0f);
    EXPECT_EQ(normals[2].x, 4.0f);
    EXPECT_EQ(uv[1].x, 2.0f);
    EXPECT_TRUE(uv2.empty());
    EXPECT_EQ(colors[2].r, 4);
    EXPECT_EQ(bones[1].boneIndex0, 2);
}

TEST(UnusedVerticesTest, AllUsedChangesNothingAndNoIndicesEmptiesEverything) {
    std::vector<Vector3> vertices = FiveVertices();
    // The repeated 0 makes six indices over five vertices: a vertex used twice must still count
    // once.
    std::vector<int> all = {0, 1, 2, 3, 4, 0};
    MeshSimplifier::RemoveUnusedVerticesFlat(vertices, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, all);
    EXPECT_EQ(vertices.size(), 5u);
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4, 0}));

    std::vector<Vector3> normals = FiveVertices();
    // With no index at all, no vertex is referenced, so vertices and normals both end up empty.
    std::vector<int> none;
    MeshSimplifier::RemoveUnusedVerticesFlat(vertices, &normals, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             none);
    EXPECT_TRUE(vertices.empty());
    EXPECT_TRUE(normals.empty());
}

TEST(UnusedVerticesTest, ListAndKeyedFormsLowerASharedVertexAlike) {
    std::vector<Vector3> listVertices = FiveVertices();
    // Vertex 3 is in both lists and must get one new number: 1, 3, 4 become 0, 1, 2.
    std::vector<std::vector<int>> lists = {{1, 3}, {3, 4}};
    MeshSimplifier::RemoveUnusedVertices(listVertices, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         lists);
    EXPECT_EQ(lists[0], (std::vector<int>{0, 1}));
    EXPECT_EQ(lists[1], (std::vector<int>{1, 2}));
    EXPECT_EQ(listVertices.size(), 3u);

    std::vector<Vector3> keyedVertices = FiveVertices();
    // std::map iterates "a" before "b" whatever the order written here, so the lists are met in
    // the same order as above.
    std::map<std::string, std::vector<int>> keyed = {{"b", {3, 4}}, {"a", {1, 3}}};
    MeshSimplifier::RemoveUnusedVerticesKeyed(keyedVertices, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, keyed);
    EXPECT_EQ(keyed["a"], lists[0]);
    EXPECT_EQ(keyed["b"], lists[1]);
    EXPECT_EQ(keyedVertices.size(), listVertices.size());
}

TEST(UnusedVerticesTest, BadInputThrowsAndChangesNothing) {
    std::vector<Vector3> vertices = FiveVertices();
    // With five vertices the last valid index is 4, so 5 is the first one out of range.
    std::vector<int> indices = {0, 5};
    EXPECT_THROW(MeshSimplifier::RemoveUnusedVerticesFlat(vertices, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                          nullptr, indices),
                 std::out_of_range);
    std::vector<Vector3> shortNormals(2);
    // A valid index again, and one that exists in the two normals too: what must throw now is the
    // channel's length, 2 against 5 vertices.
    indices = {0};
    EXPECT_THROW(MeshSimplifier::RemoveUnusedVerticesFlat(vertices, &shortNormals, nullptr, nullptr, nullptr, nullptr,
                                                          nullptr, nullptr, indices),
                 std::out_of_range);
    // Had the second call gone ahead, one used vertex would have left a list of size 1.
    EXPECT_EQ(vertices.size(), 5u);
    EXPECT_EQ(indices, (std::vector<int>{0}));
}

}  // namespace
}  // namespace meshtools
