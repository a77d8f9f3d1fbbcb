#pragma once
// A text with an optional picture, drawn with a shadow or an outline, and shown in part for the
// typewriter: partial text keeps the finished text's line breaks and horizontal places, and its
// rich-text tags balanced by appending the closing tags still open.
//
// Character counts are UTF-8 bytes; the typewriter steps a whole code point at a time.

#include <string>
#include <string_view>
#include <vector>

#include "dialogue/ui/legacy/GUIVisibleControl.h"
#include "dialogue/ui/legacy/ImageAnimation.h"
#include "dialogue/ui/legacy/UnityGUITools.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace dialogue {

class GUILabel : public GUIVisibleControl {
public:
    static void Describe(engine::reflection::ClassBuilder<GUILabel, GUIVisibleControl>& c);

    TextStyle textStyle = TextStyle::None;
    engine::Color textStyleColor = engine::Color::black;
    engine::Color imageColor = engine::Color::white;
    engine::Ref<engine::Texture> image;
    ImageAnimation imageAnimation;

    void Awake() override;
    void DrawSelf(engine::Vector2 relativeMousePosition) override;
    using GUIVisibleControl::Refresh;
    void Refresh() override;
    // Also forgets the open closing tags.
    void SetFormattedText(const FormattedText& formattedText) override;

    int CharactersShown() const { return charactersShown_; }
    // Fewer than the whole text makes the label draw partially.
    void SetCharactersShown(int n);
    bool IsPartial() const { return partial_; }

    void PushClosingTag(std::string tag) {
        closingTags_.push_back(std::move(tag));
        cachedCharacterCount_ = -1;
    }
    void PopClosingTag() {
        if (!closingTags_.empty()) closingTags_.pop_back();
        cachedCharacterCount_ = -1;
    }
    void ClearClosingTags() {
        closingTags_.clear();
        cachedCharacterCount_ = -1;
    }
    const std::vector<std::string>& closingTags() const { return closingTags_; }

    // The line starting at `start` when the text wraps at the label's width.
    std::string GetNextLine(std::string_view text, int start);
    // The text followed by the open closing tags, most recent first.
    std::string AppendClosingTags(const std::string& text);

private:
    float Width(std::string_view text);
    void DrawPartialLeft();
    void DrawPartialAligned(int column);

    std::vector<std::string> closingTags_;
    bool partial_ = false;
    int charactersShown_ = 0;
    int cachedCharacterCount_ = -1;
    std::string cachedSource_;
    std::string cachedTaggedText_;
};

}  // namespace dialogue
