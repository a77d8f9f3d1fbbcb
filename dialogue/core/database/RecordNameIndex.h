#pragma once
// How many records of one list carry each name (a conversation: each title), so that a merge
// asks "is this name here?" by hash instead of scanning. A missing name is counted on its own:
// it equals only another missing name.
//
// One flat table: open addressing with linear probing over slots that keep the hash, and the
// names' texts one after another in a single buffer. Adding a name costs no allocation of its
// own and a look-up touches one slot and its text, however many names there are.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dialogue {

class RecordNameIndex {
public:
    bool Contains(const std::optional<std::string>& name) const { return name ? HasText(*name) : missing_ > 0; }
    bool HasText(std::string_view name) const { return Find(name, HashOf(name)) != kNone; }

    void Add(const std::optional<std::string>& name) {
        if (!name) {
            ++missing_;
            return;
        }
        const std::uint32_t hash = HashOf(*name);
        if (const std::size_t at = Find(*name, hash); at != kNone) {
            ++slots_[at].count;
            return;
        }
        // Slots hold 32-bit places: a clear error long before they could wrap.
        if (text_.size() + name->size() > kMaxText) throw std::length_error("record names too long to index");
        if ((used_ + 1) * 2 > slots_.size()) Grow(used_ + 1);
        Slot slot{hash, static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(name->size()), 1};
        text_.append(*name);
        Place(slot);
        ++used_;
    }
    // A name that is not counted stays uncounted.
    void Remove(const std::optional<std::string>& name) {
        if (!name) {
            if (missing_ > 0) --missing_;
            return;
        }
        const std::size_t at = Find(*name, HashOf(*name));
        if (at == kNone || --slots_[at].count > 0) return;
        unusedText_ += slots_[at].length;
        Erase(at);
        --used_;
        // Texts of removed names are dropped once they outweigh the live ones.
        if (unusedText_ > 4096 && unusedText_ * 2 > text_.size()) Grow(used_);
    }
    void Reserve(std::size_t names) {
        if (names * 2 > slots_.size()) Grow(names);
    }
    void Clear() {
        for (Slot& slot : slots_) slot.count = 0;
        text_.clear();
        used_ = 0;
        missing_ = 0;
        unusedText_ = 0;
    }

    // The same names with the same counts, and as many missing ones, whatever the layout: for
    // comparing with a scan.
    bool operator==(const RecordNameIndex& other) const {
        if (used_ != other.used_ || missing_ != other.missing_) return false;
        for (const Slot& slot : slots_) {
            if (slot.count == 0) continue;
            const std::size_t at = other.Find(TextOf(slot), slot.hash);
            if (at == kNone || other.slots_[at].count != slot.count) return false;
        }
        return true;
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::size_t kMaxText = 0xFFFFFFFFu;
    // count 0: a free slot. Sixteen bytes, so that a large index stays small.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        std::uint32_t count = 0;
    };

    static std::uint32_t HashOf(std::string_view name) noexcept {
        const std::size_t hash = std::hash<std::string_view>{}(name);
        return static_cast<std::uint32_t>(hash ^ (hash >> 32));
    }
    std::string_view TextOf(const Slot& slot) const noexcept { return {text_.data() + slot.offset, slot.length}; }
    std::size_t Mask() const noexcept { return slots_.size() - 1; }

    std::size_t Find(std::string_view name, std::uint32_t hash) const noexcept {
        if (used_ == 0) return kNone;
        for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            const Slot& slot = slots_[i];
            if (slot.count == 0) return kNone;
            if (slot.hash == hash && TextOf(slot) == name) return i;
        }
    }
    // Into the first free slot of its run; the table always has free slots.
    void Place(const Slot& slot) noexcept {
        std::size_t i = slot.hash & Mask();
        while (slots_[i].count != 0) i = (i + 1) & Mask();
        slots_[i] = slot;
    }
    // Moves later slots of the run back, so that no probe stops short at the hole.
    void Erase(std::size_t hole) noexcept {
        slots_[hole].count = 0;
        for (std::size_t j = (hole + 1) & Mask(); slots_[j].count != 0; j = (j + 1) & Mask()) {
            const std::size_t home = slots_[j].hash & Mask();
            const bool between = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
            if (between) continue;
            slots_[hole] = slots_[j];
            slots_[j].count = 0;
            hole = j;
        }
    }
    // Room for so many names at half load at most, the texts packed again.
    void Grow(std::size_t names) {
        std::size_t size = 16;
        while (size < names * 2) size *= 2;
        std::vector<Slot> old(size);
        old.swap(slots_);
        std::string text;
        text.reserve(text_.size() - unusedText_);
        for (Slot slot : old) {
            if (slot.count == 0) continue;
            const auto offset = static_cast<std::uint32_t>(text.size());
            text.append(text_, slot.offset, slot.length);
            slot.offset = offset;
            Place(slot);
        }
        text_.swap(text);
        unusedText_ = 0;
    }

    std::vector<Slot> slots_;
    std::string text_;
    std::size_t used_ = 0;
    std::size_t missing_ = 0;
    std::size_t unusedText_ = 0;
};

}  // namespace dialogue
