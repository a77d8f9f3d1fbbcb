/*
 * Implements the parts of Value that need no template: naming the held type, resolving object
 * references, and comparing two values. They all work from the variant's active alternative, so
 * the order of alternatives in the header and the case numbers here have to change together.
 */
#include "engine/reflection/Value.h"

namespace engine::reflection {

const TypeInfo& Value::type() const noexcept {
    switch (data_.index()) {
        case 0:
            return detail::BuiltinType(TypeKind::Void);
        case 1:
            return detail::BuiltinType(TypeKind::Bool);
        case 2:
            return detail::BuiltinType(TypeKind::Int);
        case 3:
            return detail::BuiltinType(TypeKind::Float);
        case 4:
            return detail::BuiltinType(TypeKind::Double);
        case 5:
            return detail::BuiltinType(TypeKind::String);
        case 6:
            return detail::BuiltinType(TypeKind::Vector2);
        case 7:
            return detail::BuiltinType(TypeKind::Vector3);
        case 8:
            return detail::BuiltinType(TypeKind::Vector4);
        case 9:
            return detail::BuiltinType(TypeKind::Quaternion);
        case 10:
            return detail::BuiltinType(TypeKind::Color);
        case 11: {
            // A reference made from nullptr carries no class, so it reports the type of the base
            // class Object.
            const ObjectRef& ref = std::get<ObjectRef>(data_);
            return ref.type ? *ref.type : TypeOf<Object*>();
        }
        default:
            return *std::get<Boxed>(data_).type;
    }
}

Object* Value::object() const noexcept {
    const ObjectRef* ref = std::get_if<ObjectRef>(&data_);
    return ref ? ref->ref.get() : nullptr;
}

// Does not return: objectAs ends with this call and has no return statement after it.
void Value::badAccess(const TypeInfo& wanted) const {
    throw BadValueAccess("A value of type " + typeName() + " was read as " + wanted.name() + ".");
}

// Gives null for a null object, for a class that has not been described yet, and when castObject
// finds no match. The result is already adjusted to the wanted class, so callers may cast it
// straight from void*.
void* Value::CastTo(const TypeInfo& wanted, Object* object) noexcept {
    const ClassInfo* info = wanted.objectClass();
    return info && object ? info->castObject(object) : nullptr;
}

namespace {

// These compare components exactly, without tolerance: 0.1f and the next float differ, 0 equals
// -0, and a NaN component makes a value unequal even to itself.
bool Same(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Vector4& a, const Vector4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
bool Same(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

bool operator==(const Value& a, const Value& b) {
    // Values of different alternatives are unequal without conversion, so int 1 is not float 1.
    // This test also guarantees that the std::get below finds the same alternative in b.
    if (a.data_.index() != b.data_.index()) return false;
    return std::visit(
        [&b](const auto& left) -> bool {
            using L = std::decay_t<decltype(left)>;
            const L& right = std::get<L>(b.data_);
            if constexpr (std::is_same_v<L, std::monostate>) {
                return true;
            } else if constexpr (std::is_same_v<L, Value::ObjectRef>) {
                // The class the reference was given as plays no part, and two references that both
                // resolve to null are equal.
                return left.ref.get() == right.ref.get();
            } else if constexpr (std::is_same_v<L, Value::Boxed>) {
                // The types must match before equals runs, because the stored comparison casts
                // both addresses to that one type.
                return left.type == right.type && left.type->equals(left.data.get(), right.data.get());
            } else if constexpr (std::is_same_v<L, Vector2> || std::is_same_v<L, Vector3> ||
                                 std::is_same_v<L, Vector4> || std::is_same_v<L, Quaternion> ||
                                 std::is_same_v<L, Color>) {
                return Same(left, right);
            } else {
                return left == right;
            }
        },
        a.data_);
}

}  // namespace engine::reflection
