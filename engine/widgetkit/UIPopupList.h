#pragma once
// UIPopupList: a choice among text items. A click opens or closes the list (the stand-in draws
// nothing); choosing an item sets `value`, which shows on textLabel and runs onChange with
// `current` pointing at the list. At start an empty value takes the first item.

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/widgetkit/EventDelegate.h"
#include "engine/widgetkit/UILabel.h"

namespace engine {

class UIPopupList : public MonoBehaviour {
public:
    static void Describe(reflection::ClassBuilder<UIPopupList, MonoBehaviour>& c);
    UIPopupList() = default;
    UIPopupList(const UIPopupList&) = default;

    static UIPopupList* current();

    std::vector<std::string> items;
    Ref<UILabel> textLabel;
    std::vector<EventDelegate> onChange;

    const std::string& value() const noexcept { return selected_; }
    void setValue(std::string value);
    bool isOpen() const noexcept { return open_; }
    void AddItem(std::string text) { items.push_back(std::move(text)); }
    void Clear() { items.clear(); }
    void Close() { open_ = false; }

    void Start() override;
    void OnClick();

private:
    std::string selected_;
    bool open_ = false;
};

}  // namespace engine
