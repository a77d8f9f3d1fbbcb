/*
 * Supplies the shared descriptions of the built-in types, the shortening of type names and the
 * comparison of opaque values. The descriptions are built once, on first use, and keep their
 * addresses, which comparing types by address depends on.
 */
#include "engine/reflection/TypeInfo.h"

#include <array>

namespace engine::reflection {

// The address test comes first, so an object equals itself even when its type has no stored
// comparison; two separate objects of such a type are unequal.
bool TypeInfo::equals(const void* a, const void* b) const {
    if (a == b) return true;
    return equals_ && equals_(a, b);
}

namespace detail {

// For engine::Pair<engine::Color> the search runs backwards from the first <, giving
// Pair<engine::Color>.
std::string ShortTypeName(std::string_view fullName) {
    // Drop namespaces and enclosing scopes, keep template arguments intact.
    const std::size_t cut = fullName.rfind("::", fullName.find('<'));
    return std::string(cut == std::string_view::npos ? fullName : fullName.substr(cut + 2));
}

const TypeInfo& BuiltinType(TypeKind kind) {
    // The order must follow TypeKind, because the kind is the index. Object and Other lie past the
    // last entry and must not be passed in.
    static const std::array<TypeInfo*, 11> builtins = [] {
        return std::array<TypeInfo*, 11>{
            new TypeInfo(TypeKind::Void, "void", "void"),
            new TypeInfo(TypeKind::Bool, "bool", "bool"),
            new TypeInfo(TypeKind::Int, "int", "int"),
            new TypeInfo(TypeKind::Float, "float", "float"),
            new TypeInfo(TypeKind::Double, "double", "double"),
            new TypeInfo(TypeKind::String, "string", "std::string"),
            new TypeInfo(TypeKind::Vector2, "Vector2", "engine::Vector2"),
            new TypeInfo(TypeKind::Vector3, "Vector3", "engine::Vector3"),
            new TypeInfo(TypeKind::Vector4, "Vector4", "engine::Vector4"),
            new TypeInfo(TypeKind::Quaternion, "Quaternion", "engine::Quaternion"),
            new TypeInfo(TypeKind::Color, "Color", "engine::Color"),
        };
    }();
    return *builtins[static_cast<std::size_t>(kind)];
}

}  // namespace detail
}  // namespace engine::reflection
