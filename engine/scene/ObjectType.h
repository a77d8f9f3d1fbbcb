#pragma once
// A class of engine objects passed as a value, as the engine's type arguments are
// (Resources.Load(path, type)): an object matches when it is of that class or derives from it.

#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

class ObjectType {
public:
    template <class T>
    static ObjectType Of() {
        static_assert(std::is_base_of_v<Object, T>, "ObjectType::Of takes an engine object class");
        return ObjectType(&typeid(T), [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; });
    }

    bool IsInstance(const Object* object) const { return object && test_(object); }
    // The class name without namespace.
    std::string name() const;

    friend bool operator==(const ObjectType& a, const ObjectType& b) noexcept { return *a.info_ == *b.info_; }

private:
    using Test = bool (*)(const Object*);
    ObjectType(const std::type_info* info, Test test) : info_(info), test_(test) {}

    const std::type_info* info_;
    Test test_;
};

}  // namespace engine
