#include "dialogue/quests/BarkHistory.h"

#include "engine/math/Random.h"

namespace dialogue {

int BarkHistory::GetNextIndex(int count) {
    if (order == BarkOrder::Random) return count > 0 ? engine::Random::Range(0, count) : 0;
    // No lines: nothing to wrap at, so the index only moves on.
    if (count <= 0) return index++;
    const int result = index % count;
    index = (index + 1) % count;
    return result;
}

}  // namespace dialogue
