#pragma once
// Small immutable records of two and three members, equal when their members are pairwise equal;
// the hash starts at 17 and takes in each member as hash * 23 + member hash.

#include <cstddef>
#include <functional>

namespace lua {

template <class A, class B>
class Pair {
public:
    Pair(A first, B second) : first_(std::move(first)), second_(std::move(second)) {}
    const A& First() const noexcept { return first_; }
    const B& Second() const noexcept { return second_; }
    friend bool operator==(const Pair& x, const Pair& y) { return x.first_ == y.first_ && x.second_ == y.second_; }
    std::size_t Hash() const noexcept {
        std::size_t h = 17;
        h = h * 23 + std::hash<A>()(first_);
        h = h * 23 + std::hash<B>()(second_);
        return h;
    }

private:
    A first_;
    B second_;
};

template <class A, class B, class C>
class Triple {
public:
    Triple(A first, B second, C third)
        : first_(std::move(first)), second_(std::move(second)), third_(std::move(third)) {}
    const A& First() const noexcept { return first_; }
    const B& Second() const noexcept { return second_; }
    const C& Third() const noexcept { return third_; }
    friend bool operator==(const Triple& x, const Triple& y) {
        return x.first_ == y.first_ && x.second_ == y.second_ && x.third_ == y.third_;
    }
    std::size_t Hash() const noexcept {
        std::size_t h = 17;
        h = h * 23 + std::hash<A>()(first_);
        h = h * 23 + std::hash<B>()(second_);
        h = h * 23 + std::hash<C>()(third_);
        return h;
    }

private:
    A first_;
    B second_;
    C third_;
};

}  // namespace lua
