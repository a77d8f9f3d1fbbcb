#pragma once
// The top of a legacy GUI control tree: draws the tree from its OnGUI, in its skin.

#include "dialogue/ui/legacy/GUIControl.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUISkin.h"

namespace dialogue {

class GUIRoot : public GUIControl {
public:
    static void Describe(engine::reflection::ClassBuilder<GUIRoot, GUIControl>& c);

    engine::Ref<engine::GUISkin> guiSkin;

    void OnGUI() override;
    // Lays the tree out again for the current screen at the next draw.
    void ManualRefresh();
};

}  // namespace dialogue
