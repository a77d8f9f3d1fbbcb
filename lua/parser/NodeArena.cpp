#include "lua/parser/NodeArena.h"

#include <algorithm>
#include <cstdint>

namespace lua {

void* NodeArena::Allocate(std::size_t bytes, std::size_t alignment) {
    auto address = reinterpret_cast<std::uintptr_t>(next_);
    std::size_t padding = (alignment - address % alignment) % alignment;
    if (!next_ || padding + bytes > left_) {
        std::size_t size = std::max(blockSize_, bytes + alignment);
        blocks_.push_back(std::unique_ptr<std::byte[]>(new std::byte[size]));
        next_ = blocks_.back().get();
        left_ = size;
        blockSize_ = std::min(blockSize_ * 2, kLargestBlock);
        address = reinterpret_cast<std::uintptr_t>(next_);
        padding = (alignment - address % alignment) % alignment;
    }
    std::byte* p = next_ + padding;
    next_ = p + bytes;
    left_ -= padding + bytes;
    return p;
}

}  // namespace lua
