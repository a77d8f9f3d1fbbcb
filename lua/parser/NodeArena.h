#pragma once
// Memory for the nodes of one parse. Nodes are taken from blocks that grow as the text does and
// are given back all at once, when the last node of the parse is gone: a tree of many small
// nodes then costs a few large allocations instead of one per node, and lies close together.
// Each node made through an ArenaAllocator holds the arena, so a node kept by a closure after
// its chunk is gone keeps its memory.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace lua {

class NodeArena {
public:
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    // A new arena, held by nothing yet: the first allocator made over it holds it.
    static NodeArena* Make() { return new NodeArena(); }
    // alignment: a power of two.
    void* Allocate(std::size_t bytes, std::size_t alignment) {
        std::size_t padding = (0 - reinterpret_cast<std::uintptr_t>(next_)) & (alignment - 1);
        if (!next_ || padding + bytes > left_) return AllocateInNewBlock(bytes, alignment);
        std::byte* p = next_ + padding;
        next_ = p + bytes;
        left_ -= padding + bytes;
        return p;
    }

    // Counted without atomics: the tree is made and dropped on the interpreter's one thread.
    void Hold() noexcept { ++holders_; }
    void Drop() noexcept {
        if (--holders_ == 0) Release();
    }

private:
    NodeArena() = default;
    void* AllocateInNewBlock(std::size_t bytes, std::size_t alignment);
    // Out of line, so that the count itself stays inline in every node's teardown.
    [[gnu::noinline]] void Release() noexcept;
    ~NodeArena() = default;
    // Small first, so that the many short texts the parse cache keeps stay small.
    static constexpr std::size_t kFirstBlock = 1024;
    static constexpr std::size_t kLargestBlock = 64 * 1024;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t blockSize_ = kFirstBlock;
    std::size_t holders_ = 0;
};

// Holds its arena while it lives; a node made with allocate_shared keeps a copy in its control
// block, so the arena lasts as long as any of its nodes.
template <class T>
class ArenaAllocator {
public:
    using value_type = T;
    explicit ArenaAllocator(NodeArena* arena) noexcept : arena_(arena) { arena_->Hold(); }
    ArenaAllocator(const ArenaAllocator& other) noexcept : arena_(other.arena_) { arena_->Hold(); }
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>& other) noexcept : arena_(other.arena()) {
        arena_->Hold();
    }
    ArenaAllocator& operator=(const ArenaAllocator& other) noexcept {
        other.arena_->Hold();
        arena_->Drop();
        arena_ = other.arena_;
        return *this;
    }
    ~ArenaAllocator() { arena_->Drop(); }

    T* allocate(std::size_t n) { return static_cast<T*>(arena_->Allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T*, std::size_t) noexcept {}  // the arena gives its blocks back as a whole
    NodeArena* arena() const noexcept { return arena_; }

    template <class U>
    friend bool operator==(const ArenaAllocator& a, const ArenaAllocator<U>& b) noexcept {
        return a.arena() == b.arena();
    }

private:
    NodeArena* arena_;
};

}  // namespace lua
