#pragma once
// How GUI.DrawTexture fits an image into its rectangle.

namespace engine {

enum class ScaleMode {
    StretchToFill = 0,  // the whole image squeezed into the rectangle
    ScaleAndCrop = 1,   // the rectangle filled, the image cropped to keep its aspect
    ScaleToFit = 2,     // the whole image inside the rectangle, centred, keeping its aspect
};

}  // namespace engine
