#pragma once
// Generic list helpers on the engine's random stream, and the one-argument function delegate.

#include <cstddef>
#include <utility>

#include "engine/math/Random.h"
#include "engine/reflection/Delegate.h"

namespace utilities {

struct CollectionUtility {
    // Fisher-Yates in place on any indexed list (size() and operator[]): every order equally likely.
    template <class List>
    static void Shuffle(List& list) {
        const int n = static_cast<int>(list.size());
        if (n < 1) return;
        for (int i = 0; i < n; ++i) {
            const int j = engine::Random::Range(i, n);
            // Copies by value type: a proxy reference (std::vector<bool>) would see the first write.
            typename List::value_type fromI = list[static_cast<std::size_t>(i)];
            typename List::value_type fromJ = list[static_cast<std::size_t>(j)];
            list[static_cast<std::size_t>(i)] = std::move(fromJ);
            list[static_cast<std::size_t>(j)] = std::move(fromI);
        }
    }
};

// Takes a T and answers an R; a combined delegate calls every member in order and answers the
// last one's result.
template <class T, class R>
using ResultFunction = engine::Delegate<R(T)>;

}  // namespace utilities
