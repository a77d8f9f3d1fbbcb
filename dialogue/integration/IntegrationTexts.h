#pragma once
// Fixed texts of the dialogue integration.

#include <string_view>

namespace dialogue {

// Selector, ProximitySelector, SelectorFollowTarget, UnityUISelectorDisplay, NGUISelectorDisplay,
// SimpleController and SmoothCameraWithBumper.
struct SelectorTexts {
    // The skin style the selectors' labels copy; a skin without it gives its label style.
    static constexpr std::string_view DefaultGuiStyleName = "label";
    // The input button that uses the target (released over the target it was pressed on).
    static constexpr std::string_view DefaultUseButton = "Fire1";
    static constexpr std::string_view DefaultUseMessage = "(Space to use)";
    // Measured to place the use hint one line below the name.
    static constexpr std::string_view LineHeightSample = "Hg";
    static constexpr std::string_view NoMainCameraError =
        "Dialogue: Selector needs a main camera (a camera tagged MainCamera); it targets nothing until there is one.";
    // {0}: the display's object.
    static constexpr std::string_view NoSelectorElementsWarning =
        "Dialogue: Selector display on {0} has no controls and the scene has no UnityUISelectorElements; it shows nothing.";
};

struct DemoControllerTexts {
    static constexpr std::string_view TurnAxis = "Mouse X";
    static constexpr std::string_view LookAxis = "Mouse Y";
    static constexpr std::string_view ForwardAxis = "Vertical";
    static constexpr std::string_view SidewaysAxis = "Horizontal";
    static constexpr std::string_view UseButton = "Fire1";
    // The upper-body layer's resting state.
    static constexpr std::string_view UpperIdleState = "UpperIdle";
};

}  // namespace dialogue
