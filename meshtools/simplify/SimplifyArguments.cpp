/*
 * Keeps keyed variants in a map behind one mutex, together with a log of the keys written. The
 * lock lasts for a single call, so a Contains followed by a Get is not one atomic step. Completion
 * goes through a separate atomic flag, which done() reads without the lock.
 */
#include "meshtools/simplify/SimplifyArguments.h"

namespace meshtools {

void SimplifyArguments::Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end())
        entries_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    // Overwrites are logged too, so a key set twice appears twice.
    writes_.emplace_back(key);
}

bool SimplifyArguments::Contains(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return entries_.find(key) != entries_.end();
}

bool SimplifyArguments::IsNull(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    return it == entries_.end() || std::holds_alternative<std::monostate>(it->second);
}

float SimplifyArguments::GetFloatOr(std::string_view key, float fallback) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end() || std::holds_alternative<std::monostate>(it->second)) return fallback;
    const float* value = std::get_if<float>(&it->second);
    if (!value) throw InvalidCastError(texts::kInvalidCast);
    return *value;
}

void SimplifyArguments::MarkDone() {
    // Set takes the non-recursive mutex itself, so it must not be held here.
    Set(texts::kKeyDone, true);
    done_.store(true, std::memory_order_release);
}

std::string SimplifyArguments::error() const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(std::string_view(texts::kKeyError));
    if (it == entries_.end()) return {};
    // A null or non-string entry reads as no error instead of throwing.
    const std::string* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string();
}

std::vector<std::string> SimplifyArguments::writeOrder() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

}  // namespace meshtools
