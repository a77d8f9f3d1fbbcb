#include "engine/math/Ray.h"

namespace engine {

std::string Ray::ToString() const { return ToString("F1"); }

std::string Ray::ToString(std::string_view format) const {
    return "Origin: " + origin.ToString(format) + ", Dir: " + direction_.ToString(format);
}

std::ostream& operator<<(std::ostream& os, const Ray& ray) { return os << ray.ToString(); }

std::string Ray2D::ToString() const { return ToString("F1"); }

std::string Ray2D::ToString(std::string_view format) const {
    return "Origin: " + origin.ToString(format) + ", Dir: " + direction_.ToString(format);
}

std::ostream& operator<<(std::ostream& os, const Ray2D& ray) { return os << ray.ToString(); }

}  // namespace engine
