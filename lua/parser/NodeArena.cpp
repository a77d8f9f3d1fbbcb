#include "lua/parser/NodeArena.h"

#include <algorithm>
#include <cstdint>

namespace lua {

void* NodeArena::AllocateInNewBlock(std::size_t bytes, std::size_t alignment) {
    std::size_t size = std::max(blockSize_, bytes + alignment);
    blocks_.push_back(std::unique_ptr<std::byte[]>(new std::byte[size]));
    next_ = blocks_.back().get();
    left_ = size;
    blockSize_ = std::min(blockSize_ * 2, kLargestBlock);
    std::size_t padding = (0 - reinterpret_cast<std::uintptr_t>(next_)) & (alignment - 1);
    std::byte* p = next_ + padding;
    next_ = p + bytes;
    left_ -= padding + bytes;
    return p;
}

void NodeArena::Release() noexcept { delete this; }

}  // namespace lua
