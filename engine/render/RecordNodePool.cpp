/*
 * Hands out and takes back single nodes through one free list per size. Both entry points round
 * the size the same way before looking up its class, so a node goes back to the list it can be
 * served from again.
 */
#include "engine/render/RecordNodePool.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace engine::detail {
namespace {

// The link lives in the free node's own bytes, so the lists need no memory of their own.
struct FreeNode {
    FreeNode* next;
};

struct SizeClass {
    std::size_t size = 0;  // 0: unused
    FreeNode* free = nullptr;
};

// A handful of node sizes (one per value type of the property maps); blocks of 64 nodes.
struct Pool {
    static constexpr std::size_t kNodesPerBlock = 64;
    std::array<SizeClass, 8> classes{};
    std::vector<void*> blocks;

    // Slots are claimed from the front and never given up, so the first zero size ends the search
    // and is taken. Null means all eight belong to other sizes.
    SizeClass* find(std::size_t size) {
        for (SizeClass& c : classes) {
            if (c.size == size) return &c;
            if (c.size == 0) {
                c.size = size;
                return &c;
            }
        }
        return nullptr;
    }
};

// Immortal: records held in other statics may give their nodes back during exit.
Pool& pool() {
    static Pool* p = new Pool;
    return *p;
}

// Keeps room for the link and aligns every node of a block. With 8-byte pointers and an alignment
// of 16, 40 becomes 48 and 4 becomes 16.
constexpr std::size_t Rounded(std::size_t size) {
    const std::size_t a = alignof(std::max_align_t);
    return (std::max(size, sizeof(FreeNode)) + a - 1) / a * a;
}

}  // namespace

void* AllocateRecordNode(std::size_t size) {
    const std::size_t rounded = Rounded(size);
    Pool& p = pool();
    SizeClass* c = p.find(rounded);
    if (!c) return ::operator new(rounded);
    if (!c->free) {
        auto* block = static_cast<std::byte*>(::operator new(rounded * Pool::kNodesPerBlock));
        p.blocks.push_back(block);
        // Backwards, so the block's lowest address ends up at the head.
        for (std::size_t i = Pool::kNodesPerBlock; i-- > 0;) {
            auto* n = reinterpret_cast<FreeNode*>(block + i * rounded);
            n->next = c->free;
            c->free = n;
        }
    }
    FreeNode* n = c->free;
    c->free = n->next;
    return n;
}

void FreeRecordNode(void* node, std::size_t size) noexcept {
    const std::size_t rounded = Rounded(size);
    Pool& p = pool();
    SizeClass* c = p.find(rounded);
    // A class once claimed stays, so a size without one now had none when the node was allocated:
    // it came straight from operator new.
    if (!c) {
        ::operator delete(node);
        return;
    }
    auto* n = static_cast<FreeNode*>(node);
    n->next = c->free;
    c->free = n;
}

}  // namespace engine::detail
