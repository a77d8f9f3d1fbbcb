#pragma once
// How a bark source picks its lines, and where a sequential order stands.

namespace dialogue {

enum class BarkOrder : int { Random = 0, Sequential = 1, FirstValid = 2 };

class BarkHistory {
public:
    BarkOrder order = BarkOrder::Random;
    int index = 0;

    explicit BarkHistory(BarkOrder order = BarkOrder::Random) : order(order) {}

    // Random: any index below count; any other order steps through the lines and wraps.
    int GetNextIndex(int count);
    void Reset() { index = 0; }
};

}  // namespace dialogue
