#pragma once
// UITextList: a scrolling list of paragraphs shown in one label (chat lines, a log): Add appends
// a paragraph, the oldest go beyond paragraphHistory.

#include <deque>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/widgetkit/UILabel.h"

namespace engine {

class UITextList : public MonoBehaviour {
public:
    enum class Style { Text, Chat };

    static void Describe(reflection::ClassBuilder<UITextList, MonoBehaviour>& c);
    UITextList() = default;
    UITextList(const UITextList&) = default;

    Ref<UILabel> textLabel;
    Style style = Style::Text;
    int paragraphHistory = 100;

    void Add(std::string text);
    void Clear();
    const std::deque<std::string>& paragraphs() const noexcept { return paragraphs_; }

    void Awake() override;

private:
    void rebuild();
    std::deque<std::string> paragraphs_;
};

}  // namespace engine
