/*
 * Implements the script's tables: a list part for the keys from 1 to Length() and a hash part
 * whose entries sit in one vector, scanned while small and chained through buckets once large.
 * Reads try the table's own parts, then the scope parent, then the metatable's __index. When the
 * list grows, number keys that now follow it are pulled out of the hash part. Inserting and
 * removing entries renews layout_ and raises version_, on which name handles and key enumeration
 * depend. Scopes are tables too, linked by scopeParent_ and reused through a small pool.
 */
#include "lua/values/LuaTable.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/text/Culture.h"
#include "engine/text/StringCompare.h"
#include "lua/LuaTexts.h"
#include "lua/values/LuaError.h"
#include "lua/values/LuaMultiValue.h"
#include "lua/values/LuaString.h"
#include "lua/values/LuaUserdata.h"

namespace lua {
namespace {

// Bound on __index / __newindex hops and on nested metatable reads, against loops.
constexpr int kMaxHops = 1000;
constexpr int kMaxFallbackDepth = 100;
int fallbackDepth = 0;


// Counts nested reads of __index out of metatables. Such a read can need the metatable's own
// metatable and so on, and each level is a nested C++ call that takes host stack, which the hops
// of a loop do not.
struct FallbackGuard {
    FallbackGuard() {
        if (++fallbackDepth > kMaxFallbackDepth) {
            // Undone by hand, since the destructor does not run for an object whose constructor
            // throws.
            --fallbackDepth;
            throw LuaError(texts::kIndexChainMessage);
        }
    }
    ~FallbackGuard() { --fallbackDepth; }
};

const GcPtr<LuaString>& indexName() {
    // Interned once and kept for good, so that lookups with it can match a key by pointer.
    static auto* name = new GcPtr<LuaString>(LuaString::Intern("__index"));
    return *name;
}

const GcPtr<LuaString>& tostringName() {
    static auto* name = new GcPtr<LuaString>(LuaString::Intern("__tostring"));
    return *name;
}

// Strings are never tracked: the collector is not shown them, so that a walk over many records
// does not touch each of their strings.
void visitValue(const GcVisitor& visit, const LuaValue& v) {
    // The test relies on the order of LuaType: kinds listed after String are the ones shown to the
    // collector, so a new kind must be placed on the right side.
    if (v.type() > LuaType::String) visit(v.object());
}

// Whether a name could be the text of a number key: number texts start with a digit or the
// culture's negative sign, or are the culture's NaN and infinity symbols.
bool mightBeNumberText(std::string_view name) {
    if (name.empty()) return false;
    if (std::isdigit(static_cast<unsigned char>(name[0]))) return true;
    const engine::NumberFormatInfo& nf = engine::CultureInfo::CurrentCulture().numberFormat();
    if (name.starts_with(nf.negativeSign)) return true;
    return name == nf.nanSymbol || name == nf.positiveInfinitySymbol || name == nf.negativeInfinitySymbol;
}

// Stable merge sort on a copy: whatever the comparison answers, it only ever reads and writes
// positions of the copy.
template <class Less>
void mergeSort(std::vector<LuaValue>& v, Less less) {
    // Works bottom-up: sorted runs of width 1, 2, 4 and so on are merged in pairs, so five
    // elements take three passes. Each pass fills tmp completely before the two vectors are
    // swapped.
    std::vector<LuaValue> tmp(v.size());
    for (std::size_t width = 1; width < v.size(); width *= 2) {
        for (std::size_t lo = 0; lo < v.size(); lo += 2 * width) {
            std::size_t mid = std::min(lo + width, v.size());
            std::size_t hi = std::min(lo + 2 * width, v.size());
            std::size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) {
                // The right element goes first only when it is strictly less, which keeps equal
                // elements in their order.
                if (less(v[j], v[i]))
                    tmp[k++] = v[j++];
                else
                    tmp[k++] = v[i++];
            }
            while (i < mid) tmp[k++] = v[i++];
            while (j < hi) tmp[k++] = v[j++];
        }
        v.swap(tmp);
    }
}

// Free blocks of one size, kept for reuse up to a bound. Under AddressSanitizer every block goes
// back to the heap, so that a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define LUA_TABLE_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUA_TABLE_POOL 0
#endif
#endif
#ifndef LUA_TABLE_POOL
#define LUA_TABLE_POOL 1
#endif

// Blocks are raw memory sorted by size alone. A block must go back to the pool of the size it was
// taken with, and users of equal size share one pool.
template <std::size_t Size>
class BlockPool {
public:
    static void* Take() {
        std::vector<void*>& f = kept();
        if (LUA_TABLE_POOL && !f.empty()) {
            void* p = f.back();
            f.pop_back();
            return p;
        }
        return ::operator new(Size);
    }
    // Out of line: inlined into a class operator delete, it draws a false mismatch warning.
    [[gnu::noinline]] static void Give(void* p) noexcept {
        std::vector<void*>& f = kept();
        if (LUA_TABLE_POOL && f.size() < kKept) {
            f.push_back(p);  // capacity is reserved: no allocation here
            return;
        }
        ::operator delete(p);
    }

private:
    static constexpr std::size_t kKept = 4096;
    // Never destroyed: tables held by statics are freed after other statics are gone.
    static std::vector<void*>& kept() {
        static auto* f = [] {
            auto* v = new std::vector<void*>();
            v->reserve(kKept);
            return v;
        }();
        return *f;
    }
};

// Only an entry array of exactly this capacity is pooled. Allocate and deallocate make the same
// test on n, so a block returns to where it came from; that is also why the first reservation of a
// table asks for this number.
constexpr std::size_t kPooledSlots = 4;

}  // namespace

void* LuaTable::operator new(std::size_t size) {
    // A request of another size goes to the general heap, and operator delete separates the two by
    // the same test.
    return size == sizeof(LuaTable) ? BlockPool<sizeof(LuaTable)>::Take() : ::operator new(size);
}

void LuaTable::operator delete(void* memory, std::size_t size) noexcept {
    if (size == sizeof(LuaTable))
        BlockPool<sizeof(LuaTable)>::Give(memory);
    else
        ::operator delete(memory);
}

template <class T>
T* LuaTable::SlotAllocator<T>::allocate(std::size_t n) {
    if (n == kPooledSlots) return static_cast<T*>(BlockPool<kPooledSlots * sizeof(T)>::Take());
    return std::allocator<T>().allocate(n);
}

template <class T>
void LuaTable::SlotAllocator<T>::deallocate(T* p, std::size_t n) noexcept {
    if (n == kPooledSlots)
        BlockPool<kPooledSlots * sizeof(T)>::Give(p);
    else
        std::allocator<T>().deallocate(p, n);
}

// ---- list part ---------------------------------------------------------------------------------

void LuaTable::List::Reallocate(std::size_t n) {
    // The elements are moved as raw bytes without running constructors or destructors, so LuaValue
    // must stay a type that can be relocated that way. If realloc fails, the old block is still
    // valid and data_ still points to it.
    void* p = std::realloc(static_cast<void*>(data_), n * sizeof(LuaValue));
    if (!p) throw std::bad_alloc();
    data_ = static_cast<LuaValue*>(p);
    // Takes the old capacity, so it has to come before capacity_ is updated; n must not be
    // smaller, or the unsigned difference wraps.
    Gc::NoteGrowth(n - capacity_);
    capacity_ = n;
}

void LuaTable::List::PushBackGrowing(const LuaValue& value) {
    LuaValue copy = value;  // value may be one of the elements that move
    // Capacities run 4, 8, 16 and on, which keeps the average cost of an append constant.
    Reallocate(std::max<std::size_t>(4, capacity_ * 2));
    Note(copy);
    // Constructed in place, because the memory past the end holds no value that an assignment
    // could release.
    new (data_ + size_) LuaValue(std::move(copy));
    ++size_;
}

// The position is 0-based and at most size_. The value is copied first, as it may be an element of
// this list.
void LuaTable::List::Insert(std::size_t position, const LuaValue& value) {
    LuaValue copy = value;
    if (size_ == capacity_) Reallocate(std::max<std::size_t>(4, capacity_ * 2));
    std::memmove(static_cast<void*>(data_ + position + 1), static_cast<const void*>(data_ + position),
                 (size_ - position) * sizeof(LuaValue));
    Note(copy);
    // The bytes still at this position belong to the element that now lives one place further on;
    // assigning over them would release its reference.
    new (data_ + position) LuaValue(std::move(copy));
    ++size_;
}

void LuaTable::List::Erase(std::size_t position) noexcept {
    LuaValue removed = std::move(data_[position]);  // let go once the list is whole again
    // Overwrites the emptied element without a destructor and leaves the old last place outside
    // size_, so no reference ends up owned twice.
    std::memmove(static_cast<void*>(data_ + position), static_cast<const void*>(data_ + position + 1),
                 (size_ - position - 1) * sizeof(LuaValue));
    --size_;
}

// ---- construction ------------------------------------------------------------------------------

LuaTable::LuaTable() : GcObject(true) {}

std::uint64_t LuaTable::TakeIdentity() noexcept {
    // Numbers start at 1, so none equals the 0 that RecycleScope puts back.
    static std::uint64_t next = 0;
    return ++next;
}
LuaTable::~LuaTable() = default;

GcPtr<LuaTable> LuaTable::Make() { return MakeGc<LuaTable>(); }

namespace {

// Scopes kept for reuse: a call or block then costs no allocation and no tracking.
constexpr std::size_t kRecycledScopes = 64;

// Made on first use and never freed (scopes may be given back during the host's exit); a plain
// pointer rather than a function-local static, so that every call and block skips the guard.
std::vector<GcPtr<LuaTable>>* recycled = nullptr;

[[gnu::noinline]] std::vector<GcPtr<LuaTable>>& makeRecycledScopes() {
    recycled = new std::vector<GcPtr<LuaTable>>();
    recycled->reserve(kRecycledScopes);
    return *recycled;
}

inline std::vector<GcPtr<LuaTable>>& recycledScopes() {
    if (recycled) [[likely]]
        return *recycled;
    return makeRecycledScopes();
}

}  // namespace

// A scope from the pool was already reset when it was given back, so the parent is all that has to
// be set.
GcPtr<LuaTable> LuaTable::MakeScope(const GcPtr<LuaTable>& parent) {
    auto& kept = recycledScopes();
    GcPtr<LuaTable> t;
    if (!kept.empty()) {
        t = std::move(kept.back());
        kept.pop_back();
    } else {
        t = Make();
    }
    t->scopeParent_ = parent;
    return t;
}

void LuaTable::RecycleScope(GcPtr<LuaTable>&& scope) noexcept {
    GcPtr<LuaTable> t = std::move(scope);
    auto& kept = recycledScopes();
    // The one reference allowed is the one just moved into t. A scope that something else still
    // holds, such as a closure made in it, must keep its contents and is merely let go here.
    if (!t || t->refCount() != 1 || kept.size() >= kRecycledScopes) return;
    // Emptied as a fresh table: what it held is let go now, as its end would have done.
    if (!t->list_.empty()) t->list_.Clear();
    if (t->entries_.capacity() > kLinearSlots)
        decltype(t->entries_)().swap(t->entries_);  // a large scope does not stay large
    else
        t->entries_.clear();  // keeps its block for the next names
    if (!t->buckets_.empty()) decltype(t->buckets_)().swap(t->buckets_);
    t->freeList_ = -1;
    t->count_ = t->nonStringKeys_ = t->otherKeys_ = 0;
    t->nameBits_ = t->hopBits_ = 0;
    // New version and layout numbers keep enumerators and name handles from the scope's earlier
    // use from matching its next one.
    ++t->version_;
    t->layout_ = NextLayout();
    t->nextSlot_ = -1;
    t->pendingHoles_ = 0;
    t->listCreated_ = t->hashCreated_ = false;
    t->metaTable_ = nullptr;
    t->scopeParent_ = nullptr;
    t->identity_ = 0;
    // Asked again because releasing the contents above can run destructors, which may have changed
    // the reference count or the pool.
    if (t->refCount() == 1 && kept.size() < kRecycledScopes) kept.push_back(std::move(t));
}

void LuaTable::ReleaseRecycledScopes() noexcept {
    std::vector<GcPtr<LuaTable>> kept;
    // The scopes are swapped out first and die at the end of the function, so anything given back
    // during their release meets a valid pool.
    kept.swap(recycledScopes());
    // The swap left a vector without capacity. RecycleScope is noexcept and counts on pushing
    // without an allocation.
    recycledScopes().reserve(kRecycledScopes);
}

void LuaTable::Traverse(const GcVisitor& visit) const {
    if (list_.MayHoldTracked())
        for (const LuaValue& v : list_) visitValue(visit, v);
    for (const Entry& e : entries_) {
        if (!e.used()) continue;
        visitValue(visit, e.key);
        visitValue(visit, e.value);
    }
    visit(metaTable_.get());
    visit(scopeParent_.get());
}

// Breaks the table's references for the collector. What it held moves into locals that are
// destroyed at the end, when the table is already a consistent empty one, so code run by a release
// can look at it without finding half-cleared parts.
void LuaTable::ClearReferences() {
    List list;
    decltype(entries_) entries;
    list.swap(list_);
    entries.swap(entries_);
    // Without buckets the lookups fall back to scanning, which suits the now empty entries.
    buckets_.clear();
    nameBits_ = hopBits_ = 0;
    freeList_ = -1;
    count_ = nonStringKeys_ = otherKeys_ = 0;
    pendingHoles_ = 0;
    ++version_;
    layout_ = NextLayout();
    GcPtr<LuaTable> meta = std::move(metaTable_);
    GcPtr<LuaTable> parent = std::move(scopeParent_);
    metaTable_ = nullptr;
    scopeParent_ = nullptr;
}

// ---- hash part ---------------------------------------------------------------------------------

int LuaTable::FindSlot(const LuaValue& key, std::size_t hash) const noexcept {
    // Each string key sets one bit chosen by its hash. A clear bit proves that the name is not
    // here; a set bit proves nothing, since names share bits and RemoveSlot leaves them set.
    if (key.IsString() && !(nameBits_ & NameBit(hash))) return -1;
    std::uint32_t tag = HashTag(hash);
    if (buckets_.empty()) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            // used() must be asked because a removed slot keeps its old hash.
            if (e.used() && e.hash == tag && e.key.RawEquals(key)) return static_cast<int>(i);
        }
        return -1;
    }
    // Removed slots are unlinked from their chains, so used() need not be asked on this path.
    for (std::int32_t i = buckets_[hash & (buckets_.size() - 1)]; i >= 0; i = entries_[i].next) {
        const Entry& e = entries_[i];
        if (e.hash == tag && e.key.RawEquals(key)) return i;
    }
    return -1;
}

// FindSlot for a name that may exist only as text: nameString can be null, in which case hash and
// text decide without a key object being made.
int LuaTable::FindStringSlot(const LuaString* nameString, std::string_view name, std::size_t hash) const noexcept {
    if (!(nameBits_ & NameBit(hash))) return -1;
    std::uint32_t tag = HashTag(hash);
    auto matches = [&](const Entry& e) {
        if (e.key.object() == nameString && nameString) return true;  // names of the tree are shared key objects
        return e.hash == tag && e.key.IsString() && e.key.Text() == name;
    };
    if (buckets_.empty()) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].used() && matches(entries_[i])) return static_cast<int>(i);
        return -1;
    }
    for (std::int32_t i = buckets_[hash & (buckets_.size() - 1)]; i >= 0; i = entries_[i].next)
        if (matches(entries_[i])) return i;
    return -1;
}

// Finds the entry a name stands for when keys of other kinds count by their text. With the number
// 5 in slot 0 and the string "5" in slot 1, the name "5" gives slot 0. The two early returns cover
// the tables where such a match is impossible, so the slow scan is rare.
int LuaTable::FindName(const LuaString* nameString, std::string_view name, std::size_t hash) {
    int slot = FindStringSlot(nameString, name, hash);
    if (nonStringKeys_ == 0) return slot;
    if (otherKeys_ == 0 && !mightBeNumberText(name)) return slot;
    // A key of another kind earlier in entry order whose text is the name wins.
    int limit = slot >= 0 ? slot : static_cast<int>(entries_.size());
    // The size is read again on each round, as ToString may have changed the table.
    for (int i = 0; i < limit && i < static_cast<int>(entries_.size()); ++i) {
        if (!entries_[i].used() || entries_[i].key.IsString()) continue;
        LuaValue key = entries_[i].key;  // its text may run Lua code that changes the table
        // The slot is checked once more after ToString; if the entries have shrunk below it, the
        // name counts as not found.
        if (key.ToString() == name) return i < static_cast<int>(entries_.size()) ? i : -1;
    }
    return slot;
}

// Rebuilds the chains for a bucket count that must be a power of two. The entries themselves stay
// in their slots.
void LuaTable::Rehash(std::size_t bucketCount) {
    buckets_.assign(bucketCount, -1);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        // In a free slot, next is the link of the free list and must not be overwritten.
        if (!e.used()) continue;
        // The bucket is picked from the stored tag here and from the full hash in the lookups.
        // Both must agree, so HashTag has to keep the low bits.
        std::int32_t& head = buckets_[e.hash & (bucketCount - 1)];
        e.next = head;
        head = static_cast<std::int32_t>(i);
    }
}

// Adds an entry for a key the caller knows to be missing; no search is made, so a key already
// present would be stored twice. Returns the slot.
int LuaTable::Insert(const LuaValue& key, std::size_t hash, const LuaValue& value) {
    hashCreated_ = true;
    int slot;
    // Freed slots are reused first, so slot order is not always insertion order.
    if (freeList_ >= 0) {
        slot = freeList_;
        freeList_ = entries_[slot].next;
    } else {
        slot = static_cast<int>(entries_.size());
        std::size_t room = entries_.capacity();
        if (room == 0) entries_.reserve(kPooledSlots);  // scopes: a few names, a pooled block
        entries_.emplace_back();
        if (entries_.capacity() != room) Gc::NoteGrowth(entries_.capacity() - room);
    }
    Entry& e = entries_[slot];
    e.key = key;
    e.value = value;
    e.hash = HashTag(hash);
    if (key.IsString()) {
        nameBits_ |= NameBit(hash);
        hopBits_ |= NameBit(hash);
    } else {
        // FindName can match a key of another kind by its text, so with such a key no name may be
        // ruled out by its hash.
        hopBits_ = ~std::uint64_t{0};
    }
    if (buckets_.empty()) {
        if (entries_.size() > kLinearSlots) {
            // Buckets for the room already taken, so that filling it rehashes no more.
            std::size_t n = 16;
            while (entries_.capacity() > n / 4 * 3) n *= 2;
            // An entry capacity of 16 is more than the 12 that 16 buckets serve, so 32 are made.
            Rehash(n);  // links the new entry too
        }
    } else if (entries_.size() > buckets_.size() / 4 * 3) {
        // Entries fill at most three quarters of the buckets: with 16 buckets the 13th entry makes
        // 32. Free slots count as well, since the size of the vector is tested.
        std::size_t n = buckets_.size() * 2;
        while (entries_.size() > n / 4 * 3) n *= 2;
        Rehash(n);
    } else {
        std::int32_t& head = buckets_[hash & (buckets_.size() - 1)];
        e.next = head;
        head = slot;
    }
    ++count_;
    ++version_;
    layout_ = NextLayout();
    if (!key.IsString()) {
        // otherKeys_ is a part of nonStringKeys_, so the two differ exactly when the hash part
        // holds number keys. AbsorbFromHash and AppendSlow use this.
        ++nonStringKeys_;
        if (!key.IsNumber()) ++otherKeys_;
    }
    return slot;
}

// Unlinks and frees a slot that must be in use. The other entries keep their places, so a
// traversal in progress can go on past the gap.
void LuaTable::RemoveSlot(int slot) {
    Entry& e = entries_[slot];
    if (!buckets_.empty()) {
        // Walks by the address of the link, so that the head of the chain and a later entry are
        // unlinked the same way.
        std::int32_t* link = &buckets_[e.hash & (buckets_.size() - 1)];
        while (*link != slot) link = &entries_[*link].next;
        *link = e.next;
    }
    if (!e.key.IsString()) {
        --nonStringKeys_;
        if (!e.key.IsNumber()) --otherKeys_;
    }
    // Key and value are moved out and released at the end of the function, once links, free list
    // and counts are right again, because a release can run other code.
    LuaValue key = std::move(e.key);
    LuaValue value = std::move(e.value);
    // An absent key marks the slot as free. The hash is left in place: Next uses it to recognise
    // the key it gave last after that key was removed.
    e.key = LuaValue::Absent();
    e.value = LuaValue();
    e.next = freeList_;
    freeList_ = slot;
    --count_;
    ++version_;
    layout_ = NextLayout();
}

void LuaTable::CheckKeyNotAbsent(const LuaValue& key) const {
    if (key.IsAbsent()) throw LuaError(texts::kAbsentValueMessage, LuaErrorKind::Index);
}

std::vector<std::pair<LuaValue, LuaValue>> LuaTable::HashPart() const {
    std::vector<std::pair<LuaValue, LuaValue>> out;
    out.reserve(static_cast<std::size_t>(count_));
    for (const Entry& e : entries_)
        if (e.used()) out.emplace_back(e.key, e.value);
    return out;
}

// ---- reads -------------------------------------------------------------------------------------

LuaValue LuaTable::ReadByName(const LuaString* nameString, std::string_view name, std::size_t hash) {
    // Scopes are walked by plain pointer: each holds its parent, and the caller the first.
    // Tables met through __index, or whose key texts may run code, are held while in use.
    LuaTable* t = this;
    GcPtr<LuaTable> hold;
    for (int hops = 0; hops < kMaxHops; ++hops) {
        if (t->otherKeys_ != 0 && hold.get() != t) hold = GcPtr<LuaTable>(t);
        int slot = t->FindName(nameString, name, hash);
        if (slot >= 0) return t->entries_[slot].value;
        if (t->scopeParent_) {
            t = t->scopeParent_.get();
            continue;
        }
        if (!t->metaTable_) return LuaNil::Nil;
        LuaValue handler;
        {
            // The read below can itself go through fallbacks of the metatable, so it is counted as
            // one nested level.
            FallbackGuard guard;
            handler = t->metaTable_->GetValue(*indexName());
        }
        if (handler.IsTable()) {
            // The new table is held because the handler goes out of scope with this round of the
            // loop.
            hold = GcPtr<LuaTable>(handler.AsTable());
            t = hold.get();
            continue;
        }
        if (LuaFunction* f = handler.AsFunction()) {
            LuaValue key = nameString ? LuaValue::From(GcPtr<const LuaString>(nameString)) : LuaValue::FromString(name);
            // The function receives the table whose metatable led to it, which after some hops is
            // not the one the read began at. Only its first result counts.
            return LuaMultiValue::First(f->Invoke({LuaValue::From(GcPtr<LuaTable>(t)), key}));
        }
        return LuaNil::Nil;
    }
    throw LuaError(texts::kIndexChainMessage);
}

std::uint64_t LuaTable::NextLayout() noexcept {
    // One counter serves all tables, so a layout number is not given out twice, and a handle
    // cannot match another table or an older arrangement of the same one.
    static std::uint64_t next = 0;
    return ++next;
}

LuaValue* LuaTable::FindOwnEntry(const LuaString& name, NameHandle& handle) noexcept {
    // With a key of another kind in the table, FindName might choose that key for the name, so no
    // handle is given and the caller has to take the general way.
    if (nonStringKeys_ != 0 || !hashCreated_) return nullptr;
    int slot = FindStringSlot(&name, name.Text(), name.Hash());
    if (slot < 0) return nullptr;
    if (layout_ == 0) layout_ = NextLayout();  // handles never hold 0: a new table matches none
    // The pointer in the handle stays good only while layout_ is unchanged; Insert, RemoveSlot and
    // a Reserve that moves the entries renew it.
    handle = {this, layout_, slot, &entries_[static_cast<std::size_t>(slot)].value};
    return &entries_[static_cast<std::size_t>(slot)].value;
}

const LuaValue* LuaTable::FindFieldEntry(const LuaString& key, NameHandle& handle) const noexcept {
    // Unlike FindOwnEntry, this looks for the string key alone, so keys of other kinds do not
    // stand in its way.
    if (!hashCreated_) return nullptr;
    int slot = FindStringSlot(&key, key.Text(), key.Hash());
    if (slot < 0) return nullptr;
    if (layout_ == 0) layout_ = NextLayout();  // handles never hold 0: a new table matches none
    handle = {this, layout_, slot, &entries_[static_cast<std::size_t>(slot)].value};
    return &entries_[static_cast<std::size_t>(slot)].value;
}

LuaValue LuaTable::GetValueUncached(const LuaString& name, NameCache& cache) {
    // Find the holder along the scopes, noting where it is; anything else takes the general road.
    cache.depth = -1;
    LuaTable* t = this;
    for (int depth = 0; depth < kMaxHops; ++depth) {
        if (t->nonStringKeys_ != 0) break;
        int slot = t->FindStringSlot(&name, name.Text(), name.Hash());
        if (slot >= 0) {
            // Records how many parents up the name was found and in which slot: a name in slot 3
            // of the grandparent gives {2, 3}.
            cache = {depth, slot};
            return t->entries_[static_cast<std::size_t>(slot)].value;
        }
        if (!t->scopeParent_) break;
        t = t->scopeParent_.get();
    }
    // Goes on from t rather than from this, as the scopes passed on the way are known not to hold
    // the name.
    return t->ReadByName(&name, name.Text(), name.Hash());
}

// Assigns to the nearest scope that has the name, or to the outermost table if none has it. Null
// means the value is settled. Otherwise the result is the outermost table, which has a metatable;
// nothing has been written then, and the assignment is left to the caller.
LuaTable* LuaTable::AssignNameUncached(const LuaString& name, const LuaValue& value, NameCache& cache) {
    cache.depth = -1;
    LuaValue key = LuaValue::From(GcPtr<const LuaString>(&name));
    LuaTable* t = this;
    for (int depth = 0; depth < kMaxHops; ++depth) {
        if (t->hashCreated_) {
            int slot = t->FindSlot(key, name.Hash());
            if (slot >= 0) {
                // A scope's local stays declared when it is given nil; a global goes.
                if (value.IsNil() && !t->scopeParent_) {
                    t->RemoveSlot(slot);
                } else {
                    t->entries_[static_cast<std::size_t>(slot)].value = value;
                    // Overwriting a value raises version_ but keeps layout_: name handles stay
                    // valid, while an open enumeration of the hash part will raise.
                    ++t->version_;
                    cache = {depth, slot};
                }
                return nullptr;
            }
        }
        LuaTable* parent = t->scopeParent_.get();
        if (!parent) {
            if (t->metaTable_) return t;
            // The cache stays at -1 here, so only a later access that finds the name fills it.
            t->SetEntry(key, value);
            return nullptr;
        }
        t = parent;
    }
    throw LuaError(texts::kIndexChainMessage);
}

LuaValue LuaTable::GetValue(std::string_view name) { return ReadByName(nullptr, name, HashText(name)); }

LuaValue LuaTable::GetValue(const LuaString& name) { return ReadByName(&name, name.Text(), name.Hash()); }

LuaValue LuaTable::GetValue(const LuaValue& key) {
    if (key.IsNil()) return LuaNil::Nil;
    std::int32_t index = 0;
    bool whole = key.IsNumber() && IsWholeNumber(key.Number(), index);
    // A list element of a table without fallbacks: the common t[i], with no hashing.
    if (whole && index >= 1 && index <= Length()) return list_[static_cast<std::size_t>(index - 1)];
    // Held from here on, since a handler may drop the last other reference to the table being
    // read.
    GcPtr<LuaTable> t(this);
    // Worked out once and used for every table along the way.
    std::size_t hash = key.Hash();
    for (int hops = 0; hops < kMaxHops; ++hops) {
        // A hole inside the list counts as found: its nil is returned, and neither the parent nor
        // __index is asked.
        if (whole && index >= 1 && index <= t->Length()) return t->list_[static_cast<std::size_t>(index - 1)];
        if (t->hashCreated_) {
            t->CheckKeyNotAbsent(key);
            int slot = t->FindSlot(key, hash);
            if (slot >= 0) return t->entries_[slot].value;
        }
        if (t->scopeParent_) {
            t = t->scopeParent_;
            continue;
        }
        if (!t->metaTable_) return LuaNil::Nil;
        LuaValue handler;
        {
            FallbackGuard guard;
            handler = t->metaTable_->GetValue(*indexName());
        }
        if (handler.IsTable()) {
            t = GcPtr<LuaTable>(handler.AsTable());
            continue;
        }
        if (LuaFunction* f = handler.AsFunction()) return LuaMultiValue::First(f->Invoke({LuaValue::From(t), key}));
        return LuaNil::Nil;
    }
    throw LuaError(texts::kIndexChainMessage);
}

LuaValue LuaTable::GetValueAt(std::int32_t index) {
    if (index >= 1 && index <= Length()) return list_[static_cast<std::size_t>(index - 1)];
    if (!hashCreated_) return LuaNil::Nil;
    return GetHashEntry(LuaValue::FromNumber(index));
}

LuaValue LuaTable::RawGet(const LuaValue& key) {
    std::int32_t index = 0;
    if (key.IsNumber() && IsWholeNumber(key.Number(), index)) return GetValueAt(index);
    return key.IsNil() ? LuaNil::Nil : GetHashEntry(key);
}

LuaValue LuaTable::Metamethod(const LuaString& name) const {
    // Read from the metatable's own hash part, without following its parent or its __index.
    return metaTable_ ? metaTable_->GetHashEntry(LuaValue::From(GcPtr<const LuaString>(&name))) : LuaNil::Nil;
}

LuaValue Metamethod(const LuaValue& value, const LuaString& name) {
    if (const LuaTable* t = value.AsTable()) return t->Metamethod(name);
    if (const LuaUserdata* u = value.AsUserdata(); u && u->MetaTable())
        return u->MetaTable()->GetHashEntry(LuaValue::From(GcPtr<const LuaString>(&name)));
    return LuaNil::Nil;
}

LuaValue LuaTable::GetKey(std::string_view name) {
    if (!hashCreated_) return LuaNil::Nil;
    int slot = FindName(nullptr, name, HashText(name));
    // Gives the key as stored, which can be of another kind than the name: asked for "5", it may
    // answer with the number 5.
    return slot >= 0 ? entries_[slot].key : LuaNil::Nil;
}

LuaValue LuaTable::GetHashEntry(const LuaValue& key) {
    if (!hashCreated_) return LuaNil::Nil;
    // Checked after the early return, so an absent key raises only on a table whose hash part was
    // ever used and reads as nil on the others.
    CheckKeyNotAbsent(key);
    int slot = FindSlot(key, key.Hash());
    return slot >= 0 ? entries_[slot].value : LuaNil::Nil;
}

bool LuaTable::ContainsKey(const LuaValue& key) {
    std::int32_t index = 0;
    if (key.IsNumber() && IsWholeNumber(key.Number(), index) && index >= 1 && index <= Length())
        return !list_[static_cast<std::size_t>(index - 1)].IsNil();
    if (!hashCreated_) return false;
    CheckKeyNotAbsent(key);
    // An entry bound to nil, such as a local declared without a value, counts as present here,
    // whereas a hole in the list does not.
    return FindSlot(key, key.Hash()) >= 0;
}

// Stores only over an existing hash entry, where nil removes it. False means the key was not there
// and nothing has changed.
bool LuaTable::StoreIfPresentInHash(const LuaValue& key, const LuaValue& value) {
    CheckKeyNotAbsent(key);
    int slot = FindSlot(key, key.Hash());
    if (slot < 0) return false;
    if (value.IsNil()) {
        RemoveSlot(slot);
    } else {
        entries_[slot].value = value;
        ++version_;
    }
    return true;
}

GcPtr<LuaTable> LuaTable::MetaTable() {
    if (scopeParent_ && !metaTable_) {
        // Someone looks at a scope's metatable: make the real one it stands for.
        GcPtr<LuaTable> meta = Make();
        meta->SetValue("__index", LuaValue::From(scopeParent_));
        meta->SetValue("__newindex", LuaValue::From(scopeParent_));
        metaTable_ = meta;
        // Must be cleared, because lookups ask the scope parent before the metatable and would
        // otherwise pass over the new one.
        scopeParent_ = nullptr;
    }
    return metaTable_;
}

void LuaTable::SetMetaTable(GcPtr<LuaTable> metaTable) {
    // Setting a metatable, even an empty one, cuts a scope off from its parent, which would
    // otherwise still be asked first.
    scopeParent_ = nullptr;
    metaTable_ = std::move(metaTable);
}

// ---- writes ------------------------------------------------------------------------------------

void LuaTable::WriteByName(const LuaString* nameString, std::string_view name, const LuaValue& value, bool declare) {
    std::size_t hash = nameString ? nameString->Hash() : HashText(name);
    int slot = hashCreated_ ? FindName(nameString, name, hash) : -1;
    // Assigning nil removes the entry, but a declaration goes on and binds the name to nil, so
    // that it hides the same name in an outer scope.
    if (value.IsNil() && !declare) {
        if (slot >= 0) RemoveSlot(slot);
        return;
    }
    if (slot >= 0) {
        entries_[slot].value = value;
        ++version_;
        return;
    }
    // A name given only as text is interned, so that later lookups with the shared key object
    // match by pointer.
    LuaValue key = LuaValue::From(nameString ? GcPtr<const LuaString>(nameString)
                                             : GcPtr<const LuaString>(LuaString::Intern(name, hash)));
    Insert(key, hash, value);
}

void LuaTable::SetValue(std::string_view name, const LuaValue& value) { WriteByName(nullptr, name, value, false); }
void LuaTable::SetValue(const LuaString& name, const LuaValue& value) { WriteByName(&name, name.Text(), value, false); }
void LuaTable::SetValueUnhinted(const LuaString& name, const LuaValue& value, int& slot) {
    WriteByName(&name, name.Text(), value, false);
    // Searched after the write, which may have added, moved or removed the entry; -1 tells the
    // caller that no string key of this name is left.
    slot = hashCreated_ ? FindStringSlot(&name, name.Text(), name.Hash()) : -1;
}

// Adds a name that the caller knows is not in the table; no lookup is made, so a second
// declaration of the same name would add a second entry.
void LuaTable::DeclareFresh(const LuaString& name, const LuaValue& value) {
    if (freeList_ >= 0 || !buckets_.empty() || entries_.size() >= kLinearSlots) {
        Insert(LuaValue::From(GcPtr<const LuaString>(&name)), name.Hash(), value);
        return;
    }
    // A small table without free slots: the entry goes at the end, found by scanning.
    std::size_t room = entries_.capacity();
    if (room == 0) entries_.reserve(kPooledSlots);
    std::size_t hash = name.Hash();
    // This path does by hand what Insert does for a string key without buckets, so a change to the
    // bookkeeping of one has to be made in the other.
    entries_.emplace_back(name, value, hash);
    if (entries_.capacity() != room) Gc::NoteGrowth(entries_.capacity() - room);
    hashCreated_ = true;
    nameBits_ |= NameBit(hash);
    hopBits_ |= NameBit(hash);
    ++count_;
    ++version_;
    layout_ = NextLayout();
}

void LuaTable::Declare(const LuaString& name, const LuaValue& value) { WriteByName(&name, name.Text(), value, true); }

void LuaTable::RemoveName(std::string_view name) {
    if (!hashCreated_) return;
    int slot = FindName(nullptr, name, HashText(name));
    if (slot >= 0) RemoveSlot(slot);
}

// Chooses the part a raw store belongs to. With a list of three, key 2 is set in place, key 4 is
// appended and key 6 goes to the hash part, where it waits until 4 and 5 are filled.
void LuaTable::SetEntry(const LuaValue& key, const LuaValue& value) {
    std::int32_t index = 0;
    if (key.IsNumber() && IsWholeNumber(key.Number(), index)) {
        if (index == Length() + 1) {
            // The hash part never holds the index after the list, so a nil there changes nothing.
            if (!value.IsNil()) PushListElement(value);
            return;
        }
        if (index >= 1 && index <= Length()) {
            SetListElement(static_cast<std::size_t>(index - 1), value);
            return;
        }
    }
    if (value.IsNil()) {
        RemoveEntry(key);
        return;
    }
    CheckKeyNotAbsent(key);
    std::size_t hash = key.Hash();
    int slot = FindSlot(key, hash);
    if (slot >= 0) {
        entries_[slot].value = value;
        ++version_;
    } else {
        Insert(key, hash, value);
    }
}

void LuaTable::RemoveEntry(const LuaValue& key) {
    if (key.IsNil() || !hashCreated_) return;
    CheckKeyNotAbsent(key);
    int slot = FindSlot(key, key.Hash());
    if (slot >= 0) RemoveSlot(slot);
}

void LuaTable::Reserve(std::size_t listElements, std::size_t hashEntries) {
    list_.Reserve(listElements);
    std::size_t room = entries_.capacity();
    // A small record takes a pooled block, as its first name would.
    if (hashEntries > room) entries_.reserve(std::max(hashEntries, kPooledSlots));
    if (entries_.capacity() != room) {
        Gc::NoteGrowth(entries_.capacity() - room);
        // A layout of 0 has no handles to invalidate, since a handle is only given after a number
        // was drawn.
        if (layout_ != 0) layout_ = NextLayout();  // the entries moved: handles point at the old block
    }
}

// Positions are 1-based and may be one past the end, which appends. A nil there is ignored, as the
// list must not end in nil.
void LuaTable::InsertAt(int position, const LuaValue& value) {
    if (position < 1 || position > Length() + 1)
        throw LuaError(texts::kInsertRangeMessage, LuaErrorKind::ArgumentOutOfRange);
    if (position == Length() + 1) {
        if (!value.IsNil()) PushListElement(value);
        return;
    }
    listCreated_ = true;
    pendingHoles_ = 0;
    list_.Insert(static_cast<std::size_t>(position - 1), value);
    // The list is one longer, so a key from the hash part may follow it now: after an insertion
    // into a list of two, a stored key 4 comes next and moves over.
    AbsorbFromHash();
}

void LuaTable::RemoveAt(int position) {
    if (position < 1 || position > Length()) throw LuaError(texts::kRemoveRangeMessage, LuaErrorKind::Index);
    pendingHoles_ = 0;
    list_.Erase(static_cast<std::size_t>(position - 1));
    // Removing the last element can expose a hole: [1, nil, 3] without its 3 is cut down to [1].
    TrimList();
}

// Restores the rule that the list may hold nil inside but not at its end, so that Length() is the
// position of a real element or 0.
void LuaTable::TrimList() noexcept {
    pendingHoles_ = 0;
    while (!list_.empty() && list_[list_.size() - 1].IsNil()) list_.Erase(list_.size() - 1);
}

void LuaTable::PushListElement(const LuaValue& value) {
    listCreated_ = true;
    pendingHoles_ = 0;
    list_.PushBack(value);
    AbsorbFromHash();
}

// Moves number keys that continue the list out of the hash part. With 1 to 3 in the list and 5 and
// 6 in the hash, storing 4 brings over 5 and then 6. Without this, one key could be looked for in
// the wrong part.
void LuaTable::AbsorbFromHash() {
    // Only number keys can follow the list; most tables hold none in their hash part.
    while (nonStringKeys_ != otherKeys_) {
        LuaValue next = LuaValue::FromNumber(static_cast<double>(list_.size()) + 1);
        int slot = FindSlot(next, next.Hash());
        if (slot < 0) return;
        // Copied before RemoveSlot, which empties the entry.
        LuaValue value = entries_[static_cast<std::size_t>(slot)].value;
        RemoveSlot(slot);
        if (value.IsNil()) return;
        list_.PushBack(value);
    }
}

// Appends during a fill in which nils are only counted until a value follows. For 1, nil, nil, 4
// the count is 2 when 4 arrives, and the list becomes [1, nil, nil, 4]; nils at the end of the
// fill are never stored.
void LuaTable::AppendSlow(const LuaValue& value) {
    if (value.IsNil()) {
        ++pendingHoles_;
        return;
    }
    listCreated_ = true;
    // The fill's own places win over number keys stored at them before.
    for (std::uint32_t i = 0; i <= pendingHoles_; ++i) {
        // Removes a number key for the very place about to be filled, which would otherwise exist
        // in both parts.
        if (nonStringKeys_ != otherKeys_) RemoveEntry(LuaValue::FromNumber(static_cast<double>(list_.size()) + 1));
        list_.PushBack(i == pendingHoles_ ? value : LuaNil::Nil);
    }
    pendingHoles_ = 0;
    AbsorbFromHash();
}

bool LuaTable::RemoveValue(const LuaValue& value) {
    for (std::size_t i = 0; i < list_.size(); ++i) {
        // Held by copy, as the comparison may change the list; the position is checked again below
        // for the same reason.
        LuaValue element = list_[i];
        if (element.Equals(value)) {
            if (i < list_.size()) {
                list_.Erase(i);
                TrimList();
            }
            return true;
        }
    }
    return false;
}

void LuaTable::Sort() {
    if (!listCreated_) return;
    // Sorting works on a copy and writes back only at the end, so a comparison that raises leaves
    // the list as it was.
    std::vector<LuaValue> items(list_.begin(), list_.end());
    mergeSort(items, [](const LuaValue& a, const LuaValue& b) { return CompareDefault(a, b) < 0; });
    std::size_t n = std::min(items.size(), list_.size());
    for (std::size_t i = 0; i < n; ++i) list_.Set(i, items[i]);
    TrimList();  // a hole may have been sorted to the end
}

void LuaTable::Sort(const LuaValue& comparator) {
    if (!listCreated_) return;
    std::vector<LuaValue> items(list_.begin(), list_.end());
    // The function answers whether a comes before b: a true value (its first one) says so, and
    // no value at all says no.
    mergeSort(items, [&](const LuaValue& a, const LuaValue& b) {
        LuaValue r = InvokeValue(comparator, std::initializer_list<LuaValue>{a, b});
        if (LuaMultiValue* m = r.AsMultiValue()) return !m->Values().empty() && m->Values()[0].IsTrue();
        return !r.IsAbsent() && r.IsTrue();
    });
    // The comparator may have changed the list; write back only what is still there.
    std::size_t n = std::min(items.size(), list_.size());
    for (std::size_t i = 0; i < n; ++i) list_.Set(i, items[i]);
    TrimList();
}

GcPtr<LuaFunction> LuaTable::RegisterFunction(std::string_view name, Callback callback) {
    GcPtr<LuaFunction> f = LuaFunction::Make(std::move(callback));
    SetValue(name, LuaValue::From(f));
    return f;
}

GcPtr<LuaFunction> LuaTable::RegisterMethod(std::string_view name, HostObject target, HostMethod method) {
    GcPtr<LuaFunction> f = LuaMethodFunction::Make(std::move(target), std::move(method));
    SetValue(name, LuaValue::From(f));
    return f;
}

// ---- enumeration -------------------------------------------------------------------------------

LuaTable::KeyEnumerator LuaTable::Keys() { return KeyEnumerator(GcPtr<LuaTable>(this)); }

std::vector<LuaValue> LuaTable::KeyList() {
    std::vector<LuaValue> out;
    KeyEnumerator e = Keys();
    while (e.MoveNext()) out.push_back(e.Current());
    return out;
}

// Gives the list keys first and then the hash keys in slot order. The list is read live, so it may
// grow or shrink during its part of the walk; the hash part must not change once it has been
// entered.
bool LuaTable::KeyEnumerator::MoveNext() {
    LuaTable& t = *table_;
    if (!inHash_) {
        while (listIndex_ < t.Length()) {
            // After the increment, listIndex_ is already the 1-based key of the element just read.
            if (t.list_[static_cast<std::size_t>(listIndex_++)].IsNil()) continue;  // a hole is no key
            current_ = LuaValue::FromNumber(listIndex_);
            return true;
        }
        inHash_ = true;
        // Taken on entering the hash part, so changes made while the list keys were visited do not
        // count.
        version_ = t.version_;
        slot_ = -1;
    }
    if (version_ != t.version_) throw LuaError(texts::kEnumerationChangedMessage, LuaErrorKind::InvalidOperation);
    for (int i = slot_ + 1; i < static_cast<int>(t.entries_.size()); ++i) {
        if (t.entries_[i].used()) {
            slot_ = i;
            current_ = t.entries_[i].key;
            return true;
        }
    }
    // Moved past the end, so that further calls keep answering false.
    slot_ = static_cast<int>(t.entries_.size());
    current_ = LuaNil::Nil;
    return false;
}

std::pair<LuaValue, LuaValue> LuaTable::FirstHashEntryFrom(int slot) {
    for (int i = std::max(slot, 0); i < static_cast<int>(entries_.size()); ++i) {
        // A local declared without a value is bound to nil: no entry for pairs.
        if (!entries_[i].used() || entries_[i].value.IsNil()) continue;
        // Remembered so that the next call to Next can go on from here without a search.
        nextSlot_ = i;
        return {entries_[i].key, entries_[i].value};
    }
    nextSlot_ = -1;
    return {LuaNil::Nil, LuaNil::Nil};
}

// Finds the place of the given key and returns the first pair after it; nil starts the traversal
// and a pair of nils ends it. The remembered slot is tried before a lookup, and a key removed
// since is recognised by the hash its slot retained.
std::pair<LuaValue, LuaValue> LuaTable::Next(const LuaValue& key) {
    std::size_t listNext = 0;  // 0-based list position to go on from
    std::int32_t index = 0;
    const bool whole = key.IsNumber() && IsWholeNumber(key.Number(), index) && index >= 1;
    if (key.IsAbsent()) return {LuaNil::Nil, LuaNil::Nil};
    if (key.IsNil()) {
        listNext = 0;
    } else if (whole && index <= Length()) {
        // A 1-based key is also the 0-based position after it: key 2 goes on at position 2, the
        // third element.
        listNext = static_cast<std::size_t>(index);
    } else if (HasSlot(nextSlot_) && (entries_[nextSlot_].used() ? entries_[nextSlot_].key.RawEquals(key)
                                                                 : entries_[nextSlot_].hash == HashTag(key.Hash()))) {
        // The key given last, held still or set to nil since (a traversal may clear what it
        // visits): go on from its place.
        return FirstHashEntryFrom(nextSlot_ + 1);
    } else if (int slot = hashCreated_ ? FindSlot(key, key.Hash()) : -1; slot >= 0) {
        return FirstHashEntryFrom(slot + 1);
    } else if (whole && nextSlot_ < 0) {
        // A list key given last that a nil stored since has cut off the list's end.
        listNext = list_.size();
    } else {
        // A key that is in neither part ends the traversal without an error.
        return {LuaNil::Nil, LuaNil::Nil};
    }
    for (; listNext < list_.size(); ++listNext) {
        if (list_[listNext].IsNil()) continue;
        // Notes that the last key came from the list. If the script sets t[3] to nil while
        // visiting the end of a three-element list, the next call finds key 3 gone and, by this
        // mark, goes on to the hash part.
        nextSlot_ = -1;
        return {LuaValue::FromNumber(static_cast<double>(listNext) + 1), list_[listNext]};
    }
    return FirstHashEntryFrom(0);
}

std::string LuaTable::ToString() {
    LuaValue handler = Metamethod(*tostringName());
    // The result of __tostring is converted in turn, so it need not be a string; a handler that is
    // not a function is ignored.
    if (LuaFunction* f = handler.AsFunction())
        return LuaMultiValue::First(f->Invoke({LuaValue::From(GcPtr<LuaTable>(this))})).ToString();
    return texts::kTablePrefix + std::to_string(Identity());
}

// ---- default order -----------------------------------------------------------------------------

int CompareCulture(std::string_view a, std::string_view b) { return engine::StringCompare::Compare(a, b); }

int CompareDefault(const LuaValue& a, const LuaValue& b) {
    if (a.IsNumber() && b.IsNumber()) {
        double x = a.Number(), y = b.Number();
        bool nx = std::isnan(x), ny = std::isnan(y);
        // NaN sorts before every number and equal to another NaN. Answering 0 for NaN against any
        // number would give the sort a contradictory order.
        if (nx || ny) return nx == ny ? 0 : (nx ? -1 : 1);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.IsString() && b.IsString()) return CompareCulture(a.Text(), b.Text());
    // Values of mixed or other kinds compare as equal, so the sort raises no error for them and
    // keeps such a pair in order when it compares the two directly.
    return 0;
}

}  // namespace lua
