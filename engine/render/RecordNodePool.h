#pragma once
// Storage for the node containers of per-frame records (the blit log's property copies): single
// nodes come from free lists by size, carved from blocks that are kept for the process. Records
// are refilled every frame with slightly different shapes, so a node one record gives back serves
// the next; in steady state the log allocates nothing. Single-threaded, as the render step is.

#include <cstddef>
#include <map>
#include <new>

namespace engine {

namespace detail {
void* AllocateRecordNode(std::size_t size);
void FreeRecordNode(void* node, std::size_t size) noexcept;
}  // namespace detail

template <class T>
struct RecordNodeAllocator {
    using value_type = T;
    RecordNodeAllocator() noexcept = default;
    template <class U>
    RecordNodeAllocator(const RecordNodeAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n == 1) return static_cast<T*>(detail::AllocateRecordNode(sizeof(T)));
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1)
            detail::FreeRecordNode(p, sizeof(T));
        else
            ::operator delete(p);
    }
    template <class U>
    bool operator==(const RecordNodeAllocator<U>&) const noexcept {
        return true;
    }
};

// An ordered map whose nodes come from the record pool.
template <class V>
using RecordMap = std::map<int, V, std::less<int>, RecordNodeAllocator<std::pair<const int, V>>>;

}  // namespace engine
