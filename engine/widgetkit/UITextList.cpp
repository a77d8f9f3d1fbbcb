#include "engine/widgetkit/UITextList.h"

#include "engine/reflection/ClassBuilder.h"

namespace engine {

void UITextList::Describe(reflection::ClassBuilder<UITextList, MonoBehaviour>& c) {
    c.field("textLabel", &UITextList::textLabel);
    c.field("paragraphHistory", &UITextList::paragraphHistory);
    c.method("Clear", &UITextList::Clear);
}

void UITextList::Awake() {
    if (textLabel.get() == nullptr) textLabel = GetComponentInChildren<UILabel>();
}

void UITextList::Add(std::string text) {
    paragraphs_.push_back(std::move(text));
    while (paragraphHistory > 0 && static_cast<int>(paragraphs_.size()) > paragraphHistory) paragraphs_.pop_front();
    rebuild();
}

void UITextList::Clear() {
    paragraphs_.clear();
    rebuild();
}

void UITextList::rebuild() {
    UILabel* label = textLabel.get();
    if (label == nullptr) return;
    std::string text;
    for (const std::string& p : paragraphs_) {
        if (!text.empty()) text += '\n';
        text += p;
    }
    label->setText(std::move(text));
}

}  // namespace engine
