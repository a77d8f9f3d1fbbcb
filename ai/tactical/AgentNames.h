#pragma once
// Fixed texts of the tactical soldiers: scene tags, the routines and messages started or sent by
// name, the link animations and the body's Animator parameters. Scene data and every client use
// these; changing one breaks whoever matches it.

#include <string_view>

#include "combat/damage/fp_DamageNames.h"

namespace ai::names {

// Scene tags: the registry's own object (the grenade finds it by this) and the cover nodes.
inline constexpr std::string_view kRegistryTag = "AgentRegistry";
inline constexpr std::string_view kCoverNodeTag = "CoverNode";

// The agent core's routines, started by name.
inline constexpr std::string_view kThinkLoop = "ThinkLoop";
inline constexpr std::string_view kLowDetailThinkLoop = "LowDetailThinkLoop";
inline constexpr std::string_view kHearNoise = "HearNoise";

// Sent to the soldier's own object when it dies (no receiver required).
inline constexpr std::string_view kDeathMessage = "OnAgentDeath";
// A strike's damage: the first-person damage handlers answer it (one float).
inline constexpr std::string_view kDamage = fp::damage_names::kDamage;
// The body-part receivers' other damage entries: with a push (amount, force, direction) and the
// plain once-per-frame one (no multiplier).
inline constexpr std::string_view kDamageWithForce = "DamageWithForce";
inline constexpr std::string_view kDamageUnscaled = "DamageUnscaled";
// The receiver's per-frame damage tally, started by name with the scaled amount.
inline constexpr std::string_view kTrackRecentDamage = "TrackRecentDamage";
// Sent to the soldier's own object when its body becomes a ragdoll, in place of disabling the
// second death-disabled behaviour (no receiver required).
inline constexpr std::string_view kRagdollMessage = "OnAgentRagdoll";
// Sent by a perception to its owner with a float (no receiver required).
inline constexpr std::string_view kPerceptionMessage = "OnPerceptionMessage";
// A grenade's warning to the perceptions near it (a Transform and a radius).
inline constexpr std::string_view kGrenadeWarning = "OnGrenadeWarning";
// The tag of flesh: a projectile hit on it leaves the impact effect, not the decal.
inline constexpr std::string_view kFleshTag = "Flesh";
// The voice's extra category, under both of its message names.
inline constexpr std::string_view kPlayExtra = "PlayExtra";
inline constexpr std::string_view kPlayExtraAlias = "PlayTaunt";
// Any object's noise that alerts the chosen teams.
inline constexpr std::string_view kMakeNoise = "MakeNoise";
// Told to the wave spawner that made a soldier when that soldier dies.
inline constexpr std::string_view kReportDeath = "ReportDeath";

// Sent to a thrown grenade: the throw (a Vector3 target) and the drop when a throw is broken off.
inline constexpr std::string_view kGrenadeThrow = "Throw";
inline constexpr std::string_view kGrenadeDrop = "Drop";

// The two traversal animations a link marker's kind selects (1 and 2).
inline constexpr std::string_view kLinkJump = "LinkJump";
inline constexpr std::string_view kLinkVault = "LinkVault";

// The body's Animator parameters.
inline constexpr std::string_view kForward = "Forward";
inline constexpr std::string_view kSideways = "Sideways";
inline constexpr std::string_view kAlerted = "Alerted";
inline constexpr std::string_view kInCover = "InCover";
inline constexpr std::string_view kSprint = "Sprint";
inline constexpr std::string_view kCoverCrouch = "CoverCrouch";
inline constexpr std::string_view kCoverCentre = "CoverCentre";
inline constexpr std::string_view kCoverRight = "CoverRight";
inline constexpr std::string_view kCoverLeft = "CoverLeft";
inline constexpr std::string_view kFire = "Fire";
inline constexpr std::string_view kReload = "Reload";
inline constexpr std::string_view kStrike = "Strike";
inline constexpr std::string_view kSideStepLeft = "SideStepLeft";
inline constexpr std::string_view kSideStepRight = "SideStepRight";
inline constexpr std::string_view kEvade = "Evade";
inline constexpr std::string_view kGrenade = "Grenade";
inline constexpr std::string_view kArrival = "Arrival";

}  // namespace ai::names

namespace ai::names {

// Damage from an explosion: by default the unscaled one (over several body parts it counts once);
// the standard one goes through the body part's multiplier.
inline constexpr std::string_view kStandardDamage = kDamage;
// Sent by the wave spawner to each soldier it made, with itself.
inline constexpr std::string_view kSetSpawner = "SetSpawner";
// Starts a pushable cover's push (a switch's message or a scene event).
inline constexpr std::string_view kPush = "Push";
// The scripted-move trigger's defaults.
inline constexpr std::string_view kScriptedAnimation = "ScriptedAction";
inline constexpr std::string_view kScriptedDone = "OnScriptedMoveDone";

}  // namespace ai::names
