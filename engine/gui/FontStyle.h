#pragma once
// Font styles in the engine's numbering.

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

}  // namespace engine
