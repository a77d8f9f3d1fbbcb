#pragma once

#include <optional>
#include <string_view>

namespace dialogue {

// Text that may be absent: takes literals, strings, views, optional strings and std::nullopt.
using OptionalText = std::optional<std::string_view>;

}  // namespace dialogue
