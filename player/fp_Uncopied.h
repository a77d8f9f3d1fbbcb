#pragma once
// A member that belongs to one component object only: a copy of the component (a prefab
// instance) starts with a default value and finds or makes its own.

#include <utility>

namespace fp {

template <class T>
class fp_Uncopied {
public:
    fp_Uncopied() = default;
    fp_Uncopied(const fp_Uncopied&) {}
    fp_Uncopied& operator=(const fp_Uncopied&) { return *this; }

    T value{};
};

}  // namespace fp
