#pragma once
// The game's first level, "Outpost", built in code as a scene: a floor and walls with colliders,
// a navigation mesh over them, the first-person player armed with a pistol and minding the cold,
// the Warden with the conversation trigger around him, on the range behind the inner wall a
// target that takes damage and a box of bullets, west of it the cold yard with two relics, the
// warm hut behind its trigger door and the store behind its flicker door, the pause menu and the
// way out to the caves. The game's kept objects (the dialogue manager
// with its dialogue UI, the level manager and the game saver) are built once, before any level,
// and live across level loads; the dialogue manager loads the level's database from its file as
// an asset.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogue/core/conversation/Response.h"
#include "dialogue/core/conversation/Subtitle.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace demo {

class DemoLog;

// Writes the conversation's lines and menus into the demo log; sits on the dialogue manager,
// which hears every line of every conversation.
class ConversationLog : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ConversationLog, engine::MonoBehaviour>& c);
    DemoLog* log = nullptr;
    void OnConversationLine(dialogue::Subtitle subtitle);
    void OnConversationResponseMenu(std::vector<dialogue::Response> responses);
};

class OutpostLevel {
public:
    static constexpr const char* SceneName = "Outpost";
    static constexpr const char* DatabaseResource = "Databases/Outpost";
    static constexpr const char* QuestName = "Clear the Range";
    static constexpr const char* AgreedVariable = "Agreed";
    static constexpr const char* BulletsName = "Bullets";
    static constexpr int SaveSlot = 0;
    // The pistol's clip, the rounds it starts with in reserve, the bullets in the box on the
    // range, the bullet's damage and the target's health.
    static constexpr int ClipCapacity = 6;
    static constexpr int StartReserve = 10;
    static constexpr int BoxOfBullets = 8;
    static constexpr float BulletDamage = 1.0f;
    static constexpr float TargetHealth = 4.0f;

    // Where the script steers the player: the gap in the range wall, the spot on the range
    // facing the target, the target, and the save point beyond the bullets.
    static const engine::Vector3 RangeGap;
    static const engine::Vector3 FiringSpot;
    static const engine::Vector3 TargetPosition;
    static const engine::Vector3 BulletsPosition;
    static const engine::Vector3 SavePointPosition;
    static const engine::Vector3 WardenPosition;

    // The cold: the yard's and the hut's temperatures, the warming drink's degrees, and where
    // the script takes the player (into the yard, before the hut's door, inside the hut).
    static constexpr float YardTemperature = -10.0f;
    static constexpr float HutTemperature = 36.6f;
    static constexpr float WarmthDegrees = 5.0f;
    static const engine::Vector3 ColdSpot;
    static const engine::Vector3 HutFront;  // before the hut's door, outside its trigger
    static const engine::Vector3 HutDoorStep;
    static const engine::Vector3 HutInside;
    static const engine::Vector3 WarmthPosition;
    // The two relics the tally counts, the store's plate and the way out to the caves.
    static constexpr const char* RelicName = "Relic";
    static const engine::Vector3 FirstRelic;
    static const engine::Vector3 SecondRelic;
    static const engine::Vector3 StorePlate;
    static const engine::Vector3 ExitPosition;
    // On the walk from the store to the way out; the third opens it.
    static const std::array<engine::Vector3, 3> SupplyCrates;
    static constexpr float SwapSoundSeconds = 1.0f;  // the beacon swap is dark this long

    // Registers the scene and the database asset read from `databaseFile`.
    static void Register(const std::filesystem::path& databaseFile, DemoLog& log);
    // The objects kept across level loads; built once per run, before the first level.
    static void BuildGame(DemoLog& log);
};

}  // namespace demo
