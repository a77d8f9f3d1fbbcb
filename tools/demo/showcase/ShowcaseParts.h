#pragma once
// What the showcase's scenes are staged with beside the game's own parts (tools/demo/LevelParts.h):
// a sun, plain textures for the demo GUIs and a small glowing prefab for blasts and throws.

#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Texture2D;
}  // namespace engine

namespace demo::showcase::stage {

// A directional light from above and a little ambient light.
void Sun();
// A texture of one colour, `width` x `height`.
engine::Texture2D* Swatch(int width, int height, engine::Color color);
// A prefab of a small orange sphere named "Ember", without a collider.
engine::GameObject* Ember();

}  // namespace demo::showcase::stage
