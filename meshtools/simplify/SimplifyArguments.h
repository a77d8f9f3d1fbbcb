#pragma once
// The table through which an asynchronous simplification hands one mesh to a worker and gets the
// result back. Both sides hold it by std::shared_ptr, so a caller that gives up early cannot free
// it under the worker. Entries are guarded by a mutex; the done flag is written last with release
// and read with acquire, so a reader that sees done sees every result written before it.

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "meshtools/MeshToolsError.h"
#include "meshtools/MeshToolsTexts.h"

namespace meshtools {

class SimplifyArguments {
public:
    // std::monostate is an entry holding null.
    using Value = std::variant<std::monostate, bool, float, std::string, engine::Bounds, std::vector<int>,
                               std::vector<engine::Vector3>, std::vector<engine::Vector2>,
                               std::vector<engine::Color32>, std::vector<engine::BoneWeight>,
                               std::vector<engine::Matrix4x4>>;

    void Set(std::string_view key, Value value);
    bool Contains(std::string_view key) const;
    // True for an absent entry and for one holding null.
    bool IsNull(std::string_view key) const;

    // A copy of the entry; InvalidCastError when it holds another type (null included),
    // MeshToolsError when it is absent.
    template <class T>
    T Get(std::string_view key) const {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(key);
        if (it == entries_.end()) throw MeshToolsError(texts::kMissingEntry + std::string(key));
        const T* value = std::get_if<T>(&it->second);
        if (!value) throw InvalidCastError(texts::kInvalidCast);
        return *value;
    }
    // A copy of an optional entry; absent or null gives an empty T, another type throws
    // InvalidCastError.
    template <class T>
    T GetOptional(std::string_view key) const {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(key);
        if (it == entries_.end() || std::holds_alternative<std::monostate>(it->second)) return T{};
        const T* value = std::get_if<T>(&it->second);
        if (!value) throw InvalidCastError(texts::kInvalidCast);
        return *value;
    }
    // A float entry, or fallback when it is absent or null; another type throws InvalidCastError.
    float GetFloatOr(std::string_view key, float fallback) const;

    // Writes the done entry (true) after everything else.
    void MarkDone();
    bool done() const noexcept { return done_.load(std::memory_order_acquire); }
    // The failure a worker stored, empty when there is none.
    std::string error() const;

    // Keys in the order they were written, for checking the write order.
    std::vector<std::string> writeOrder() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> entries_;
    std::vector<std::string> writes_;
    std::atomic<bool> done_{false};
};

}  // namespace meshtools
