#pragma once
// Which of two axes a control or a look component uses.

namespace utilities {

enum class AxisSelection : int { XAndY = 0, XOnly = 1, YOnly = 2 };

constexpr bool UsesX(AxisSelection s) noexcept { return s == AxisSelection::XAndY || s == AxisSelection::XOnly; }
constexpr bool UsesY(AxisSelection s) noexcept { return s == AxisSelection::XAndY || s == AxisSelection::YOnly; }

}  // namespace utilities
