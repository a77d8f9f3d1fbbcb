#pragma once
// What the game's levels are built of: lit shapes, walls, trigger volumes, and the
// first-person player with the pistol, the cold and the HUD.

#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Primitives.h"

namespace demo {

class DemoLog;

namespace parts {

// Triggers sit on the layer that rays pass through, so that neither the look nor the bullets
// stop at them.
inline constexpr int kIgnoreRaycastLayer = 2;
// Widgets on a layer no camera draws sit in screen pixels from the middle, as a HUD does; on
// one a camera draws they would stand in the world.
inline constexpr int kScreenWidgetLayer = 5;

// A lit shape of one colour; primitives carry their colliders.
engine::GameObject* Shape(engine::PrimitiveType type, const char* name, engine::Color color, engine::Vector3 position,
                          engine::Vector3 scale);
engine::GameObject* Wall(const char* name, engine::Vector3 center, engine::Vector3 size);
engine::GameObject* Trigger(const char* name, engine::Vector3 center, engine::Vector3 size);
// A plate the player steps on that sends `message` to `target` once per visit, logging the
// visits as `the plate "<name>"` (or as `place`).
engine::GameObject* Plate(const char* name, engine::Vector3 at, engine::GameObject* target, const char* message, DemoLog& log,
                          const char* place = nullptr);
// A small trigger shape the player walks over, inactive, with the AudioSource pickups play
// on: the caller adds its pickup and activates it.
engine::GameObject* LooseItem(const char* name, engine::Color color, engine::Vector3 position, engine::Vector3 scale);
// Floor and four outer walls around a rectangle centred on the origin, and a sun.
void Room(float width, float depth, engine::Color sky);

// The player's damage per second from the cold: none from 30 degrees up.
engine::AnimationCurve ColdDamage();
// The frost on the screen by temperature: none above 30, growing as it falls.
engine::AnimationCurve FrostByTemperature();
inline constexpr float kPlayerHealth = 10.0f;

// A creature on the navigation mesh at its den: it sees the player within `sight`, hunts and
// bites for `bite` (logging `the creature lunges`), then runs off home. With `health` above 0 it
// has a body the pistol hits, and logs the hits and its death.
engine::GameObject* Creature(const char* name, engine::Vector3 den, float sight, float bite, float health, DemoLog& log);

// The player standing at `position` facing north.
engine::GameObject* Player(engine::Vector3 position, DemoLog& log);

}  // namespace parts
}  // namespace demo
