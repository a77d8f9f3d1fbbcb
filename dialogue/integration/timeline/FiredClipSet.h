#pragma once
// The input indices of a mixer's clips that have fired in their current activation. A bit set:
// the first 256 indices live inline (a track seldom holds more clips), so the per-frame lookups
// of a mixer never allocate; higher indices grow a heap part once.

#include <array>
#include <cstdint>
#include <vector>

namespace dialogue {

class FiredClipSet {
public:
    bool contains(int index) const noexcept {
        if (index < 0) return false;
        const auto word = static_cast<std::size_t>(index) / 64;
        const std::uint64_t bit = std::uint64_t{1} << (static_cast<unsigned>(index) % 64);
        if (word < inline_.size()) return (inline_[word] & bit) != 0;
        const std::size_t extra = word - inline_.size();
        return extra < overflow_.size() && (overflow_[extra] & bit) != 0;
    }
    void insert(int index) {
        if (index < 0) return;
        const auto word = static_cast<std::size_t>(index) / 64;
        const std::uint64_t bit = std::uint64_t{1} << (static_cast<unsigned>(index) % 64);
        if (word < inline_.size()) {
            inline_[word] |= bit;
            return;
        }
        const std::size_t extra = word - inline_.size();
        if (extra >= overflow_.size()) overflow_.resize(extra + 1, 0);
        overflow_[extra] |= bit;
    }
    void erase(int index) noexcept {
        if (index < 0) return;
        const auto word = static_cast<std::size_t>(index) / 64;
        const std::uint64_t bit = std::uint64_t{1} << (static_cast<unsigned>(index) % 64);
        if (word < inline_.size()) {
            inline_[word] &= ~bit;
            return;
        }
        const std::size_t extra = word - inline_.size();
        if (extra < overflow_.size()) overflow_[extra] &= ~bit;
    }
    void clear() noexcept {
        inline_.fill(0);
        for (std::uint64_t& w : overflow_) w = 0;
    }
    bool empty() const noexcept {
        for (std::uint64_t w : inline_)
            if (w) return false;
        for (std::uint64_t w : overflow_)
            if (w) return false;
        return true;
    }

private:
    std::array<std::uint64_t, 4> inline_{};
    std::vector<std::uint64_t> overflow_;
};

}  // namespace dialogue
