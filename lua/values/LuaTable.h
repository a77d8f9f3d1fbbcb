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
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lua/values/LuaFunction.h"
#include "lua/values/LuaValue.h"

namespace lua {

class LuaString;

class LuaTable final : public GcObject {
public:
    static constexpr LuaType kType = LuaType::Table;

    static GcPtr<LuaTable> Make();
    // A scope: names it does not hold are read from, and assigned in, the parent.
    static GcPtr<LuaTable> MakeScope(const GcPtr<LuaTable>& parent);
    LuaTable();
    ~LuaTable() override;

    // Reads; each falls back on the metatable where the rules say so.
    LuaValue GetValue(std::string_view name);
    LuaValue GetValue(const LuaString& name);
    LuaValue GetValue(const LuaValue& key);
    LuaValue GetValueAt(std::int32_t index);
    LuaValue GetKey(std::string_view name);
    LuaValue GetHashEntry(const LuaValue& key);
    bool ContainsKey(const LuaValue& key);
    // SetEntry when ContainsKey holds; false (nothing stored) otherwise.
    bool StoreIfPresent(const LuaValue& key, const LuaValue& value);

    int Length() const noexcept { return static_cast<int>(list_.size()); }
    int Count() const noexcept { return count_; }
    bool HasListPart() const noexcept { return listCreated_; }
    bool HasHashPart() const noexcept { return hashCreated_; }
    const std::vector<LuaValue>& ListPart() const noexcept { return list_; }
    // The hash part's entries in entry order.
    std::vector<std::pair<LuaValue, LuaValue>> HashPart() const;

    GcPtr<LuaTable> MetaTable();
    void SetMetaTable(GcPtr<LuaTable> metaTable);
    // The enclosing scope of a scope table (no metatable object is made for it).
    LuaTable* ScopeParent() const noexcept { return scopeParent_.get(); }

    // Writes.
    void SetValue(std::string_view name, const LuaValue& value);
    void SetValue(const LuaString& name, const LuaValue& value);
    // Binds a name in this table itself, also to nil (a local declaration).
    void Declare(const LuaString& name, const LuaValue& value);
    void SetEntry(const LuaValue& key, const LuaValue& value);
    void RemoveName(std::string_view name);
    void RemoveEntry(const LuaValue& key);

    // The list part.
    void Append(const LuaValue& value);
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
    std::uint64_t Identity() const noexcept { return identity_; }

protected:
    void Traverse(const GcVisitor& visit) const override;
    void ClearReferences() override;

private:
    struct Entry {
        LuaValue key;
        LuaValue value;
        std::size_t hash = 0;
        std::int32_t next = -1;  // bucket chain, or free list for unused entries
        bool used = false;
    };

    int FindSlot(const LuaValue& key, std::size_t hash) const noexcept;
    int FindStringSlot(const LuaString* nameString, std::string_view name, std::size_t hash) const noexcept;
    int FindName(const LuaString* nameString, std::string_view name, std::size_t hash);
    int Insert(const LuaValue& key, std::size_t hash, const LuaValue& value);
    void RemoveSlot(int slot);
    void Rehash(std::size_t bucketCount);
    void CheckKeyNotAbsent(const LuaValue& key) const;
    LuaValue ReadByName(const LuaString* name, std::string_view text, std::size_t hash);
    void WriteByName(const LuaString* name, std::string_view text, const LuaValue& value, bool declare);
    std::pair<LuaValue, LuaValue> FirstHashEntryFrom(int slot);

    std::vector<LuaValue> list_;
    std::vector<Entry> entries_;
    std::vector<std::int32_t> buckets_;
    std::int32_t freeList_ = -1;
    int count_ = 0;
    int nonStringKeys_ = 0;
    int otherKeys_ = 0;  // keys that are neither strings nor numbers
    std::uint32_t version_ = 0;
    int nextSlot_ = -1;  // hash slot of the key Next gave last
    bool listCreated_ = false;
    bool hashCreated_ = false;
    GcPtr<LuaTable> metaTable_;
    GcPtr<LuaTable> scopeParent_;
    std::uint64_t identity_;
};

// Order of the default sort: numbers numerically (NaN first), strings in the current culture's
// collation, any other pair equal.
int CompareDefault(const LuaValue& a, const LuaValue& b);
// The culture's collation of two texts.
int CompareCulture(std::string_view a, std::string_view b);

}  // namespace lua
