#pragma once
// How a GUI style draws in one state (normal, hover, active, focused and their "on" forms):
// its background image and its text colour.

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct GUIStyleState {
    Ref<Texture2D> background;
    Color textColor = Color::black;
};

}  // namespace engine
