#pragma once
// Fixed texts of the mesh tools: message names sent by name and log texts.

#include <string_view>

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
