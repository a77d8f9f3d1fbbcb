#pragma once
// The interpreter's table: consecutive integer keys from 1 in a list part, every other key in a
// hash part that keeps entry order (a freed position is reused by the next entry, last freed
// first), and an optional metatable whose __index and __newindex redirect failed reads and
// writes. Scopes of running code are tables too: a scope's parent link acts exactly as a
// metatable holding the parent under both __index and __newindex (materialised as such if
// anyone asks for the metatable).
//
// Reads and writes "by name" find the first hash key, in entry order, whose text equals the
// name (so the name "5" finds the number key 5). They are served by hashing: the text scan is
// needed only when the hash part holds keys other than strings and the name could be the text
// of one of them.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lua/values/LuaFunction.h"
#include "lua/values/LuaString.h"
#include "lua/values/LuaValue.h"

namespace lua {

class LuaString;

class LuaTable final : public GcObject {
public:
    static constexpr LuaType kType = LuaType::Table;

    // Tables come and go with every call and block: their memory is recycled.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    static GcPtr<LuaTable> Make();
    // A scope: names it does not hold are read from, and assigned in, the parent.
    static GcPtr<LuaTable> MakeScope(const GcPtr<LuaTable>& parent);
    // Gives back a scope whose run is over. When nothing else holds it (no closure captured it)
    // it is emptied and serves a later MakeScope; otherwise it is simply let go.
    static void RecycleScope(GcPtr<LuaTable>&& scope) noexcept;
    // Frees the scopes kept for reuse (the collector does so before it counts).
    static void ReleaseRecycledScopes() noexcept;
    LuaTable();
    ~LuaTable() override;

    // Where one place of the tree last found a name: so many scope links up, at that hash slot.
    // Only a hint: every use checks it against the tables, so it is never wrong, only stale.
    struct NameCache {
        int depth = -1;
        int slot = -1;
    };

    // The list part's storage. It grows by reallocation: a value moves by its bits alone (a
    // move leaves nothing behind to fix up), and the heap can then move a large block's pages
    // rather than copy it, touching no more memory than the list needs. It remembers the highest
    // kind of object (a string or above) it has held since it was last emptied, so that a list
    // of plain values is neither walked by the collector nor value by value at its end. Growth
    // counts for the collector's pacing.
    class List {
    public:
        List() noexcept = default;
        List(const List&) = delete;
        List& operator=(const List&) = delete;
        ~List() {
            DestroyValues();
            std::free(data_);
        }

        std::size_t size() const noexcept { return size_; }
        std::size_t capacity() const noexcept { return capacity_; }
        bool empty() const noexcept { return size_ == 0; }
        const LuaValue* data() const noexcept { return data_; }
        const LuaValue* begin() const noexcept { return data_; }
        const LuaValue* end() const noexcept { return data_ + size_; }
        const LuaValue& operator[](std::size_t i) const noexcept { return data_[i]; }
        // Whether a value the collector traces (a table, function, ...) may be held.
        bool MayHoldTracked() const noexcept { return kind_ > LuaType::String; }

        void Set(std::size_t i, const LuaValue& value) noexcept {
            Note(value);
            data_[i] = value;
        }
        void SetNumber(std::size_t i, double number) noexcept { data_[i].SetNumber(number); }
        void PushBack(const LuaValue& value) {
            if (size_ == capacity_) [[unlikely]] {
                PushBackGrowing(value);
                return;
            }
            Note(value);
            new (data_ + size_) LuaValue(value);
            ++size_;
        }
        void PushBackNumber(double number) {
            if (size_ == capacity_) [[unlikely]] {
                PushBackGrowing(LuaValue::FromNumber(number));
                return;
            }
            new (data_ + size_) LuaValue(LuaValue::FromNumber(number));
            ++size_;
        }
        void Insert(std::size_t position, const LuaValue& value);
        void Erase(std::size_t position) noexcept;
        void Clear() noexcept {
            DestroyValues();
            size_ = 0;
            kind_ = LuaType::Absent;
        }
        void Reserve(std::size_t n) {
            if (n > capacity_) Reallocate(n);
        }
        void swap(List& o) noexcept {
            std::swap(data_, o.data_);
            std::swap(size_, o.size_);
            std::swap(capacity_, o.capacity_);
            std::swap(kind_, o.kind_);
        }

    private:
        void Note(const LuaValue& value) noexcept {
            if (value.type() > kind_) kind_ = value.type();
        }
        void DestroyValues() noexcept {
            if (kind_ < LuaType::String) return;  // nothing to let go
            for (std::size_t i = size_; i > 0; --i) data_[i - 1].~LuaValue();
        }
        void PushBackGrowing(const LuaValue& value);
        void Reallocate(std::size_t n);

        LuaValue* data_ = nullptr;
        std::size_t size_ = 0;
        std::size_t capacity_ = 0;
        LuaType kind_ = LuaType::Absent;
    };

    // Reads; each falls back on the metatable where the rules say so.
    LuaValue GetValue(std::string_view name);
    LuaValue GetValue(const LuaString& name);
    LuaValue GetValue(const LuaValue& key);
    // What the table holds at an index, list element or number key (never a text key of those
    // digits); no metatable is asked.
    LuaValue GetValueAt(std::int32_t index);
    // GetValue by name for a place of the tree that reads the name again and again.
    LuaValue GetValue(const LuaString& name, NameCache& cache);
    // Where one place of the tree found a name held by this table itself: valid while the
    // table's layout (which keys sit in which slots) is the one it was taken under. Layout
    // numbers are never reused, not even by another table at the same address.
    struct NameHandle {
        const LuaTable* table = nullptr;
        std::uint64_t layout = 0;
        std::int32_t slot = -1;
        // The slot's value: entries move only with a new layout (see Reserve), so a matching
        // layout needs no reach through the table's entries.
        const LuaValue* value = nullptr;
    };
    // This table's own entry for a name, when reading it runs nothing (it holds the name and no
    // key of another kind, whose text could be the name); null otherwise. While the layout
    // stays, one comparison.
    LuaValue* OwnEntry(const LuaString& name, NameHandle& handle) noexcept {
        if (handle.table == this && handle.layout == layout_) [[likely]]
            return const_cast<LuaValue*>(handle.value);  // this table's own entry, never const
        return FindOwnEntry(name, handle);
    }
    // The value a read by the string key (t.k, t["k"]) finds in this table's own hash part, borrowed;
    // null when the table does not hold the key. Unlike OwnEntry, keys of other kinds do not
    // matter: a read by key compares keys, never texts. While the layout stays, one comparison.
    const LuaValue* FieldEntry(const LuaString& key, NameHandle& handle) const noexcept {
        if (handle.table == this && handle.layout == layout_) [[likely]]
            return handle.value;
        // Records made by one constructor hold their keys in the same slots: the slot found in
        // the last table is tried first (keys are unique, so holding the key there is holding it).
        if (layout_ != 0 && HasSlot(handle.slot)) {
            const Entry& e = entries_[static_cast<std::size_t>(handle.slot)];
            if (e.key.object() == &key) {
                handle = {this, layout_, handle.slot, &e.value};
                return &e.value;
            }
        }
        return FindFieldEntry(key, handle);
    }
    // FieldEntry's value when v is still the very table the handle was taken on, in the same
    // layout; else null. The table is named by the handle, not reached through v, so that a
    // chain of reads checks each table without waiting for the one before.
    static const LuaValue* HeldEntry(const LuaValue& v, const NameHandle& handle) noexcept {
        if (!v.IsTable() || v.AsTable() != handle.table) return nullptr;
        return handle.table->layout_ == handle.layout ? handle.value : nullptr;
    }
    // Whether a read of a key this table does not hold gives nil running nothing (no metatable, no
    // enclosing scope to ask).
    bool MissesToNil() const noexcept { return !metaTable_ && !scopeParent_; }
    // Replaces the value of an own entry found by OwnEntry (never with nil, which removes).
    void StoreOwnEntry(LuaValue& entry, const LuaValue& value) {
        entry = value;
        ++version_;
    }
    LuaValue GetKey(std::string_view name);
    LuaValue GetHashEntry(const LuaValue& key);
    // What the table itself holds under the key, list part included; no metatable or enclosing
    // scope is asked.
    LuaValue RawGet(const LuaValue& key);
    // The entry a metamethod's name has in this table's metatable itself (Lua reads them raw:
    // neither the table's own fields nor the metatable's fallbacks count); nil without one.
    LuaValue Metamethod(const LuaString& name) const;
    bool ContainsKey(const LuaValue& key);
    // SetEntry when ContainsKey holds; false (nothing stored) otherwise.
    bool StoreIfPresent(const LuaValue& key, const LuaValue& value) {
        std::int32_t index = 0;
        if (key.IsNumber() && IsWholeNumber(key.Number(), index) && index >= 1 && index <= Length()) {
            if (list_[static_cast<std::size_t>(index - 1)].IsNil()) return false;  // a hole holds nothing
            SetListElement(static_cast<std::size_t>(index - 1), value);
            return true;
        }
        return hashCreated_ && StoreIfPresentInHash(key, value);
    }
    // StoreOwnEntry of a number.
    void StoreOwnNumber(LuaValue& entry, double number) noexcept {
        entry.SetNumber(number);
        ++version_;
    }
    // StoreNumber of a number value: a list element or the append written in place.
    void StoreNumber(double key, double number) {
        std::int32_t index = 0;
        if (IsWholeNumber(key, index) && index >= 1) {
            if (index <= Length()) {
                list_.SetNumber(static_cast<std::size_t>(index - 1), number);
                return;
            }
            if (index == Length() + 1 && !hashCreated_) {
                listCreated_ = true;
                pendingHoles_ = 0;
                list_.PushBackNumber(number);
                return;
            }
        }
        StoreNumber(key, LuaValue::FromNumber(number));
    }
    // StoreIfPresent, else SetEntry, for a number key.
    void StoreNumber(double key, const LuaValue& value) {
        std::int32_t index = 0;
        if (IsWholeNumber(key, index) && index >= 1) {
            if (index <= Length()) {
                SetListElement(static_cast<std::size_t>(index - 1), value);
                return;
            }
            // Without a hash part the next index cannot be held there.
            if (index == Length() + 1 && !hashCreated_) {
                if (value.IsNil()) return;
                listCreated_ = true;
                pendingHoles_ = 0;
                list_.PushBack(value);
                return;
            }
        }
        LuaValue k = LuaValue::FromNumber(key);
        if (!(hashCreated_ && StoreIfPresentInHash(k, value))) SetEntry(k, value);
    }
    // Assignment to a name, from this scope: the innermost scope holding it, else the first table
    // up the chain that is no scope. When that table has a metatable nothing is stored and it is
    // returned, for the caller to store through __newindex; otherwise null.
    LuaTable* AssignName(const LuaString& name, const LuaValue& value, NameCache& cache);

    int Length() const noexcept { return static_cast<int>(list_.size()); }
    int Count() const noexcept { return count_; }
    bool HasListPart() const noexcept { return listCreated_; }
    bool HasHashPart() const noexcept { return hashCreated_; }
    const List& ListPart() const noexcept { return list_; }
    // The hash part's entries in entry order.
    std::vector<std::pair<LuaValue, LuaValue>> HashPart() const;

    GcPtr<LuaTable> MetaTable();
    // Whether a metatable is set (a scope's parent link does not count).
    bool HasMetaTable() const noexcept { return static_cast<bool>(metaTable_); }
    void SetMetaTable(GcPtr<LuaTable> metaTable);
    // The enclosing scope of a scope table (no metatable object is made for it).
    LuaTable* ScopeParent() const noexcept { return scopeParent_.get(); }

    // Writes.
    void SetValue(std::string_view name, const LuaValue& value);
    void SetValue(const LuaString& name, const LuaValue& value);
    // SetValue for a store repeated by one place of the tree (a loop variable): slot is where
    // the name was found last time, -1 at first, and is kept up to date.
    void SetValue(const LuaString& name, const LuaValue& value, int& slot);
    // Binds a name this table surely does not hold yet (the parameters of a new call scope).
    void DeclareFresh(const LuaString& name, const LuaValue& value);
    // Binds a name in this table itself, also to nil (a local declaration).
    void Declare(const LuaString& name, const LuaValue& value);
    void SetEntry(const LuaValue& key, const LuaValue& value);
    void RemoveName(std::string_view name);
    void RemoveEntry(const LuaValue& key);

    // Room for so many list elements and hash entries, taken at once (a table constructor knows
    // its field counts); nothing shows of it but fewer allocations.
    void Reserve(std::size_t listElements, std::size_t hashEntries);

    // The list part: elements 1 to Length(), never ending in nil, so Length() is a border (element
    // n held, n + 1 not); nils inside it are holes, no entries. Integer keys beyond it wait in the
    // hash part and join the list when it grows up to them.
    //
    // Append places the next element of a fill (a constructor's positional fields, a copy): a nil
    // leaves a hole that the fill's next element comes after; nils left at the end of a fill are
    // no entries. Any other road that grows or shrinks the list ends the fill.
    void Append(const LuaValue& value) {
        if (value.IsNil() || pendingHoles_ != 0 || nonStringKeys_ != otherKeys_) [[unlikely]] {
            AppendSlow(value);
            return;
        }
        listCreated_ = true;
        list_.PushBack(value);
    }
    void InsertAt(int position, const LuaValue& value);
    void RemoveAt(int position);
    bool RemoveValue(const LuaValue& value);
    void Sort();
    void Sort(const LuaValue& comparator);

    GcPtr<LuaFunction> RegisterFunction(std::string_view name, Callback callback);
    GcPtr<LuaFunction> RegisterMethod(std::string_view name, HostObject target, HostMethod method);

    // Every key: the list indices (the length is read again at each step), then the hash keys
    // in entry order. A change of the hash part during the enumeration raises at the next step.
    class KeyEnumerator {
    public:
        explicit KeyEnumerator(GcPtr<LuaTable> table) : table_(std::move(table)) {}
        bool MoveNext();
        const LuaValue& Current() const noexcept { return current_; }

    private:
        GcPtr<LuaTable> table_;
        LuaValue current_;
        int listIndex_ = 0;
        int slot_ = -1;
        bool inHash_ = false;
        std::uint32_t version_ = 0;
    };
    KeyEnumerator Keys();
    std::vector<LuaValue> KeyList();

    // The key after key in the order of Keys, and its value; (nil, nil) after the last key or for
    // a key the table does not hold. Constant time: a pairs loop costs O(n).
    std::pair<LuaValue, LuaValue> Next(const LuaValue& key);

    // "table: " and the table's identity number, or the text its __tostring gives.
    std::string ToString();
    // Taken when first asked for, so that tables nobody prints use up no numbers.
    std::uint64_t Identity() const noexcept {
        if (identity_ == 0) identity_ = TakeIdentity();
        return identity_;
    }

protected:
    void Traverse(const GcVisitor& visit) const override;
    void ClearReferences() override;
    std::size_t Slots() const noexcept override { return list_.capacity() + entries_.capacity(); }

private:
    // The low half of a key's hash: buckets and name bits take no more, and an entry is 40 bytes.
    static std::uint32_t HashTag(std::size_t hash) noexcept { return static_cast<std::uint32_t>(hash); }
    struct Entry {
        Entry() = default;
        // A used entry under a string key, made in place.
        Entry(const LuaString& name, const LuaValue& v, std::size_t h)
            : key(LuaValue::FromObject(&name, LuaType::String)), value(v), hash(HashTag(h)) {}
        // No key is ever absent: an absent key marks a free entry.
        bool used() const noexcept { return !key.IsAbsent(); }
        LuaValue key = LuaValue::Absent();
        LuaValue value;
        std::uint32_t hash = 0;
        std::int32_t next = -1;  // bucket chain, or free list for unused entries
    };

    int FindSlot(const LuaValue& key, std::size_t hash) const noexcept;
    bool StoreIfPresentInHash(const LuaValue& key, const LuaValue& value);
    int FindStringSlot(const LuaString* nameString, std::string_view name, std::size_t hash) const noexcept;
    int FindName(const LuaString* nameString, std::string_view name, std::size_t hash);
    int Insert(const LuaValue& key, std::size_t hash, const LuaValue& value);
    void RemoveSlot(int slot);
    void Rehash(std::size_t bucketCount);
    void CheckKeyNotAbsent(const LuaValue& key) const;
    LuaValue ReadByName(const LuaString* name, std::string_view text, std::size_t hash);
    LuaValue GetValueUncached(const LuaString& name, NameCache& cache);
    LuaValue* FindOwnEntry(const LuaString& name, NameHandle& handle) noexcept;
    const LuaValue* FindFieldEntry(const LuaString& key, NameHandle& handle) const noexcept;
    static std::uint64_t NextLayout() noexcept;
    void SetValueUnhinted(const LuaString& name, const LuaValue& value, int& slot);
    LuaTable* AssignNameUncached(const LuaString& name, const LuaValue& value, NameCache& cache);
    // The table the cache points at, when every scope on the way surely lacks the name.
    LuaTable* CachedHolder(const LuaString& name, const NameCache& cache) noexcept;
    bool HoldsAt(const LuaString& name, int slot) const noexcept;
    // slot < entries_.size(), measured in bytes: no division by the entry size on the hot paths.
    bool HasSlot(int slot) const noexcept {
        auto bytes = reinterpret_cast<const char*>(std::to_address(entries_.end())) -
                     reinterpret_cast<const char*>(entries_.data());
        return slot >= 0 && static_cast<std::size_t>(slot) * sizeof(Entry) < static_cast<std::size_t>(bytes);
    }
    void WriteByName(const LuaString* name, std::string_view text, const LuaValue& value, bool declare);
    // A list element replaced; a nil in the last place takes the list back to its last value.
    void SetListElement(std::size_t i, const LuaValue& value) {
        list_.Set(i, value);
        if (value.IsNil() && i + 1 == list_.size()) [[unlikely]] TrimList();
    }
    // Drops the nils at the end of the list.
    void TrimList() noexcept;
    // The list grown by one; the integer keys of the hash part that follow it on join it.
    void PushListElement(const LuaValue& value);
    void AbsorbFromHash();
    void AppendSlow(const LuaValue& value);
    std::pair<LuaValue, LuaValue> FirstHashEntryFrom(int slot);

    // Up to this many hash slots are searched by a plain scan, without buckets: scopes and
    // small records are found faster so, and cost one allocation less.
    static constexpr std::size_t kLinearSlots = 8;
    // One bit per string key ever stored (by hash), never cleared before the table is: a name
    // whose bit is unset is surely absent, so walking a chain of scopes is mostly bit tests.
    static std::uint64_t NameBit(std::size_t hash) noexcept { return std::uint64_t{1} << ((hash >> 7) & 63); }

    // The few first slots of scopes and small records come from a pool of equal blocks.
    template <class T>
    struct SlotAllocator {
        using value_type = T;
        SlotAllocator() noexcept = default;
        template <class U>
        SlotAllocator(const SlotAllocator<U>&) noexcept {}
        T* allocate(std::size_t n);
        void deallocate(T* p, std::size_t n) noexcept;
        friend bool operator==(const SlotAllocator&, const SlotAllocator&) noexcept { return true; }
    };

    // A read by a remembered handle touches the layout, the entries and the count of a hold:
    // they come first, next to the object's header, so that a record costs few cache lines.
    // Changed whenever a key is added or removed; 0 until a handle is first taken.
    mutable std::uint64_t layout_ = 0;
    std::vector<Entry, SlotAllocator<Entry>> entries_;
    List list_;
    std::uint64_t nameBits_ = 0;
    // nameBits_, or every bit once a key other than a string was stored: what a walk up the
    // scopes tests to pass a table by in one step.
    std::uint64_t hopBits_ = 0;
    std::vector<std::int32_t> buckets_;
    std::int32_t freeList_ = -1;
    int count_ = 0;
    int nonStringKeys_ = 0;
    int otherKeys_ = 0;  // keys that are neither strings nor numbers
    std::uint32_t version_ = 0;
    int nextSlot_ = -1;  // hash slot of the key Next gave last, -1 after a list key
    std::uint32_t pendingHoles_ = 0;  // nils of a fill (Append) not yet followed by an element
    bool listCreated_ = false;
    bool hashCreated_ = false;
    GcPtr<LuaTable> metaTable_;
    GcPtr<LuaTable> scopeParent_;
    static std::uint64_t TakeIdentity() noexcept;
    mutable std::uint64_t identity_ = 0;
};

inline bool LuaTable::HoldsAt(const LuaString& name, int slot) const noexcept {
    if (!HasSlot(slot) || nonStringKeys_ != 0) return false;
    const Entry& e = entries_[static_cast<std::size_t>(slot)];
    if (!e.used()) return false;
    if (e.key.object() == &name) return true;
    return e.key.IsString() && e.hash == HashTag(name.Hash()) && e.key.Text() == name.Text();
}

inline LuaTable* LuaTable::CachedHolder(const LuaString& name, const NameCache& cache) noexcept {
    if (cache.depth < 0) return nullptr;
    std::uint64_t bit = NameBit(name.Hash());
    LuaTable* t = this;
    for (int d = 0; d < cache.depth; ++d) {
        // A scope on the way that might hold the name, or one that is no longer a plain scope.
        if ((t->hopBits_ & bit) || !t->scopeParent_) return nullptr;
        t = t->scopeParent_.get();
    }
    return t->HoldsAt(name, cache.slot) ? t : nullptr;
}

inline LuaValue LuaTable::GetValue(const LuaString& name, NameCache& cache) {
    if (LuaTable* t = CachedHolder(name, cache)) return t->entries_[static_cast<std::size_t>(cache.slot)].value;
    return GetValueUncached(name, cache);
}

inline void LuaTable::SetValue(const LuaString& name, const LuaValue& value, int& slot) {
    if (HasSlot(slot) && nonStringKeys_ == 0 && !value.IsNil()) {
        Entry& e = entries_[static_cast<std::size_t>(slot)];
        if (e.used() && e.key.object() == &name) {
            e.value = value;
            ++version_;
            return;
        }
    }
    SetValueUnhinted(name, value, slot);
}

inline LuaTable* LuaTable::AssignName(const LuaString& name, const LuaValue& value, NameCache& cache) {
    if (!value.IsNil()) {
        if (LuaTable* t = CachedHolder(name, cache)) {
            t->entries_[static_cast<std::size_t>(cache.slot)].value = value;
            ++t->version_;
            return nullptr;
        }
    }
    return AssignNameUncached(name, value, cache);
}

// The metamethod a table's or userdata's metatable holds under the name (LuaTable::Metamethod);
// nil for every other value and for one without a metatable.
LuaValue Metamethod(const LuaValue& value, const LuaString& name);

// Order of the default sort: numbers numerically (NaN first), strings in the current culture's
// collation, any other pair equal.
int CompareDefault(const LuaValue& a, const LuaValue& b);
// The culture's collation of two texts.
int CompareCulture(std::string_view a, std::string_view b);

}  // namespace lua
