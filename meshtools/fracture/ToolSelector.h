#pragma once
// A toolbar that enables one of three mouse tools on its object at a time (they all answer the
// same button): dragging, shattering and splitting.

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace meshtools {

class ToolSelector : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ToolSelector, engine::MonoBehaviour>& c);

    ToolSelector() = default;
    ToolSelector(const ToolSelector& other) : engine::MonoBehaviour(other), selectedTool(other.selectedTool) {}

    int selectedTool = 0;

    void Awake() override;
    void OnGUI() override;
    // Disables the three tools, then enables the current one (none for a number outside 0..2).
    void Apply();

    int current() const noexcept { return current_; }
    void setCurrent(int value) noexcept { current_ = value; }
    const std::array<std::string, 3>& captions() const noexcept { return captions_; }

private:
    std::array<engine::Ref<engine::Behaviour>, 3> tools_;
    int current_ = 0;
    std::array<std::string, 3> captions_{"Drag", "Shatter", "Split"};
};

}  // namespace meshtools
