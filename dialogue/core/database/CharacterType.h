#pragma once

#include <cstdint>

namespace dialogue {

// Whether a participant is the player (PC) or not.
enum class CharacterType : std::int32_t { PC = 0, NPC = 1 };

}  // namespace dialogue
