#pragma once
// How many records of one list carry each name (a conversation: each title), so that a merge
// asks "is this name here?" by hash instead of scanning. A missing name is counted on its own:
// it equals only another missing name.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace dialogue {

class RecordNameIndex {
public:
    bool Contains(const std::optional<std::string>& name) const { return name ? HasText(*name) : missing_ > 0; }
    bool HasText(std::string_view name) const { return counts_.find(name) != counts_.end(); }

    void Add(const std::optional<std::string>& name) {
        if (!name) {
            ++missing_;
            return;
        }
        const auto found = counts_.find(std::string_view(*name));
        if (found != counts_.end())
            ++found->second;
        else
            counts_.emplace(*name, 1);
    }
    // A name that is not counted stays uncounted.
    void Remove(const std::optional<std::string>& name) {
        if (!name) {
            if (missing_ > 0) --missing_;
            return;
        }
        const auto found = counts_.find(std::string_view(*name));
        if (found != counts_.end() && --found->second == 0) counts_.erase(found);
    }
    void Reserve(std::size_t names) {
        if (counts_.bucket_count() * counts_.max_load_factor() < static_cast<float>(names)) counts_.reserve(names);
    }
    void Clear() {
        counts_.clear();
        missing_ = 0;
    }

    // The names with their counts, and the missing ones, for comparing with a scan.
    bool operator==(const RecordNameIndex&) const = default;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> counts_;
    std::size_t missing_ = 0;
};

}  // namespace dialogue
