#pragma once
// Shatters what the mouse ray hits with the primary button (any collider may be clicked).

#include "engine/core/MonoBehaviour.h"

namespace meshtools {

class MouseShatterTool : public engine::MonoBehaviour {
public:
    void Update() override;
};

}  // namespace meshtools
