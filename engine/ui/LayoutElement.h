#pragma once
// LayoutElement: sizes given by hand to the layout (-1: no opinion), with a priority over the
// sizes an object's other elements (a Text, an Image) report; ignoreLayout leaves the object
// out of its parent's group.

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;
    static void Describe(reflection::ClassBuilder<LayoutElement, UIBehaviour>& c);

    bool ignoreLayout() const override { return ignoreLayout_; }
    void setIgnoreLayout(bool value) noexcept { ignoreLayout_ = value; }
    float minWidth() const override { return minWidth_; }
    void setMinWidth(float value) noexcept { minWidth_ = value; }
    float minHeight() const override { return minHeight_; }
    void setMinHeight(float value) noexcept { minHeight_ = value; }
    float preferredWidth() const override { return preferredWidth_; }
    void setPreferredWidth(float value) noexcept { preferredWidth_ = value; }
    float preferredHeight() const override { return preferredHeight_; }
    void setPreferredHeight(float value) noexcept { preferredHeight_ = value; }
    float flexibleWidth() const override { return flexibleWidth_; }
    void setFlexibleWidth(float value) noexcept { flexibleWidth_ = value; }
    float flexibleHeight() const override { return flexibleHeight_; }
    void setFlexibleHeight(float value) noexcept { flexibleHeight_ = value; }
    int layoutPriority() const override { return layoutPriority_; }
    void setLayoutPriority(int value) noexcept { layoutPriority_ = value; }

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    int layoutPriority_ = 1;
};

}  // namespace engine
