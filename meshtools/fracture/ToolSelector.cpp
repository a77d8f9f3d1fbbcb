/*
 * Keeps three mouse tools found on the same object and enables the one picked in a toolbar. Awake
 * collects the tools and applies the starting choice; OnGUI applies later ones.
 */
#include "meshtools/fracture/ToolSelector.h"

#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/math/Rect.h"
#include "engine/reflection/ClassBuilder.h"
#include "meshtools/fracture/MouseForceTool.h"
#include "meshtools/fracture/MouseShatterTool.h"
#include "meshtools/fracture/MouseSplitTool.h"

namespace meshtools {

void ToolSelector::Describe(engine::reflection::ClassBuilder<ToolSelector, engine::MonoBehaviour>& c) {
    c.field("selectedTool", &ToolSelector::selectedTool);
    c.method("Apply", &ToolSelector::Apply);
}

void ToolSelector::Awake() {
    // The order must match captions_, because the toolbar's number indexes both.
    tools_ = {GetComponent<MouseForceTool>(), GetComponent<MouseShatterTool>(), GetComponent<MouseSplitTool>()};
    current_ = selectedTool;
    Apply();
}

// Must be called after setCurrent, which only stores the number. Disabling all the tools first
// means the previous one need not be remembered.
void ToolSelector::Apply() {
    // A tool missing from the object is simply not switched.
    for (const auto& tool : tools_)
        if (engine::Behaviour* b = tool.get()) b->setEnabled(false);
    if (current_ >= 0 && current_ < static_cast<int>(tools_.size()))
        if (engine::Behaviour* b = tools_[static_cast<std::size_t>(current_)].get()) b->setEnabled(true);
}

void ToolSelector::OnGUI() {
    const engine::Rect area(10.0f, 10.0f, static_cast<float>(engine::Screen::width()) - 20.0f, 20.0f);
    current_ = engine::GUI::Toolbar(area, current_, captions_);
    if (engine::GUI::changed()) Apply();
}

}  // namespace meshtools
