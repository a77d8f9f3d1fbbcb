#pragma once
// GUIText: the legacy screen-space text. The object's position is the text's place in viewport
// coordinates (x and y from 0 to 1, y up); the anchor says which point of the text's box sits
// there. The drawing backend draws it beneath the immediate-mode GUI; every text it is given
// is also kept in order, so tests and the demo can read what the label showed.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/gui/TextAnchor.h"
#include "engine/math/Color.h"

namespace engine {

class GUIText final : public Behaviour {
public:
    GUIText() = default;
    GUIText(const GUIText&) = default;

    const std::string& text() const noexcept { return text_; }
    void setText(std::string value);
    Color color() const noexcept { return color_; }
    void setColor(Color value) noexcept { color_ = value; }
    // 0: the font's own size.
    int fontSize() const noexcept { return fontSize_; }
    void setFontSize(int value) noexcept { fontSize_ = value; }
    TextAnchor anchor() const noexcept { return anchor_; }
    void setAnchor(TextAnchor value) noexcept { anchor_ = value; }

    // Every text set, oldest first.
    const std::vector<std::string>& shownTexts() const noexcept { return shown_; }

private:
    std::string text_;
    Color color_ = Color::white;
    int fontSize_ = 0;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    std::vector<std::string> shown_;
};

}  // namespace engine
