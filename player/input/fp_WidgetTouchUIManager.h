#pragma once
// The touch UI manager for an interface drawn by the widget kit: its set-up collects the objects
// and registers the controls below it and finds the UI camera and the player, but leaves the
// scaling, the culling mask and the layers to the kit; its refresh is the set-up alone.

#include "engine/reflection/ClassBuilder.h"
#include "player/touch/fp_TouchUIManager.h"

namespace fp {

class fp_WidgetTouchUIManager : public fp_TouchUIManager {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_WidgetTouchUIManager, fp_TouchUIManager>&) {}

    void Init() override;
    void ForceRefresh() override { Init(); }
};

}  // namespace fp
