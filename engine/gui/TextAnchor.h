#pragma once
// Where text sits in its rectangle, in the engine's numbering: three rows of three columns.

namespace engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// 0 left, 1 centre, 2 right; values outside the nine count as the upper left.
constexpr int TextAnchorColumn(TextAnchor anchor) {
    int v = static_cast<int>(anchor);
    return v >= 0 && v <= 8 ? v % 3 : 0;
}
// 0 upper, 1 middle, 2 lower.
constexpr int TextAnchorRow(TextAnchor anchor) {
    int v = static_cast<int>(anchor);
    return v >= 0 && v <= 8 ? v / 3 : 0;
}

}  // namespace engine
