#pragma once
// The layout system's interfaces. A layout element reports minimum, preferred and flexible
// sizes (-1: no opinion) after its CalculateLayoutInput calls; a layout controller sets the
// sizes of its children (a group) or of itself (a fitter); an ignorer is left out of its
// parent's group.

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class ILayoutGroup : public virtual ILayoutController {};
class ILayoutSelfController : public virtual ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
