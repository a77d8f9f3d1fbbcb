#pragma once
// Fixed texts of the mesh tools: log lines, messages sent by name, key texts and text brackets.
// Other code and tests match these, so they live in one place.

#include <string_view>

namespace meshtools::texts {
// Vector text conversions: "(1, 2, 3)"; the decimal-count pattern is prefix + count + suffix.
inline constexpr const char* kVectorOpen = "(";
inline constexpr const char* kVectorSeparator = ", ";
inline constexpr const char* kVectorClose = ")";
inline constexpr const char* kDecimalsPatternPrefix = "{0:F";
inline constexpr const char* kDecimalsPatternSuffix = "}";

// Simplifier log texts. The summary line reads
// "Simplified at quality 0.5: vertices 100 -> 40, triangles 180 -> 60 | started 12:00:00.000, ended 12:00:00.010".
inline constexpr const char* kNotReadable = "MeshSimplifier: the mesh is not readable; enable Read/Write to simplify it: ";
inline constexpr const char* kNoPositions = "MeshSimplifier: the mesh has no vertices; nothing to simplify";
inline constexpr const char* kTimeSeparator = " at ";
inline constexpr const char* kStartMain = "started ";
inline constexpr const char* kStartThreaded = "started on a worker ";
inline constexpr const char* kSummaryQuality = "Simplified at quality ";
inline constexpr const char* kSummaryVertices = ": vertices ";
inline constexpr const char* kSummaryArrow = " -> ";
inline constexpr const char* kSummaryTriangles = ", triangles ";
inline constexpr const char* kSummarySeparator = " | ";
inline constexpr const char* kSummaryEnded = ", ended ";
// Invariant custom date-and-time pattern of the log lines.
inline constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss.fff";

// Keys of a SimplifyArguments table, shared by the worker and the callers that fill it.
inline constexpr const char* kKeyQuality = "quality";
inline constexpr const char* kKeyPatchRemoval = "patchRemoval";
inline constexpr const char* kKeyNormalFactor = "normalFactor";
inline constexpr const char* kKeyUvFactor = "uvFactor";
inline constexpr const char* kKeyShapeFactor = "shapeFactor";
inline constexpr const char* kKeySizeFactor = "sizeFactor";
inline constexpr const char* kKeyVertices = "vertices";
inline constexpr const char* kKeyNormals = "normals";
inline constexpr const char* kKeyUv = "uv";
inline constexpr const char* kKeyUv2 = "uv2";
inline constexpr const char* kKeyUv3 = "uv3";
inline constexpr const char* kKeyUv4 = "uv4";
inline constexpr const char* kKeyColors = "colors";
inline constexpr const char* kKeyTriangles = "triangles";
inline constexpr const char* kKeySubmeshOffsets = "submeshOffsets";
inline constexpr const char* kKeyBounds = "bounds";
inline constexpr const char* kKeyBindposes = "bindposes";
inline constexpr const char* kKeyBoneWeights = "boneWeights";
inline constexpr const char* kKeyDone = "done";
// Written by a worker that failed, before done: the failure's message.
inline constexpr const char* kKeyError = "error";

// The class library's texts of the errors the tables raise.
inline constexpr const char* kInvalidCast = "Specified cast is not valid.";
inline constexpr const char* kMissingEntry = "SimplifyArguments: the required entry is missing: ";

// Level-of-detail switcher warnings (the object's name follows, and for the count, the count).
inline constexpr const char* kLodNoLevels = "LodSwitcher: neither level meshes nor level objects are set; disabled on ";
inline constexpr const char* kLodThresholdCount = "LodSwitcher: the threshold count does not match the levels; disabled on ";
inline constexpr const char* kLodThresholdCountExpected = ", expected thresholds: ";
inline constexpr const char* kLodNoCamera = "LodSwitcher: no camera to measure the screen size of ";
// A camera standing in the way of ScreenSize.
inline constexpr const char* kLodNoCameraError = "LodSwitcher: there is no camera to measure the screen size with.";

// GameObject operations.
inline constexpr const char* kUniqueNameSeparator = " ";
// GetMeshStatistics: "<filters> mesh filters, <submeshes> submeshes, <vertices> vertices, <triangles> triangles, size <size>".
inline constexpr const char* kStatsFilters = " mesh filters, ";
inline constexpr const char* kStatsSubmeshes = " submeshes, ";
inline constexpr const char* kStatsVertices = " vertices, ";
inline constexpr const char* kStatsTriangles = " triangles, size ";
inline constexpr const char* kStatsEnd = "";

// Level-of-detail builders: errors, messages and generated names.
inline constexpr const char* kQualityError = "LOD: every quality must be a finite number above 0.";
inline constexpr const char* kNoMeshShort = "LOD: the object has neither a skinned mesh nor a mesh filter mesh.";
inline constexpr const char* kNoMeshLongStart = "LOD: the object '";
inline constexpr const char* kNoMeshLongEnd = "' has neither a skinned mesh nor a mesh filter mesh.";
inline constexpr const char* kNoVerticesError = "LOD: the mesh has no vertices.";
inline constexpr const char* kNoRendererError = "LOD: the object has neither a SkinnedMeshRenderer nor a MeshRenderer.";
inline constexpr const char* kLengthMismatchError = "LOD: screen heights and qualities differ in number.";
inline constexpr const char* kNoQualitiesError = "LOD: no qualities given; no level meshes made.";
// Broadcast after each level: prefix + (level + 1) + suffix, and when all levels are in.
inline constexpr const char* kProgressPrefix = "OnLod";
inline constexpr const char* kProgressSuffix = "Built";
inline constexpr const char* kFinishedMessage = "OnLodsBuilt";
inline constexpr const char* kLevelSeparator = "_LOD";
inline constexpr const char* kMeshSeparator = "_";
inline constexpr const char* kGroupRootSuffix = "_LODGroup";
inline constexpr const char* kLevelZeroSuffix = "_LOD0";
inline constexpr const char* kLevelCopyText = "_LOD";

// The child mesh combiner's merged mesh.
inline constexpr const char* kCombinedMeshName = "Combined Mesh";

// Mesh combining.
inline constexpr const char* kNothingToCombine = "CombineMeshes: there is no renderer with a mesh to combine.";
inline constexpr const char* kBindPoseMissingBone = ": a bone of this mesh is missing; its bind pose conflicts and the mesh is rebound.";
inline constexpr const char* kBindPoseConflict = ": the bone '";
inline constexpr const char* kBindPoseConflictEnd = "' has another bind pose in an earlier mesh; the mesh is rebound.";
inline constexpr const char* kTooLargeToCombineStart = "CombineMeshes: '";
inline constexpr const char* kTooLargeToCombineEnd = "' has more vertices than one combined mesh can hold; it is left out and stays visible.";
inline constexpr const char* kNotCombinedStart = "CombineMeshes: '";
inline constexpr const char* kNotCombinedEnd = "' did not fit a combined batch; it is left out and stays visible.";
inline constexpr const char* kBoneWeightCount = "CombineMeshes: the bone weights are not one per vertex; the combined mesh gets none.";
inline constexpr const char* kMissingBindposes = "CombineMeshes: the mesh has fewer bind poses than bones: ";
inline constexpr const char* kCombinedSuffix = "_Combined";
inline constexpr const char* kBatchPrefix = "CombinedBatch";
inline constexpr const char* kCombineSeparator = "_";

}  // namespace meshtools::texts

namespace meshtools {

// Engine messages of the fracture component and its companions.
inline constexpr std::string_view kShatterMessage = "Shatter";
inline constexpr std::string_view kSplitMessage = "Split";
inline constexpr std::string_view kPreFractureMessage = "OnPreFracture";
inline constexpr std::string_view kPostFractureMessage = "OnPostFracture";

// Hull warnings and errors.
inline constexpr std::string_view kMissingColorMapperWarning =
    "Mesh fracture: the mesh has colours but no colour mapper was given; the cut is left open.";
inline constexpr std::string_view kMissingUvMapperWarning =
    "Mesh fracture: the mesh has tangents or uvs but no uv mapper was given; the cut is left open.";
// Followed by the object's name.
inline constexpr std::string_view kLinkedHullChannelsError =
    "Mesh fracture: a linked hull needs normals, tangents and uvs for every vertex; no hull was built for ";
inline constexpr std::string_view kMissingMeshError = "Mesh fracture: no mesh filter with a shared mesh on ";

// Loop triangulator diagnostics; each followed by the edge position or loop and corner.
inline constexpr std::string_view kDisconnectedEdgeError =
    "Loop triangulator: an edge does not start where the previous one ends, at edge ";
inline constexpr std::string_view kReflexFlagMismatchError = "Loop triangulator: a stored corner flag is stale, at ";

}  // namespace meshtools
