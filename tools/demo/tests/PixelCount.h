#pragma once
// What the picture tests count: the pixels of a box that a test picks by colour.

#include <cstddef>
#include <vector>

#include "engine/math/Color.h"

namespace demo {

// Pixels of the box [x0, x1) x [y0, y1) of a picture `width` wide, rows from the bottom, that
// `is` picks.
template <class Pick>
int CountPixels(const std::vector<engine::Color>& pixels, int width, int x0, int y0, int x1, int y1, Pick is) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += is(pixels[static_cast<std::size_t>(y * width + x)]) ? 1 : 0;
    return n;
}

}  // namespace demo
