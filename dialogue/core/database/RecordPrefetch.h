#pragma once
// Loops over many records read each record, its field list and a value or two: once a database
// outgrows the caches every record is a wait on memory. Asking ahead for the record some steps
// on, and for the field list of one nearer (whose record has arrived by then), lets those waits
// overlap. Only a hint: nothing is read that the loop would not read anyway.

#include <cstddef>
#include <memory>
#include <vector>

namespace dialogue {

inline constexpr std::size_t RecordPrefetchDistance = 16;

template <class T>
inline void PrefetchRecord(const std::vector<std::shared_ptr<T>>& records, std::size_t i) {
    if (i + RecordPrefetchDistance < records.size()) __builtin_prefetch(records[i + RecordPrefetchDistance].get());
    if (i + RecordPrefetchDistance / 2 < records.size())
        if (const T* near = records[i + RecordPrefetchDistance / 2].get()) __builtin_prefetch(near->fields.data());
}

}  // namespace dialogue
