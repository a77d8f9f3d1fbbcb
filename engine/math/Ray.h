#pragma once
// Ray: an origin and a unit direction in 3D; Ray2D the same in 2D. The direction is normalised
// whenever it is set (a zero direction stays zero), so it is an accessor pair, not a field.

#include <ostream>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;

    constexpr Ray() = default;
    Ray(Vector3 origin_, Vector3 direction) : origin(origin_), direction_(direction.normalized()) {}

    constexpr Vector3 direction() const { return direction_; }
    void setDirection(Vector3 value) { direction_ = value.normalized(); }

    constexpr Vector3 GetPoint(float distance) const { return origin + direction_ * distance; }

    // "Origin: (0.0, 0.0, 0.0), Dir: (0.0, 0.0, 1.0)"; `format` is a fixed-point format.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;

private:
    Vector3 direction_;
};

std::ostream& operator<<(std::ostream& os, const Ray& ray);

struct Ray2D {
    Vector2 origin;

    constexpr Ray2D() = default;
    Ray2D(Vector2 origin_, Vector2 direction) : origin(origin_), direction_(direction.normalized()) {}

    constexpr Vector2 direction() const { return direction_; }
    void setDirection(Vector2 value) { direction_ = value.normalized(); }

    constexpr Vector2 GetPoint(float distance) const { return origin + direction_ * distance; }

    // "Origin: (0.0, 0.0), Dir: (1.0, 0.0)"; `format` is a fixed-point format.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;

private:
    Vector2 direction_;
};

std::ostream& operator<<(std::ostream& os, const Ray2D& ray);

}  // namespace engine
