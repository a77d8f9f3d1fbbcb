/*
 * Formats 3D and 2D rays as text through one shared template, with one decimal as the default.
 */
#include "engine/math/Ray.h"

namespace engine {

namespace {

// Works for both ray types because it needs only origin and direction(), each with a
// ToString(format).
template <typename R>
std::string RayText(const R& ray, std::string_view format) {
    return "Origin: " + ray.origin.ToString(format) + ", Dir: " + ray.direction().ToString(format);
}

}  // namespace

std::string Ray::ToString() const { return ToString("F1"); }
std::string Ray::ToString(std::string_view format) const { return RayText(*this, format); }
std::ostream& operator<<(std::ostream& os, const Ray& ray) { return os << ray.ToString(); }

std::string Ray2D::ToString() const { return ToString("F1"); }
std::string Ray2D::ToString(std::string_view format) const { return RayText(*this, format); }
std::ostream& operator<<(std::ostream& os, const Ray2D& ray) { return os << ray.ToString(); }

}  // namespace engine
