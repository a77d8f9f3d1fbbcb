#pragma once
// The game's second level, "Caves", built in code: a long cave split by a wall whose hold-open
// door a plate opens and a second plate beyond releases (a rockfall shows and the door closes),
// two narrators whose exchange a third plate starts, and at the far end the finale, whose
// trigger reveals the loader that takes the game back to the main menu.

#include <array>

#include "engine/math/Vector3.h"

namespace demo {

class DemoLog;

class CavesLevel {
public:
    static constexpr const char* SceneName = "Caves";
    static constexpr const char* ExchangeName = "Narrated Exchange";
    static constexpr float FinaleSeconds = 3.0f;  // from the finale's trigger to the menu

    static const engine::Vector3 DoorPlate;
    static const engine::Vector3 ReleasePlate;
    static const engine::Vector3 ExchangePlate;
    static const engine::Vector3 Finale;
    // The creature's den, how far it sees, its bite and the hits that take it down.
    static const engine::Vector3 CreatureDen;
    // Taken within reach as the player walks the cave; the fifth clears the barrier.
    static const std::array<engine::Vector3, 5> Relics;
    // Plates along the walk; each lowers the lantern countdown by one.
    static const std::array<engine::Vector3, 6> Lanterns;
    static constexpr float CreatureSight = 6.0f;
    static constexpr float BiteDamage = 1.0f;
    static constexpr float CreatureHealth = 2.0f;
    static constexpr const char* CreatureName = "Creature";

    static void Register(DemoLog& log);
};

}  // namespace demo
