#pragma once
// An option of a GUILayout call: a fixed, minimum or maximum size, or whether to expand.
// Made by GUILayout::Width, Height, MinWidth, ... and passed as a braced list.

#include <initializer_list>

namespace engine {

class GUILayoutOption {
public:
    enum class Type { FixedWidth, FixedHeight, MinWidth, MaxWidth, MinHeight, MaxHeight, StretchWidth, StretchHeight };

    constexpr GUILayoutOption(Type type, float value) : type(type), value(value) {}

    Type type;
    float value;
};

using GUILayoutOptions = std::initializer_list<GUILayoutOption>;

}  // namespace engine
