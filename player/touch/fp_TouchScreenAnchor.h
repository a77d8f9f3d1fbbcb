#pragma once
// Pins its object to one of nine points of the touch UI camera's view (the view of an
// orthographic camera of size 1 at the screen's aspect), so controls keep to the corners and
// edges whatever the screen's shape.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_TouchControl;
class fp_TouchUIManager;

class fp_TouchScreenAnchor : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_TouchScreenAnchor, engine::MonoBehaviour>& c);

    enum Point { Center = 0, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

    void Awake() override { Init(); }
    virtual void Init();
    // Without a manager or its UI camera it stays where it is.
    virtual void Reposition();
    // While editing, the manager refreshes every frame.
    void Update() override;

    engine::Ref<fp_TouchUIManager> Manager;
    // A Point; any other value is the bottom-left corner.
    int Anchor = Center;
    std::vector<engine::Ref<fp_TouchControl>> Controls;
};

}  // namespace fp
